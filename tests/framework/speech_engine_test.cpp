/*
 * Runs the speech engine against a real synthesiser and sound output and checks when it counts as
 * speaking and how often SpeakingEnded fires. Tests that need sound first ask a shared probe and
 * are skipped with its reason if speech does not work. The engine reports progress through the
 * event loop, so they start a text and then run events until speaking() turns false or ten seconds
 * pass. The idle test needs no sound and runs everywhere.
 */
#include "framework/speech/SpeechEngine.h"

#include "EventWait.h"

#include "support/SoundServer.h"

#include <gtest/gtest.h>

namespace {

// Whether speech really works here (synthesiser installed, a sound output): a short text is
// said once to find out.
std::string speechUnavailableReason() {
    // A static initialised by a lambda, so the sound server start and the trial text happen once
    // per process. An empty string means speech works.
    static const std::string reason = [] {
        if (std::string why = startSoundServer(); !why.empty())
            return why;
        fw::SpeechEngine probe;
        if (!probe.available())
            return probe.unavailableReason();
        probe.speak(".", true);
        if (!runEventsUntil([&] { return !probe.speaking(); }, 10000))
            return std::string("the speech engine never finished a text");
        // Asked again after the trial, because a failure may show up only once something is said.
        return probe.unavailableReason();
    }();
    return reason;
}

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body. The
// caller's semicolon ends the statement.
#define SKIP_WITHOUT_SPEECH()                                                                      \
    if (const std::string why = speechUnavailableReason(); !why.empty())                           \
    GTEST_SKIP() << why

TEST(SpeechEngine, SaysATextToItsEnd) {
    SKIP_WITHOUT_SPEECH();
    fw::SpeechEngine speech;
    int ended = 0;
    speech.SpeakingEnded = [&] { ++ended; };
    speech.speak("Hi.", false);
    // True as soon as speak returns, before any event has run; the wait below relies on it, or it
    // would end at once.
    EXPECT_TRUE(speech.speaking());
    ASSERT_TRUE(runEventsUntil([&] { return !speech.speaking(); }, 10000));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(speech.available()) << speech.unavailableReason();
}

TEST(SpeechEngine, SaysQueuedTextsOneAfterTheOther) {
    SKIP_WITHOUT_SPEECH();
    fw::SpeechEngine speech;
    int ended = 0;
    speech.SpeakingEnded = [&] { ++ended; };
    speech.speak("One.", false);
    speech.speak("Two.", false);
    ASSERT_TRUE(runEventsUntil([&] { return !speech.speaking(); }, 10000));
    // Two texts, one notice: it fires when the queue runs empty, not after each text. A text said
    // later starts a new run and brings the count to 2.
    EXPECT_EQ(ended, 1);
    speech.speak("Three.", false);
    ASSERT_TRUE(runEventsUntil([&] { return !speech.speaking(); }, 10000));
    EXPECT_EQ(ended, 2);
}

TEST(SpeechEngine, BlankTextStopsSpeaking) {
    SKIP_WITHOUT_SPEECH();
    fw::SpeechEngine speech;
    int ended = 0;
    speech.SpeakingEnded = [&] { ++ended; };
    speech.speak("This sentence is long enough to be stopped before its end.", false);
    speech.speak("And a second one waits behind it.", false);
    // A blank text drops the current and the waiting sentence even without the interrupt flag, and
    // the notice comes before speak returns.
    speech.speak(" ", false);
    EXPECT_FALSE(speech.speaking());
    EXPECT_EQ(ended, 1);
    // Gives a late event time to arrive, which might start the second sentence or send the notice
    // twice.
    runEventsFor(300);
    EXPECT_FALSE(speech.speaking());
    EXPECT_EQ(ended, 1);
}

TEST(SpeechEngine, InterruptReplacesWhatIsQueued) {
    SKIP_WITHOUT_SPEECH();
    fw::SpeechEngine speech;
    int ended = 0;
    speech.SpeakingEnded = [&] { ++ended; };
    speech.speak("A first sentence that will be cut short.", false);
    speech.speak("A queued sentence.", false);
    speech.speak("Yes.", true);
    ASSERT_TRUE(runEventsUntil([&] { return !speech.speaking(); }, 10000));
    // The texts that were cut short or dropped bring no notice of their own; the one counted
    // belongs to "Yes."
    EXPECT_EQ(ended, 1);
}

} // namespace

namespace {

TEST(SpeechEngine, StopAndBlankTextWhenIdleChangeNothing) {
    fw::SpeechEngine speech;
    int ended = 0;
    speech.SpeakingEnded = [&] { ++ended; };
    speech.stop();
    speech.speak("", true);
    speech.speak(" \t", false);
    EXPECT_FALSE(speech.speaking());
    EXPECT_EQ(ended, 0);
    // Nothing said: no sound output was made (every page turn stops speech).
    EXPECT_FALSE(speech.outputCreated());
}

TEST(SpeechEngine, MakesItsSoundOutputForTheFirstTextSaid) {
    SKIP_WITHOUT_SPEECH();
    fw::SpeechEngine speech;
    EXPECT_FALSE(speech.outputCreated());
    speech.speak("Hi.", false);
    ASSERT_TRUE(runEventsUntil([&] { return !speech.speaking(); }, 10000));
    EXPECT_TRUE(speech.outputCreated());
    EXPECT_EQ(speech.unavailableReason(), "");
}

} // namespace
