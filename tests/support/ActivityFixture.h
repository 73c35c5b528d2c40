#pragma once

// What the tests of the hot spots that run activities read, over either fixture of the book
// window (`Base`: the recording host or the real window): the activity window, the clipboard the
// activities hand their records through, the programs launched, a file of the book folder, and
// the page that frames a movie (removed before and after each test).

#include "media/FlashVidrel.h"

#include "framework/files/StandardFolders.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Implicit.h"

#include <filesystem>
#include <string>
#include <vector>

namespace activitytest {

template <class Base> class ActivityFixture : public Base {
public:
    void SetUp() override {
        Base::SetUp();
        framePage =
            std::filesystem::path(fw::SpecialFolder::Temporary()->absolutePath()) / "study.htm";
        std::filesystem::remove(framePage);
    }
    void TearDown() override {
        std::filesystem::remove(framePage);
        Base::TearDown();
    }
    media::FlashVidrel* activityWindow() const {
        return fw::Implicit<media::FlashVidrel>::ifOpen();
    }
    std::string& clipboard() { return this->fakes->clipboard->contents; }
    const std::vector<fw::FakeLauncher::Launch>& launched() const {
        return this->fakes->launcher->launched;
    }
    std::string bookPath(const std::string& name) const {
        return (this->appFolder / "Book" / name).string();
    }
    std::filesystem::path framePage;
};

} // namespace activitytest
