/*
 * Drives the movie player with small sound, MIDI and video files written to a scratch folder, and
 * checks what it reports while Qt events run. Opening gives its answer at once, but playing,
 * stopping and decoding errors come through the event loop, so the tests wait on a condition with
 * a time limit in milliseconds before they judge. The first group holds a bare player in a
 * fixture. The second puts a hidden player in a window, to test when its video view and its media
 * engine come into being and whether playback carries on through that.
 */
#include "framework/media/MoviePlayer.h"

#include "EventWait.h"
#include "FrameworkTest.h"

#include "samples/generator/SampleMedia.h"
#include "support/SoundServer.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QSlider>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A standard MIDI file with one half-second note.
std::string midiBytes() {
    // Each event starts with a delta time in ticks. The note's length is the two-byte value 0x83
    // 0x60: (3 x 128) + 96 = 480 ticks. With 480 ticks to a quarter note, as the header below
    // says, and 0x07A120 = 500000 microseconds to a quarter, the note lasts 0.5 s.
    const unsigned char track[] = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // 120 bpm
                                   0x00, 0xC0, 0x00,                         // piano
                                   0x00, 0x90, 0x3C, 0x60,                   // note on
                                   0x83, 0x60, 0x80, 0x3C, 0x40,             // off after 480
                                   0x00, 0xFF, 0x2F, 0x00};
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. After the chunk size of 6 come format 0, one track and 0x01E0 = 480 ticks to a quarter
    // note.
    QByteArray data("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14);
    data += QByteArray("MTrk", 4);
    // MIDI chunk sizes are big-endian, so the bytes go out from the highest down: the 23 bytes of
    // this track give 00 00 00 17. The size comes from the array, so events can be added without
    // touching it.
    const quint32 size = sizeof(track);
    for (int shift : {24, 16, 8, 0})
        data += static_cast<char>((size >> shift) & 0xFF);
    data += QByteArray(reinterpret_cast<const char*>(track), sizeof(track));
    return data.toStdString();
}

// Members are built in the order they are declared and destroyed in reverse: the sound server has
// been started before the player is made, and the player goes before the folder that holds its
// files.
class MoviePlayerTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder.file(name); }

    // Started before the player looks for sound outputs; without one the media layer plays
    // silently, which the tests accept too.
    const std::string soundServer = startSoundServer();
    ScratchFolder folder{"movie"};
    fw::MoviePlayer player;
};

// The tone lasts 400 ms, so a full run must raise Play once and Stopped once, the latter by
// reaching the end, without a call to stop.
TEST_F(MoviePlayerTest, PlaysASoundToItsEnd) {
    folder.put("tone.wav", wavToneBytes(400));
    int plays = 0;
    int stops = 0;
    player.Play = [&] { ++plays; };
    player.Stopped = [&] { ++stops; };
    std::string failure;
    player.OpenFailed = [&](const std::string& reason) { failure = reason; };
    ASSERT_TRUE(player.open(path("tone.wav")));
    player.play();
    // A reported failure also ends the wait, so a file that can't be played shows its reason below
    // instead of running into the time limit.
    ASSERT_TRUE(runEventsUntil([&] { return player.atEnd() || !failure.empty(); }, 5000))
        << "playing: " << player.isPlaying() << " position " << player.position();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(player.duration(), 0.4, 0.05);
    EXPECT_NEAR(player.position(), player.duration(), 0.05);
}

TEST_F(MoviePlayerTest, StopKeepsThePositionAndPlayGoesOnFromIt) {
    folder.put("long.wav", wavToneBytes(3000));
    ASSERT_TRUE(player.open(path("long.wav")));
    player.play();
    ASSERT_TRUE(runEventsUntil([&] { return player.position() >= 0.3; }, 5000));
    player.stop();
    // The position is read after the player says it has stopped; read sooner, it might still move
    // and the exact comparison below would fail.
    ASSERT_TRUE(runEventsUntil([&] { return !player.isPlaying(); }, 2000));
    const double stoppedAt = player.position();
    // At normal speed 300 ms would add about 0.3 s, so an equal position shows that playback
    // really stands still.
    runEventsFor(300);
    EXPECT_DOUBLE_EQ(player.position(), stoppedAt);
    EXPECT_GE(stoppedAt, 0.3);
    player.play();
    ASSERT_TRUE(runEventsUntil([&] { return player.position() > stoppedAt + 0.1; }, 5000));
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(MoviePlayerTest, NewPositionReadsBackAtOnce) {
    folder.put("long.wav", wavToneBytes(3000));
    ASSERT_TRUE(player.open(path("long.wav")));
    // The later seek to 99 is cut to the length of the movie, so the duration has to be known
    // before the test goes on.
    ASSERT_TRUE(runEventsUntil([&] { return player.duration() > 0; }, 5000));
    player.setPosition(1.5);
    // No events have run since the seek: the player must answer with the time asked for, not with
    // the place the engine has reached. After events run, 0.3 s of difference is allowed.
    EXPECT_DOUBLE_EQ(player.position(), 1.5);
    ASSERT_TRUE(runEventsUntil([&] { return std::abs(player.position() - 1.5) < 0.3; }, 3000));
    // 99 s lies past the end of the 3 s tone and reads back as 3.0.
    player.setPosition(99);
    EXPECT_NEAR(player.position(), 3.0, 0.01);
}

// An absent file, an empty path and a folder are refused by open itself, with no need to wait for
// events.
TEST_F(MoviePlayerTest, MissingOrUnreadableFileGivesNoMovie) {
    EXPECT_FALSE(player.open(path("absent.mp4")));
    EXPECT_FALSE(player.open(""));
    EXPECT_FALSE(player.open(folder.path()));
    EXPECT_FALSE(player.hasMovie());
    player.play(); // nothing to play: no effect
    EXPECT_FALSE(player.isPlaying());
}

// Unlike a missing file, one that exists but can't be decoded is accepted by open. The failure
// arrives later through OpenFailed, and by then the player has dropped the movie.
TEST_F(MoviePlayerTest, FileThatDoesNotDecodeBecomesNoMovie) {
    folder.put("bad.mp4", std::string(4096, '\x5a'));
    std::string failure;
    player.OpenFailed = [&](const std::string& reason) { failure = reason; };
    ASSERT_TRUE(player.open(path("bad.mp4")));
    player.play();
    ASSERT_TRUE(runEventsUntil([&] { return !failure.empty(); }, 5000));
    EXPECT_FALSE(player.hasMovie());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(MoviePlayerTest, MidiPlaysThroughTheSoftSynth) {
    folder.put("tune.mid", midiBytes());
    std::string failure;
    player.OpenFailed = [&](const std::string& reason) { failure = reason; };
    ASSERT_TRUE(player.open(path("tune.mid")));
    player.play();
    ASSERT_TRUE(runEventsUntil([&] { return player.atEnd() || !failure.empty(); }, 8000));
    EXPECT_EQ(failure, "");
    // The one note ends at 0.5 s; the tolerance leaves room for where the synth ends the tune.
    EXPECT_NEAR(player.position(), 0.5, 0.1);
}

// Clearing takes effect before any events run: the path is empty and the position is back at 0.0.
TEST_F(MoviePlayerTest, ClearDropsTheMovie) {
    folder.put("tone.wav", wavToneBytes(400));
    ASSERT_TRUE(player.open(path("tone.wav")));
    EXPECT_EQ(player.moviePath(), path("tone.wav"));
    player.clear();
    EXPECT_FALSE(player.hasMovie());
    EXPECT_EQ(player.moviePath(), "");
    EXPECT_EQ(player.position(), 0.0);
}

// The bar's parts are found by their Qt object names, so renaming one in the player breaks this
// test. They are worked through Qt, and the player's own state is then checked.
TEST_F(MoviePlayerTest, ControllerBarPlaysPausesSeeksAndSetsTheVolume) {
    folder.put("long.wav", wavToneBytes(3000));
    ASSERT_TRUE(player.open(path("long.wav")));
    QWidget* host = player.widget();
    host->resize(320, 240);
    host->show();
    auto* play = host->findChild<QToolButton*>("play");
    auto* position = host->findChild<QSlider*>("position");
    auto* volume = host->findChild<QSlider*>("volume");
    // findChild gives null when nothing matches; stopping here keeps the lines below from using a
    // null pointer.
    ASSERT_TRUE(play && position && volume);

    play->click();
    // The position slider counts milliseconds where the player counts seconds: 300 here is 0.3 s,
    // and the 2000 set further down must become 2.0 s.
    ASSERT_TRUE(runEventsUntil([&] { return position->value() >= 300; }, 5000))
        << "playing " << player.isPlaying() << " at " << player.position() << ", slider "
        << position->value() << " of " << position->maximum();
    EXPECT_TRUE(player.isPlaying());
    // The same button pauses a movie that is playing.
    play->click();
    ASSERT_TRUE(runEventsUntil([&] { return !player.isPlaying(); }, 2000));
    EXPECT_GE(player.position(), 0.3);

    position->setValue(2000);
    ASSERT_TRUE(runEventsUntil([&] { return std::abs(player.position() - 2.0) < 0.3; }, 3000));

    // Volume goes both ways: the slider sets the player, and a value set in code moves the slider.
    volume->setValue(40);
    EXPECT_EQ(player.volume(), 40);
    player.setVolume(70);
    EXPECT_EQ(volume->value(), 70);

    // The button's parent is the bar itself. The host stays shown, so the bar's being out of sight
    // comes from this call.
    player.setControllerVisible(false);
    EXPECT_FALSE(play->parentWidget()->isVisible());
}

// A window whose player starts hidden, so a test can choose whether the movie is opened, played or
// shown first.
class MovieWindow : public fw::Window {
public:
    MovieWindow() : fw::Window("MovieWindow") {}
    void Layout() override { setBounds(20, 20, 320, 260); }
    void CreateControls() override {
        movie = add<fw::MoviePlayer>("mp");
        movie->setBounds(10, 10, 300, 200);
        movie->setVisible(false);
        movie->onMouseDown = [](int, int) { return false; };
    }
    // Filled in by CreateControls, which has run by the time makeWindow returns: the tests use it
    // straight away. The control goes with its window, so it must not be used once events have run
    // after closing.
    fw::MoviePlayer* movie = nullptr;
};

using MoviePlayerControl = FrameworkTest;

TEST_F(MoviePlayerControl, HiddenPlayerIsHeardNotSeenAndStopsWithItsWindow) {
    startSoundServer();
    const ScratchFolder folder("movie");
    folder.put("long.wav", wavToneBytes(3000));
    auto* window = fw::makeWindow<MovieWindow>();
    fw::MoviePlayer& movie = *window->movie;
    // Controls are found without regard to case: "MP" finds the one added as "mp".
    EXPECT_EQ(window->find("MP"), &movie);
    int plays = 0;
    movie.Play = [&] { ++plays; };
    ASSERT_TRUE(movie.open(folder.file("long.wav")));
    movie.play();
    ASSERT_TRUE(runEventsUntil([&] { return movie.position() > 0.2; }, 5000));
    EXPECT_EQ(plays, 1);
    // The sound has been playing for 0.2 s, yet a player that was never shown has made no video
    // view.
    EXPECT_FALSE(movie.videoViewCreated());

    movie.setVisible(true);
    window->Show();
    ASSERT_TRUE(runEventsUntil([&] { return movie.videoViewCreated(); }, 2000));
    // Making the view must not interrupt the sound.
    EXPECT_TRUE(movie.isPlaying());

    // The window's controls go soon after it closes: the player is checked at once.
    window->closeWithoutAsking(false);
    EXPECT_FALSE(movie.isPlaying());
}

// A sample book video (8 seconds of RLE8 frames in an AVI file) in `folder`.
std::string sampleVideo(const ScratchFolder& folder) {
    for (const samplebook::SampleMedium& medium : samplebook::bookFolderMedia())
        if (medium.fileName == "clouds-timelapse.avi")
            return folder.put(medium.fileName, medium.bytes);
    // An empty path is refused by open, so a missing sample fails the caller's ASSERT_TRUE there.
    return {};
}

// The page's player opens its movie before it first shows, and the view made then is attached
// to an engine that is loading the movie: played at once and every time.
TEST_F(MoviePlayerControl, AMovieOpenedBeforeThePlayerFirstShowsPlaysOnceShown) {
    startSoundServer();
    const ScratchFolder folder("movie");
    const std::string video = sampleVideo(folder);
    // Every attempt builds a new window and player, so loading the movie and attaching the view
    // meet afresh ten times, with their timing free to differ.
    for (int attempt = 1; attempt <= 10; ++attempt) {
        auto* window = fw::makeWindow<MovieWindow>();
        fw::MoviePlayer& movie = *window->movie;
        std::string failure;
        movie.OpenFailed = [&](const std::string& reason) { failure = reason; };
        // The order is the case under test: open first, then show, then play, with no events run
        // in between.
        ASSERT_TRUE(movie.open(video));
        movie.setVisible(true);
        window->Show();
        movie.play();
        // The first movie of the process also loads the media framework.
        EXPECT_TRUE(runEventsUntil([&] { return movie.position() > 0 || !failure.empty(); },
                                   attempt == 1 ? 20000 : 5000))
            << "attempt " << attempt;
        // The wait also ends on a failure, so movement is checked on its own.
        EXPECT_GT(movie.position(), 0.0) << "attempt " << attempt;
        EXPECT_EQ(failure, "") << "attempt " << attempt;
        EXPECT_TRUE(movie.videoViewCreated());
        window->closeWithoutAsking(false);
        // Lets the closed window's controls go before the next attempt makes its own.
        runEventsFor(20);
    }
}

// A video heard while hidden is set again when the player first shows, where it stood: paused,
// it stays there; playing, it plays on and tells of no stop.
TEST_F(MoviePlayerControl, AVideoStartedHiddenIsSetAgainWhereItStoodOnceShown) {
    startSoundServer();
    const ScratchFolder folder("movie");
    const std::string video = sampleVideo(folder);
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        auto* window = fw::makeWindow<MovieWindow>();
        fw::MoviePlayer& movie = *window->movie;
        int plays = 0;
        int stops = 0;
        movie.Play = [&] { ++plays; };
        movie.Stopped = [&] { ++stops; };
        ASSERT_TRUE(movie.open(video));
        movie.play();
        // 1.5 s is far enough in that a restart from 0 would miss the 0.3 s tolerance below, and
        // early enough in the 8 s video to leave time for the remaining waits.
        ASSERT_TRUE(runEventsUntil([&] { return movie.position() >= 1.5; }, 20000));
        if (paused) {
            movie.stop();
            ASSERT_TRUE(runEventsUntil([&] { return !movie.isPlaying(); }, 2000));
        }
        // In the paused round this is the resting place; in the playing round it is a mark that
        // playback must pass.
        const double stood = movie.position();

        movie.setVisible(true);
        window->Show();
        ASSERT_TRUE(runEventsUntil([&] { return movie.videoViewCreated(); }, 2000));
        runEventsFor(1100); // past the read-back of a seek: the position is the engine's
        if (paused) {
            EXPECT_TRUE(
                runEventsUntil([&] { return std::abs(movie.position() - stood) < 0.3; }, 10000))
                << "at " << movie.position() << ", was at " << stood;
            EXPECT_FALSE(movie.isPlaying());
            movie.play();
        }
        EXPECT_TRUE(runEventsUntil([&] { return movie.position() > stood + 0.25; }, 10000));
        EXPECT_TRUE(movie.isPlaying());
        // Paused, the first play and the one after showing make 2, and the one stop makes 1.
        // Playing, setting the video again must raise neither event, which leaves 1 and 0.
        EXPECT_EQ(plays, paused ? 2 : 1);
        EXPECT_EQ(stops, paused ? 1 : 0);
        window->closeWithoutAsking(false);
        runEventsFor(20);
    }
}

// A sound heard while the player first shows leaves the picture's view unused; the next movie
// opened shows its frames there.
TEST_F(MoviePlayerControl, AVideoOpenedAfterASoundHeardWhileShownShowsItsFrames) {
    startSoundServer();
    const ScratchFolder folder("movie");
    folder.put("long.wav", wavToneBytes(3000));
    const std::string video = sampleVideo(folder);
    auto* window = fw::makeWindow<MovieWindow>();
    fw::MoviePlayer& movie = *window->movie;
    ASSERT_TRUE(movie.open(folder.file("long.wav")));
    movie.play();
    ASSERT_TRUE(runEventsUntil([&] { return movie.position() > 0.2; }, 20000));
    movie.setVisible(true);
    window->Show();
    ASSERT_TRUE(runEventsUntil([&] { return movie.videoViewCreated(); }, 2000));
    auto* view = movie.widget()->findChild<QVideoWidget*>();
    ASSERT_NE(view, nullptr);
    int frames = 0;
    // Frames without a picture are not counted. The view is also the connection's context, so Qt
    // drops the connection when the view is destroyed.
    QObject::connect(view->videoSink(), &QVideoSink::videoFrameChanged, view,
                     [&](const QVideoFrame& frame) { frames += frame.isValid() ? 1 : 0; });

    // The sink being watched belongs to the view made during the sound, so frames counted from
    // here on prove that the same view serves the new movie.
    ASSERT_TRUE(movie.open(video));
    movie.play();
    // More than one frame is asked for, so a single still picture doesn't pass as playing video.
    EXPECT_TRUE(runEventsUntil([&] { return movie.position() > 0.5 && frames > 1; }, 10000))
        << "at " << movie.position() << " s, " << frames << " frames shown";
    window->closeWithoutAsking(false);
}

// Making the engine loads the media framework: a player laid out, shown, set, stopped and cleared
// holds none; its settings wait for the first movie opened and then hold.
TEST_F(MoviePlayerControl, HoldsNoEngineUntilAMovieIsOpened) {
    startSoundServer();
    const ScratchFolder folder("movie");
    folder.put("tone.wav", wavToneBytes(400));
    auto* window = fw::makeWindow<MovieWindow>();
    fw::MoviePlayer& movie = *window->movie;
    movie.setVisible(true);
    window->Show();
    runEventsFor(50);
    movie.setVolume(40);
    movie.setMuted(false);
    movie.setControllerVisible(true);
    // With no movie there is nothing to seek in: the position still reads 0.0 below, whereas the
    // volume of 40 is kept.
    movie.setPosition(1.0);
    movie.stop();
    movie.clear();
    movie.play();
    // A file that can't be found is turned down before an engine is made for it.
    EXPECT_FALSE(movie.open(folder.file("absent.wav")));
    EXPECT_FALSE(movie.mediaEngineCreated());
    EXPECT_FALSE(movie.videoViewCreated());
    EXPECT_FALSE(movie.isPlaying());
    EXPECT_EQ(movie.position(), 0.0);
    EXPECT_EQ(movie.duration(), 0.0);
    EXPECT_EQ(movie.volume(), 40);
    auto* volume = movie.widget()->findChild<QSlider*>("volume");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->value(), 40);

    ASSERT_TRUE(movie.open(folder.file("tone.wav")));
    EXPECT_TRUE(movie.mediaEngineCreated());
    EXPECT_TRUE(movie.videoViewCreated()); // it has shown already
    EXPECT_EQ(movie.volume(), 40);
    movie.play();
    ASSERT_TRUE(runEventsUntil([&] { return movie.atEnd(); }, 5000));
    // The slider still shows 40 after a whole run, so the new engine took the waiting volume and
    // did not put its own in place of it.
    EXPECT_EQ(volume->value(), 40);
}

} // namespace
