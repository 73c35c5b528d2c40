#pragma once

// The About window "About": the book's title, copyright and credit texts, a link to the
// product's web address, and "More Info", a report of the program's version, the folders it
// uses and whether each can be written and read.

#include "framework/ui/Window.h"

#include <optional>
#include <string>

namespace fw {
class FolderItem;
}

namespace tools {

class BookWindowView;

// Settings of this program: the product's web address (the link's text and the address it
// opens) and the copyright line of the report.
inline std::string ProductAddress = "https://www.example.org/";
inline std::string ProgramCopyright =
    "MacTesselReader, a reader for interactive course books. Copyright the MacTesselReader "
    "developers.";
// The build's release stage: 0 development, 1 alpha, 2 beta, 3 release.
inline int ReleaseStage = 0;

// What the report tells of one folder: its path ("" when the platform has none) and whether it
// can be written and read.
struct FolderFacts {
    std::string path;
    bool writeable = false;
    bool readable = false;
};

struct SystemFacts {
    int releaseStage = 0;
    int majorVersion = 0;
    int minorVersion = 0;
    FolderFacts preferences;
    FolderFacts documents;
    FolderFacts temporary;
    FolderFacts application; // the application folder (ModGlobal.fMaster)
    std::string executable;  // the program's file
};

// The facts of this program and computer, probed now.
SystemFacts gatherSystemFacts();
FolderFacts folderFacts(const std::optional<fw::FolderItem>& folder);

// The report's seventeen lines, joined by the platform's line end (none after the last): the
// maker, the copyright, the program's version, then the folders' paths and what may be done in
// each.
std::string systemReport(const SystemFacts& facts);

class About : public fw::Window {
public:
    explicit About(const BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    // Places the window and fills in the book's texts.
    void OpenEvent() override;

private:
    const BookWindowView* book_;
};

} // namespace tools
