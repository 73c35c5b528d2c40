#pragma once

// What the in-page question tests share, over a fixture that gives a book folder (`Base`, a
// pagetest::PageFixture or one derived from it): a tracking file in the test's folder that the
// saved-folder pointer names, a clock that stands still, and message boxes that note what the
// page looked like while each one showed (and can act while one shows, as a reader clicking
// again would).

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "framework/files/TextStreams.h"
#include "framework/services/FakeServices.h"
#include "framework/services/Services.h"
#include "framework/text/Dates.h"
#include "framework/ui/Control.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace questiontest {

// The page the tests lay out.
inline constexpr int kPage = 5;

// The tracking header of the test's tracking file.
inline const std::string kHeader = "|Ann|Lee|S123|B2|";

// Message boxes that answer OK and keep, for every box, the page as it stood while it showed.
class WatchedBoxes : public fw::MessageBoxes {
public:
    struct Seen {
        std::string text, title;
        int code = 0;
        std::vector<std::uint32_t> colours; // of the watched answer fields, in index order
        bool buttonEnabled = false;         // the watched button
        bool polling = false;               // keyboard polling
        std::string guard;                  // ModGlobal::ButtonInUse
    };

    std::vector<Seen> seen;
    // Runs while the next box shows (once).
    std::function<void()> whileShowing;
    // What the boxes note.
    std::vector<EditFieldTag*> fields;
    fw::Control* button = nullptr;
    std::function<bool()> polling; // whether keyboard polling is on

    int show(const std::string& text, int code, const std::string& title) override {
        Seen s{text,
               title,
               code,
               {},
               button && button->Enabled(),
               polling && polling(),
               ModGlobal::ButtonInUse};
        for (const EditFieldTag* field : fields)
            s.colours.push_back(field->BackColor() ? field->BackColor()->hex() : 0xFFFFFFu);
        seen.push_back(s);
        if (auto work = std::exchange(whileShowing, nullptr))
            work();
        return 1;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const Seen& s : seen)
            all.push_back(s.text);
        return all;
    }
};

template <class Base> class QuestionFixture : public Base {
public:
    void SetUp() override {
        Base::SetUp();
        boxes = std::make_shared<WatchedBoxes>();
        fw::services().setMessageBoxes(boxes);
        clock = std::make_shared<fw::FakeClock>();
        clock->epoch = 1'773'045'900; // 2026-03-09 08:45 UTC
        fw::services().setClock(clock);
        fw::Date::setTestTimeZone("UTC");
        ModGlobal::UseTracking = true;
        ModGlobal::TitleID = "WXC101";
    }
    void TearDown() override {
        fw::Date::setTestTimeZone("");
        fw::services().setClock(nullptr);
        fw::services().setMessageBoxes(nullptr);
        Base::TearDown();
    }

    // A scrambled tracking file holding this plain text, named by the saved-folder pointer and
    // by ModGlobal::TrackFile; its path.
    std::string trackingFile(const std::string& plain = kHeader) {
        const std::string path = (this->appFolder / "files" / "tracking-S123.tk3").string();
        std::filesystem::create_directories(this->appFolder / "files");
        EXPECT_TRUE(
            fw::writeTextFile(path, ModGlobal::scrambleText(plain), fw::Encoding::MacRoman));
        EXPECT_TRUE(ModGlobal::WriteSavedFolderFile(path));
        ModGlobal::TrackFile = path;
        return path;
    }
    // The plain text of a tracking file; nothing when it does not unscramble.
    static std::optional<std::string> plainOf(const std::string& path) {
        return ModGlobal::unscrambleText(readFileBytes(path));
    }

    std::shared_ptr<WatchedBoxes> boxes;
    std::shared_ptr<fw::FakeClock> clock;
};

} // namespace questiontest
