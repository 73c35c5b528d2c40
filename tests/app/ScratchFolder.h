#pragma once

// A fresh, empty folder for the running test inside the test run's scratch folder.

#include "framework/TestApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    const std::filesystem::path folder =
        std::filesystem::path(fw::TestApplication::scratchFolder()) /
        (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
