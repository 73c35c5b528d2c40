#pragma once

// A book opened from its enciphered project file, for the tests of the hot-link list's project
// options and chapter table, over a fixture that gives a book folder (`Base`, a
// pagetest::PageFixture or one derived from it): the project's text, its file, and what the list
// shows of it.

#include "authoring/HotList.h"
#include "book/EncipheredDescription.h"
#include "framework/controls/ListBox.h"
#include "framework/files/FolderItem.h"
#include "framework/plugins/PasswordCipher.h"
#include "support/TestFiles.h"

#include <optional>
#include <string>
#include <vector>

namespace projecttest {

inline constexpr const char* kProjectName = "Book.tpf";

inline constexpr const char* kProject = "REM|A small project: FMPages|9 stays in this remark\r\n"
                                        "TITLE|Cells and Genes\r\n"
                                        "TITLEID|BIO101\r\n"
                                        "LASTPAGE|40\r\n"
                                        "FMPages|4\r\n"
                                        "LastKeyTermChapter|0\r\n"
                                        "OpenToPage|iv\r\n"
                                        "AllowBookMarks|True\r\n"
                                        "Chap1|Cells|1|1.1 Membranes^2\r\n"
                                        "Chap2|Genes|10\r\n"
                                        "FILEMENU3|Create or Select Tracking File...\r\n"
                                        "WEBMENU2|Lab|https://www.example.org/lab\r\n";

template <class Base> class ProjectOptionsFixture : public Base {
public:
    std::string projectPath() const { return (this->appFolder / kProjectName).string(); }
    void writeProject(const std::string& plain) {
        this->put(kProjectName,
                  fw::EncryptToEnvelope(plain, book::projectPassword(kProjectName)).data, ".");
    }
    // The project file's plain text now.
    std::string project() const {
        return fw::DecryptEnvelope(readFileBytes(projectPath()),
                                   book::projectPassword(kProjectName))
            .data;
    }
    fw::ListBox& chapters() const { return *list->lbChapters(); }
    std::vector<bool> ticks() const {
        std::vector<bool> ticked;
        for (int row = 0; row < chapters().ListCount(); ++row)
            ticked.push_back(chapters().CellCheck(row, 1));
        return ticked;
    }
    void tickFirst(int rows) {
        for (int row = 0; row < chapters().ListCount(); ++row)
            chapters().setCellCheck(row, 1, row < rows);
    }
    // The project's folder refuses writes.
    void refuseWrites() {
        const std::string folder = this->appFolder.string();
        fw::FolderItem::setAccessProbeForTests([folder](const std::string& path, bool write) {
            return write && path == folder ? std::optional<bool>(false) : std::nullopt;
        });
    }

    authoring::HotList* list = nullptr;
};

} // namespace projecttest
