// The generated sound and videos play in the program's movie player, as long as the video
// information file says.
#include "samples/generator/SampleMedia.h"

#include "support/SoundServer.h"
#include "support/TestFiles.h"

#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every file gets a player and a failure flag of its own, so one file's state can't leak into the
// next file's checks.
TEST(SampleMediaPlayback, EachFilePlaysForItsLength) {
    startSoundServer();
    const ScratchFolder folder("media");
    for (const samplebook::SampleMedium& medium : samplebook::bookFolderMedia()) {
        fw::MoviePlayer player;
        bool failed = false;
        player.OpenFailed = [&failed](const std::string&) { failed = true; };
        ASSERT_TRUE(player.open(folder.put(medium.fileName, medium.bytes))) << medium.fileName;
        player.play();
        // The wait ends on a failed open as well as on progress, so the two checks after it tell a
        // failure from playback that stalled.
        fw::pumpUntil([&] { return failed || player.position() > 0.5; }, 20000);
        EXPECT_FALSE(failed) << medium.fileName;
        EXPECT_GT(player.position(), 0.5) << medium.fileName;
        // The tolerance lets an 8-second video report anything from 7.7 to 8.3 seconds.
        EXPECT_NEAR(player.duration(), medium.seconds, 0.3) << medium.fileName;
        player.clear();
    }
}

} // namespace
