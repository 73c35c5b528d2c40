/*
 * Shows the book's title and credits in a dialog and, on More Info, a text report on the program
 * and its folders. CreateControls makes the labels empty and wires the buttons and the link;
 * OpenEvent needs those labels to exist, since it looks them up by name to fill them from
 * ModGlobal. For the report, gatherSystemFacts probes the version and folders at each click, and
 * systemReport only formats the facts it is given, so it can be run on made-up ones.
 */
#include "tools/AboutWindow.h"

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/core/Application.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "tools/Dialogs.h"

#include <array>

namespace tools {

namespace {

// The range is checked before the cast, because a negative stage would turn into a huge index. A
// stage outside 0 to 3 gives an empty word, which leaves two blanks in the version line.
const char* stageWord(int stage) {
    static constexpr std::array<const char*, 4> words = {"Development", "Alpha", "Beta", "Release"};
    return stage >= 0 && stage < 4 ? words[static_cast<size_t>(stage)] : "";
}

// No blank is put between verb and folder, so the caller's text must carry it, as "Writing to "
// does.
std::string access(const char* verb, const char* folder, bool allowed) {
    return std::string(verb) + folder + (allowed ? " = OK" : " = Not allowed");
}

} // namespace

FolderFacts folderFacts(const std::optional<fw::FolderItem>& folder) {
    // A missing folder yields an empty path and both flags false, so the report shows it as "Not
    // allowed".
    if (!folder)
        return {};
    // The values follow the member order of FolderFacts; swapping the two flags would still
    // compile.
    return {folder->absolutePath(), folder->isWriteable(), folder->isReadable()};
}

SystemFacts gatherSystemFacts() {
    SystemFacts facts;
    facts.releaseStage = ReleaseStage;
    // Without an application object the version stays 0.0 and the program's file empty.
    if (const fw::Application* app = fw::Application::instance()) {
        const std::string version = app->version();
        // Fields count from 1: "2.5.1" gives major 2 and minor 5, and the rest is ignored.
        facts.majorVersion = static_cast<int>(fw::ValInt(fw::NthField(version, ".", 1)));
        facts.minorVersion = static_cast<int>(fw::ValInt(fw::NthField(version, ".", 2)));
        facts.executable = app->executableFile();
    }
    facts.preferences = folderFacts(fw::SpecialFolder::Preferences());
    facts.documents = folderFacts(fw::SpecialFolder::Documents());
    facts.temporary = folderFacts(fw::SpecialFolder::Temporary());
    facts.application = folderFacts(book::applicationFolder());
    return facts;
}

std::string systemReport(const SystemFacts& f) {
    // The access lines run Preferences, Temporary, Documents, a different order from the paths
    // above them. In the version line std::string wraps the stage word because two C strings
    // cannot be joined with +.
    const std::vector<std::string> lines = {
        "Quillantivers Corporation TesselPublish/TesselReader",
        ProgramCopyright,
        "Engine version: " + std::string(stageWord(f.releaseStage)) + " " +
            std::to_string(f.majorVersion) + "." + std::to_string(f.minorVersion),
        "",
        "Specialfolder.Preferences: " + f.preferences.path,
        "Specialfolder.Documents: " + f.documents.path,
        "Specialfolder.Temporary: " + f.temporary.path,
        "Application: " + f.executable,
        "",
        access("Writing to ", "Specialfolder.Preferences", f.preferences.writeable),
        access("Reading from ", "Specialfolder.Preferences", f.preferences.readable),
        access("Writing to ", "Specialfolder.Temporary", f.temporary.writeable),
        access("Reading from ", "Specialfolder.Temporary", f.temporary.readable),
        access("Writing to ", "Specialfolder.Documents", f.documents.writeable),
        access("Reading from ", "Specialfolder.Documents", f.documents.readable),
        f.application.writeable ? "Writing to executable  folder = OK"
                                : "Writing to  executable  folder = Not allowed",
        access("Reading from ", " executable  folder", f.application.readable),
    };
    return fw::Join(lines, fw::EndOfLine());
}

// The view is borrowed, not owned, and must still exist when OpenEvent uses it.
About::About(const BookWindowView* book)
    : fw::Window("About", fw::Frame::MovableModal), book_(book) {}

void About::Layout() {
    layOutDialog(*this, {.title = "About this product", .width = 468, .height = 342});
}

void About::CreateControls() {
    auto& proceed = addPushButton(*this, "pbContinue", {368, 302, 80, 20}, "&Continue");
    auto& info = addPushButton(*this, "pbInfo", {20, 302, 80, 20}, "More Info");
    // The three texts share left 20 and width 428, which leaves a margin of 20 on both sides of
    // the 468 wide window.
    auto text = [this](const char* name, int t, int h, int size) {
        fw::Label& c = addLabel(*this, name, {20, t, 428, h}, "", true);
        c.setTextSize(size);
        c.setAlignment(fw::Label::kCenter);
    };
    text("stTitleInfo", 14, 98, 22);
    text("stCopyrights", 130, 34, 12);
    text("stCredits", 253, 37, 9);
    auto* link = add<fw::Label>("stURL");
    link->setBounds(112, 302, 245, 20);
    link->setAlignment(fw::Label::kCenter);
    link->setTextColor(fw::Color::rgb(0, 0, 255));
    link->setUnderline(true);
    link->setText(ProductAddress);
    tabInCreationOrder(*this);

    proceed.onAction = [this] { Close(); };
    info.onAction = [] { fw::MsgBox(systemReport(gatherSystemFacts()), 64, "More Info"); };
    link->onMouseEnter = [this] { setMouseCursor(fw::Cursor::Finger); };
    link->onMouseExit = [this] { setMouseCursor(fw::Cursor::Arrow); };
    // The press is claimed so that its release opens the address, wherever it falls.
    link->onMouseDown = [](int, int) { return true; };
    // The pointer is captured by value because the local variable is gone when the handler runs.
    // Reading the label at release keeps the opened address equal to the one shown.
    link->onMouseUp = [link](int, int) { fw::ShowURL(link->Text()); };
}

void About::OpenEvent() {
    // With no frame to go by, the window stays where it already is.
    if (const auto book = bookWindowFrame(book_)) {
        const fw::Point at = aboutOrigin(*book, Width(), Height());
        setLeft(at.x);
        setTop(at.y);
    }
    const std::string eol = fw::EndOfLine();
    control<fw::Label>("stTitleInfo").setText(ModGlobal::BookTitle + eol + ModGlobal::TitleInfo);
    control<fw::Label>("stCopyrights").setText(ModGlobal::Copyrights);
    control<fw::Label>("stCredits").setText(ModGlobal::Credits);
}

} // namespace tools
