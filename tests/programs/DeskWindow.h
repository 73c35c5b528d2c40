#pragma once

// A small study desk for the driver's tests: a log list (a date, an editable note, a check-box
// "done" column and a hidden fourth cell), a Stamp button that logs the clock's date and time, a
// label that a timer keeps at the minutes the clock has moved since the window opened, and an
// HTML viewer that opens the page typed into a field. It keeps what the list raised, in order.

#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/StateRegistry.h"
#include "framework/text/Dates.h"
#include "framework/ui/Timer.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"

#include <string>
#include <vector>

namespace tiny {

class Desk : public fw::Window {
public:
    Desk() : fw::Window("Desk") {}

    // CellClick, selection, CellAction and CellLostFocus of the log list, in order.
    std::vector<std::string> events;
    // The keys CellKeyDown saw.
    std::string keys;

    void Layout() override {
        setBounds(30, 30, 520, 430);
        setTitle("Desk");
    }

    void CreateControls() override {
        using CellType = fw::ListBox::CellType;
        log = add<fw::ListBox>("lbLog", -1, 3);
        log->setBounds(10, 10, 500, 110);
        log->setHasHeading(true);
        log->setHeading(0, "When");
        log->setHeading(1, "Note");
        log->setHeading(2, "Done");
        log->setColumnWidths("50%,35%,15%");
        log->setColumnType(1, CellType::Editable);
        log->setColumnType(2, CellType::CheckBox);
        log->onCellClick = [this](int row, int column, int, int) {
            events.push_back("click " + cell(row, column));
            return false;
        };
        log->onChange = [this] { events.push_back("select " + std::to_string(log->ListIndex())); };
        log->onCellAction = [this](int row, int column) {
            events.push_back("action " + cell(row, column));
        };
        log->onCellLostFocus = [this](int row, int column) {
            events.push_back("edited " + cell(row, column));
        };
        log->onCellKeyDown = [this](int, int, const std::string& key) {
            keys += key;
            return false;
        };

        auto* stamp = add<fw::PushButton>("btnStamp");
        stamp->setBounds(10, 130, 80, 24);
        stamp->setText("Stamp");
        stamp->onAction = [this] {
            std::string number = "#";
            number += std::to_string(log->ListCount() + 1);
            log->AddRow({fw::Date::now().sqlDateTime(), "", "", number});
        };

        minutes = add<fw::Label>("lblMinutes");
        minutes->setBounds(100, 132, 60, 20);
        minutes->setText("0");
        openedAt = fw::milliseconds();
        auto* tick = add<fw::Timer>("tmrMinutes");
        tick->setPeriod(50);
        tick->setMode(fw::Timer::kMultiple);
        tick->onAction = [this] {
            minutes->setText(std::to_string((fw::milliseconds() - openedAt) / 60000));
        };

        page = add<fw::TextField>("txtPage");
        page->setBounds(170, 130, 250, 22);
        auto* open = add<fw::PushButton>("btnOpen");
        open->setBounds(430, 130, 80, 24);
        open->setText("Open");
        open->onAction = [this] { viewer->LoadPage(page->Text()); };

        viewer = add<fw::HTMLViewer>("htmPage");
        viewer->setBounds(10, 165, 500, 255);

        fw::registerState("Desk.Events", [this] {
            std::string all;
            for (const std::string& e : events) {
                if (!all.empty())
                    all += "; ";
                all += e;
            }
            return fw::Value(all);
        });
    }

    void CloseEvent() override { fw::unregisterState("Desk.Events"); }

    fw::ListBox* log = nullptr;
    fw::Label* minutes = nullptr;
    fw::TextField* page = nullptr;
    fw::HTMLViewer* viewer = nullptr;
    std::int64_t openedAt = 0;

private:
    static std::string cell(int row, int column) {
        return std::to_string(row) + "," + std::to_string(column);
    }
};

} // namespace tiny
