/*
 * Two windows for a script to drive by control name. The main one counts presses of its greeting
 * button, shows the field's text in a label and opens the other as a modal dialog. CreateControls
 * wires the handlers and publishes the count as a named state; CloseEvent withdraws it.
 */
#pragma once

// A tiny window for the driver's tests: a field, a button that greets and tells, an array of two
// radio buttons, a button that opens a modal dialog and one that closes the window.

#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/driver/StateRegistry.h"
#include "framework/services/Services.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Window.h"

namespace tiny {

class Ask : public fw::Window {
public:
    Ask() : fw::Window("Ask", fw::Frame::MovableModal) {}
    void Layout() override {
        setBounds(80, 80, 160, 60);
        // Layout leaves the dialog hidden; ShowModal, called from the main window's Ask button,
        // brings it up.
        setVisible(false);
    }
    void CreateControls() override {
        auto* close = add<fw::PushButton>("btnClose");
        close->setBounds(10, 10, 80, 24);
        close->setText("Close");
        close->onAction = [this] { Close(); };
    }
};

class Tiny : public fw::Window {
public:
    Tiny() : fw::Window("Tiny") {}
    int greetings = 0;
    void Layout() override {
        setBounds(40, 40, 240, 140);
        setTitle("Tiny");
    }
    void CreateControls() override {
        auto* name = add<fw::TextField>("txtName");
        name->setBounds(10, 10, 120, 22);
        auto* ok = add<fw::PushButton>("btnOK");
        ok->setBounds(140, 10, 80, 24);
        ok->setText("&Greet");
        auto* out = add<fw::Label>("lblOut");
        out->setBounds(10, 40, 220, 20);
        for (int i = 0; i < 2; ++i) {
            auto* rb = add<fw::RadioButton>("rbChoice", i);
            // Index 0 lands at x 10 and index 1 at x 70, which leaves 10 pixels between the
            // 50-wide buttons.
            rb->setBounds(10 + 60 * i, 70, 50, 20);
            rb->setText(i == 0 ? "Yes" : "No");
        }
        auto* ask = add<fw::PushButton>("btnAsk");
        ask->setBounds(140, 100, 80, 24);
        ask->setText("Ask");
        ok->onAction = [this, name, out] {
            ++greetings;
            out->setText("Hello " + name->Text());
            // The count and label are already updated while this question waits for its answer;
            // only a No sets the tag.
            if (fw::MsgBox("Greet again?", 36, "Tiny") == fw::kAnswerNo)
                out->setTag("no more");
        };
        ask->onAction = [] { fw::Implicit<Ask>::get().ShowModal(); };
        auto* done = add<fw::PushButton>("btnDone");
        done->setBounds(10, 100, 80, 24);
        done->setText("Done");
        done->onAction = [this] { Close(); };
        // The callback reads the window through `this`, so the name has to be unregistered when
        // the window closes.
        fw::registerState("Tiny.Greetings", [this] { return fw::Value(std::int64_t(greetings)); });
    }
    void CloseEvent() override { fw::unregisterState("Tiny.Greetings"); }
};

} // namespace tiny
