/*
 * Lays out the splash window, fills its labels when it opens and passes control on when its timer
 * fires. OpenEvent gets the title fields into ModGlobal through the loader, copies them to the
 * labels and only then starts the timer, whose action runs the showBookWindow callback.
 */
#include "startup/SplashScreen.h"

#include "app/ModGlobal.h"
#include "startup/SplashTitle.h"

#include "framework/controls/Label.h"
#include "framework/core/Application.h"
#include "framework/files/FolderItem.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"

SplashScreen::SplashScreen() : fw::Window("SplashScreen", fw::Frame::PlainBox) {}

void SplashScreen::Layout() {
    setBounds(0, 0, 362, 81);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setPlacement(fw::Placement::MainScreen);
    setTitle("");
    setBackColor(fw::Color::rgb(255, 255, 255));
    setCloseBox(false);
    setMinimizeBox(false);
    setResizable(false);
}

void SplashScreen::CreateControls() {
    auto* timer = add<fw::Timer>("Timer1");
    timer->setMode(fw::Timer::kSingle);
    timer->setPeriod(1000);
    timer->onAction = [this] { Timer1_Action(); };

    const auto label = [this](const std::string& name, int top, int height, int size,
                              const std::string& text) {
        auto* l = add<fw::Label>(name);
        l->setBounds(13, top, 329, height);
        l->setAlignment(fw::Label::kCenter);
        l->setTextColor(fw::Color::rgb(0, 0, 0));
        l->setTextFont("System");
        l->setTextSize(size);
        l->setText(text);
    };
    label("stCopyright", 45, 16, 12, "");
    label("stStatus", 65, 18, 10, "Loading...");
    label("stTitle", 6, 38, 32, "TesselReader");
}

fw::Timer& SplashScreen::Timer1() const {
    return control<fw::Timer>("Timer1");
}
fw::Label& SplashScreen::stCopyright() const {
    return control<fw::Label>("stCopyright");
}
fw::Label& SplashScreen::stStatus() const {
    return control<fw::Label>("stStatus");
}
fw::Label& SplashScreen::stTitle() const {
    return control<fw::Label>("stTitle");
}

void SplashScreen::OpenEvent() {
    // Must come before LoadDATSplash, which returns without reading anything while fMaster is
    // unset.
    ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(fw::app().appFolder());
    // Held off while the files are read, since the loader may stop at a message box when it finds
    // several titles.
    Timer1().setEnabled(false);
    ModGlobal::SplashVisible = true;
    LoadDATSplash();
    const std::string title = app::splashTitleText(ModGlobal::TitleID, ModGlobal::BookTitle);
    // "Loading..." stays in stStatus, but the title set in CreateControls is always replaced, even
    // by an empty text. A title of 20 characters gets size 22.
    stTitle().setTextSize(app::splashTitleTextSize(fw::Len(title)));
    stTitle().setText(title);
    // The label holds one line: the first of the copyright lines.
    stCopyright().setText(ModGlobal::Copyrights.substr(0, ModGlobal::Copyrights.find('\n')));
    CheckWindowsVersion();
    Timer1().setEnabled(true);
    Timer1().Reset();
}

void SplashScreen::CloseEvent() {
    // A splash closed early must not hand over afterwards.
    Timer1().setEnabled(false);
    ModGlobal::SplashVisible = false;
}

void SplashScreen::Timer1_Action() {
    DisplayPages();
}

void SplashScreen::DisplayPages() {
    // Calling an empty std::function would throw, so without a callback the splash simply stays
    // open.
    if (!showBookWindow)
        return;
    showBookWindow();
    // The book window's start-up closes the splash; should it not have, the hand-over does.
    if (!isClosed())
        Close();
}

void SplashScreen::CheckWindowsVersion() {
    ModGlobal::WinVersion = "Mac";
}

void SplashScreen::LoadDATSplash() {
    app::loadSplashTitleFields();
}
