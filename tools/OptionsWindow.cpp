/*
 * Builds the options dialog and carries two flags, ModGlobal::RunVideoFromHDFlag and
 * ModGlobal::PlayVideoExternal, between its check boxes and the user configuration file. Opening
 * reads the file into a hidden list box, applies those rows and then sets the boxes from the
 * flags. Continue goes the other way, from boxes to flags to file, while Reset Defaults clears
 * flags and boxes and deletes the file. Controls are looked up by name, so a name given in
 * CreateControls must match the one the handlers use.
 */
#include "tools/OptionsWindow.h"

#include "app/ModGlobal.h"
#include "book/TableCells.h"
#include "book/UserConfiguration.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/services/Services.h"
#include "tools/Dialogs.h"

namespace tools {

namespace {

// The path for labels and messages. Without a file item it falls back to ModGlobal::ConfigFile, so
// a message can still name a place.
std::string pathOf(const std::optional<fw::FolderItem>& file) {
    return file ? file->absolutePath() : ModGlobal::ConfigFile;
}

} // namespace

wOptions::wOptions(const BookWindowView* book)
    : fw::Window("wOptions", fw::Frame::MovableModal), book_(book) {}

void wOptions::Layout() {
    layOutDialog(*this, {.title = "Configuration Options", .width = 640, .height = 208});
}

void wOptions::CreateControls() {
    auto label = [this](const char* name, int l, int t, int w, int h, int size, const char* text) {
        fw::Label* c = &addLabel(*this, name, {l, t, w, h}, text, true);
        c->setTextSize(size);
        return c;
    };
    auto box = [this](const char* name, int t, const char* caption) {
        auto* b = add<fw::CheckBox>(name);
        b->setBounds(20, t, 600, 22);
        b->setTextSize(11);
        b->setText(caption);
        return b;
    };
    label("stInfo", 20, 20, 600, 21, 14,
          "This dialog can be used to modify the way this product runs on this computer.");
    auto* proceed = &addPushButton(*this, "pbContinue", {446, 162, 80, 20}, "&Continue");
    auto* cancel = &addPushButton(*this, "pbCancel", {538, 162, 80, 20}, "Ca&ncel");
    box("cbCopyVideo", 87,
        "Run video from hard disk (try this option if your computer cannot reliably run videos "
        "from the CD)");
    label("stInfo1", 20, 53, 600, 22, 11, "Config file:")->setVisible(false);
    // Never shown: it serves as the table that OpenEvent has the configuration rows read into.
    auto* table = add<fw::ListBox>("lbDat", -1, 1);
    table->setBounds(20, 162, 106, 26);
    table->setVisible(false);
    auto* reset = &addPushButton(*this, "pbReset", {325, 162, 109, 20}, "&Reset Defaults");
    box("cbExtVideo", 121,
        "Run video in external window (used for some Vista systems with incorrectly signed video "
        "drivers)");
    tabInCreationOrder(*this);

    proceed->onAction = [this] { pbContinue_Action(); };
    // The boxes are not copied to the flags before Continue, so closing here is enough to drop the
    // student's changes.
    cancel->onAction = [this] { Close(); };
    reset->onAction = [this] { pbReset_Action(); };
}

void wOptions::OpenEvent() {
    placeOverBookWindow(*this, book_);
    setTitle(ModGlobal::TempTitle);
    orderDialogButtons(control<fw::PushButton>("pbContinue"), control<fw::PushButton>("pbCancel"));
    const auto file = book::userConfigurationFile();
    auto& info = control<fw::Label>("stInfo1");
    info.setText("Config file: " + pathOf(file));
    book::TableCellsOf<fw::ListBox> rows(control<fw::ListBox>("lbDat"));
    // When nothing can be read, the path label stays hidden and no rows are applied.
    if (!book::readUserConfiguration(file, rows))
        return;
    info.setVisible(true);
    // Must come before the two setValue calls, which read the flags.
    book::applyUserConfiguration(rows);
    control<fw::CheckBox>("cbExtVideo").setValue(ModGlobal::PlayVideoExternal);
    control<fw::CheckBox>("cbCopyVideo").setValue(ModGlobal::RunVideoFromHDFlag);
}

void wOptions::pbContinue_Action() {
    // The flags must hold the new choices before the file is written, because
    // writeUserConfiguration is handed just the file and not the settings.
    ModGlobal::RunVideoFromHDFlag = control<fw::CheckBox>("cbCopyVideo").Value();
    ModGlobal::PlayVideoExternal = control<fw::CheckBox>("cbExtVideo").Value();
    const auto file = book::userConfigurationFile();
    // A missing file item and a failed write give the same message. Either way the window closes
    // and the flags keep the new choices.
    if (!file || !book::writeUserConfiguration(*file))
        fw::MsgBox("Your options could not be saved in " + pathOf(file) + ".");
    Close();
}

void wOptions::pbReset_Action() {
    ModGlobal::RunVideoFromHDFlag = false;
    ModGlobal::PlayVideoExternal = false;
    control<fw::CheckBox>("cbCopyVideo").setValue(false);
    control<fw::CheckBox>("cbExtVideo").setValue(false);
    const auto file = book::userConfigurationFile();
    // Having no file item is no error here, unlike in Continue: there is nothing to delete.
    if (file && !book::deleteUserConfiguration(*file))
        fw::MsgBox("Your saved options could not be removed from " + pathOf(file) + ".");
    Close();
}

} // namespace tools
