// Entry of every test executable: a headless application object, then GoogleTest.
#include "support/SoundServer.h"

#include "framework/TestApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    fw::TestApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    stopSoundServer();
    return result;
}
