// The link editor's media rows: Browse opening its dialog where the author browsed last, copying
// the chosen file into the book folder (or not, when it is there already or the author keeps the
// book's own file), and what it refuses; the video-site capture from the clipboard into a video
// page, the ways it is stopped, and Launch Browser.
#include "LinkEditorTest.h"

#include "authoring/VideoWrapperPage.h"
#include "book/ServiceAddresses.h"
#include "framework/files/StandardFolders.h"
#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The embed holds an iframe whose source is the video site's embed address, which is what the
// capture accepts. The written page is compared with one built from this same text, so it must
// reach the page unchanged.
const std::string kEmbed = R"(<iframe width="560" height="315" )"
                           R"(src="https://www.youtube.com/embed/cl0uds" title="Clouds" )"
                           R"(frameborder="0" allowfullscreen></iframe>)";
// Compared word for word with the first message box of a capture. kSelected is compared with the
// second, which appears only after a page has been kept.
const std::string kInstructions =
    "When the browser is displayed, locate the YouTube video that you want to play.\n\nTo link "
    "to the video, click Share, click Embed, then right-click the Embed field and click Copy.";
const std::string kSelected =
    "YouTube video successfully selected!\n\nYou may now close the browser window.";

class LinkEditorMedia : public linkeditortest::LinkEditorTest {
protected:
    fs::path book() const { return appFolder / "Book"; }
    // Lies beside the book folder and not inside it, so a file chosen here has to be copied before
    // it can be linked.
    fs::path media() const { return appFolder / "media"; }
    std::string putMedia(const std::string& name, const std::string& bytes) {
        return put(name, bytes, "media");
    }
    // Queues the answer to a coming file dialog; no value stands for a cancelled one. It has to be
    // queued before the Browse button is pushed, since the dialog is answered during the push.
    void reply(const std::optional<std::string>& path) {
        fakes->fileDialogs->replies.push_back(path);
    }
    const fw::FakeFileDialogs::Asked& asked(std::size_t i) const {
        // The index counts from the start of the test, across several openings of the editor,
        // unless the test clears the list. A dialog that was not asked for makes at() throw
        // instead of reading past the end.
        return fakes->fileDialogs->asked.at(i);
    }
    std::vector<std::string> videoPages() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(book()))
            if (entry.path().filename().string().starts_with("yt"))
                names.push_back(entry.path().filename().string());
        // Sorted because a directory iterator gives its entries in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs `step` from the event loop while the capture waits (after `ms`).
    static void meanwhile(int ms, std::function<void()> step) { fw::defer(std::move(step), ms); }
    // Runs `step` from the event loop once `ready` holds (looked at every 10 ms, a few hundred
    // times at most).
    static void once(std::function<bool()> ready, std::function<void()> step, int triesLeft = 500) {
        // Each failed look queues the next with one try fewer, so 500 tries at 10 ms give about
        // five seconds. When the tries run out the step is dropped without a failure of its own.
        fw::defer(
            [ready = std::move(ready), step = std::move(step), triesLeft]() mutable {
                if (ready())
                    step();
                else if (triesLeft > 0)
                    once(std::move(ready), std::move(step), triesLeft - 1);
            },
            10);
    }
    // The clipboard holds `text` when the editor's next poll comes.
    void poll(authoring::GetLinkTPF& editor, const std::string& text) {
        fakes->clipboard->contents = text;
        // Runs the timer's action directly, so a test does not wait out the 1000 ms period.
        editor.ClipTimer_Action();
    }
};

TEST_F(LinkEditorMedia, BrowseOpensWhereTheAuthorBrowsedLastAndCopiesIntoTheBook) {
    const std::string gust = putMedia("gust.wav", "RIFF gust");
    put("clip.ipv", "IPV|1|2|3|4|clip.avi|");
    withEditor([&](authoring::GetLinkTPF& editor) {
        // The first browse of the run opens in Documents.
        reply(gust);
        // The number is that of the media row: here 0 is sound, 1 video, 4 the in-place trigger, 7
        // the video site and 8 the practice test.
        editor.pbBrowse(0)->Push();
        EXPECT_EQ(asked(0).title, "Select a media file");
        EXPECT_EQ(asked(0).folder, fw::SpecialFolder::DocumentsPath());
        // Asserted before types[0] is read, which would be out of range if the dialog had no type.
        ASSERT_EQ(asked(0).types.size(), 1u);
        EXPECT_EQ(asked(0).types[0].name, "Media");
        EXPECT_EQ(asked(0).types[0].extensions, (Texts{"wav", "wma", "mp3", "mid", "midi"}));
        EXPECT_EQ(editor.cbxSelectWav()->Text(), "gust.wav");
        EXPECT_EQ(chosen(editor), std::vector<int>{21});
        EXPECT_EQ(readFileBytes(book() / "gust.wav"), "RIFF gust");
        EXPECT_EQ(ModGlobal::LastMediaFolder, media().string());

        // Then where the last file lay; cancelled, the practice test keeps its text.
        editor.select(editor.rbLinkType(25));
        editor.cbxSelectQuiz()->setText("chap1.qz2");
        // Cancelling leaves both the text of this row and LastMediaFolder as they were.
        reply(std::nullopt);
        editor.pbBrowse(8)->Push();
        EXPECT_EQ(asked(1).folder, media().string());
        EXPECT_EQ(asked(1).types[0].extensions, (Texts{"qiz", "qz2"}));
        EXPECT_EQ(editor.cbxSelectQuiz()->Text(), "chap1.qz2");
        EXPECT_EQ(ModGlobal::LastMediaFolder, media().string());

        // The in-place trigger browses the book folder itself; its own file is not copied.
        reply(bookFile("clip.ipv").absolutePath());
        editor.pbBrowse(4)->Push();
        // LastMediaFolder still names the media folder at this point, so the in-place row does not
        // use it. Choosing the file then moves LastMediaFolder to the book folder.
        EXPECT_EQ(asked(2).folder, book().string());
        EXPECT_EQ(editor.cbxSelectIPV()->Text(), "clip.ipv");
        EXPECT_EQ(readFileBytes(book() / "clip.ipv"), "IPV|1|2|3|4|clip.avi|");
        EXPECT_EQ(ModGlobal::LastMediaFolder, book().string());
        // Browsing another row empties the media lists but the practice test's.
        EXPECT_EQ(editor.cbxSelectWav()->Text(), "");
        EXPECT_EQ(editor.cbxSelectQuiz()->Text(), "chap1.qz2");

        // A cancelled video row leaves its list empty.
        editor.cbxSelectVideo()->setText("old.mov");
        reply(std::nullopt);
        editor.pbBrowse(1)->Push();
        EXPECT_EQ(editor.cbxSelectVideo()->Text(), "");
        // The type is chosen by the push itself, so it stays at 4 although the dialog was
        // cancelled.
        EXPECT_EQ(chosen(editor), std::vector<int>{4});
    });
    // The editor ended on the video type with an empty list, so there is no link, yet the
    // extension is still set to that of the type.
    EXPECT_EQ(ModGlobal::LinkText, "");
    EXPECT_EQ(ModGlobal::LinkFileExtension, "VID");

    // The last folder lasts into the next opening; a browsed sound becomes the link.
    const std::string squall = putMedia("squall.wav", "RIFF squall");
    EXPECT_EQ(linkAfter([&](authoring::GetLinkTPF& editor) {
                  // Set by hand because the first opening left the book folder here. The sound row
                  // reads the value when Browse is pushed, so setting it after the editor has
                  // opened is early enough.
                  ModGlobal::LastMediaFolder = media().string();
                  reply(squall);
                  editor.pbBrowse(0)->Push();
              }),
              "squall.wav");
    // The first opening asked for four dialogs, numbers 0 to 3, so this is the fifth.
    EXPECT_EQ(asked(4).folder, media().string());
    EXPECT_EQ(ModGlobal::LinkFileExtension, "WAV");
}

TEST_F(LinkEditorMedia, AnotherFileOfTheSameNameIsReplacedOnlyWhenTheAuthorSaysSo) {
    // The two files share a name but differ in content, so the bytes in the book folder tell which
    // of them is there after each answer.
    put("wind.wav", "the book's wind");
    const std::string wind = putMedia("wind.wav", "another wind");
    withEditor(
        [&](authoring::GetLinkTPF& editor) {
            // The answer is set before the push, because the question comes up while Browse is
            // still running.
            fakes->messageBoxes->answers = {fw::kAnswerCancel};
            reply(wind);
            editor.pbBrowse(0)->Push();
            EXPECT_EQ(editor.cbxSelectWav()->Text(), "");
            EXPECT_EQ(readFileBytes(book() / "wind.wav"), "the book's wind");
            ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
            EXPECT_EQ(fakes->messageBoxes->shown[0].title, "Overwrite file?");

            // The same file is offered again in the same window, so a refusal does not stop a
            // later replacement.
            fakes->messageBoxes->answers = {fw::kAnswerOK};
            reply(wind);
            editor.pbBrowse(0)->Push();
            EXPECT_EQ(editor.cbxSelectWav()->Text(), "wind.wav");
            EXPECT_EQ(readFileBytes(book() / "wind.wav"), "another wind");
        },
        false);
}

TEST_F(LinkEditorMedia, AFileThatCannotBeLinkedOrCopiedIsRefusedWithAMessage) {
    const std::string barred = putMedia("gust|front.wav", "RIFF");
    const std::string wind = putMedia("wind.wav", "RIFF wind");
    const std::string squall = putMedia("squall.wav", "RIFF squall");
    // A folder with the sound's name makes the copy fail, since a file cannot take its place.
    fs::create_directories(book() / "squall.wav");
    withEditor(
        [&](authoring::GetLinkTPF& editor) {
            reply(barred);
            editor.pbBrowse(0)->Push();
            // The message names the file without its bar, "gustfront.wav", although the file on
            // disk is called "gust|front.wav".
            EXPECT_EQ(messages(), (Texts{"The file gustfront.wav cannot be linked: its name holds "
                                         "\"|\" or a line break. Rename it and browse for it "
                                         "again."}));
            // A folder of that name stands in the book folder.
            fakes->messageBoxes->shown.clear();
            reply(squall);
            editor.pbBrowse(0)->Push();
            EXPECT_EQ(messages(), Texts{"Could not copy squall.wav into the book folder."});
            // A book folder that cannot be written.
            fw::FolderItem::setAccessProbeForTests([](const std::string&, bool write) {
                return write ? std::optional<bool>(false) : std::nullopt;
            });
            fakes->messageBoxes->shown.clear();
            reply(wind);
            editor.pbBrowse(0)->Push();
            EXPECT_EQ(messages(), Texts{"Could not copy wind.wav into the book folder."});
            // Taken away again once the refusal has been seen; it is set for the whole class and
            // not for one folder.
            fw::FolderItem::setAccessProbeForTests({});
            // None of the three refused files left its name in the list.
            EXPECT_EQ(editor.cbxSelectWav()->Text(), "");
        },
        false);
    EXPECT_FALSE(fs::exists(book() / "wind.wav"));
    // The failed copy has neither removed nor replaced the folder that stood in its way.
    EXPECT_TRUE(fs::is_directory(book() / "squall.wav"));
    EXPECT_FALSE(fs::exists(book() / "gust|front.wav"));
}

TEST_F(LinkEditorMedia, TheCaptureKeepsTheCopiedEmbedInTheFirstFreeVideoPage) {
    // With yt1 and yt2 taken, the first free page is yt3.htm.
    put("yt1.htm", "one");
    put("yt2.htm", "two");
    // An earlier text on the clipboard shows that the capture empties it at the start and does not
    // take it for the author's choice.
    fakes->clipboard->contents = "something copied before";
    withEditor([&](authoring::GetLinkTPF& editor) {
        meanwhile(10, [&] {
            // Watching: the clipboard emptied, the poll on every second, the site shown.
            EXPECT_EQ(fakes->clipboard->contents, "");
            EXPECT_EQ(editor.ClipTimer()->Mode(), fw::Timer::kMultiple);
            EXPECT_EQ(editor.ClipTimer()->Period(), 1000);
            EXPECT_FALSE(editor.pbBrowse(7)->Enabled());
            EXPECT_EQ(editor.ClipResults, "");
            EXPECT_FALSE(editor.gotYouTubeFlag);
            EXPECT_EQ(fakes->urlOpener->shown, Texts{book::VideoSiteAddress});
            // Other texts are passed over; a video's page address is taken, then refused.
            poll(editor, "");
            poll(editor, "a note about https://www.youtube.com");
            EXPECT_EQ(editor.ClipResults, "");
            poll(editor, "https://www.youtube.com/watch?v=cl0uds");
            EXPECT_EQ(editor.ClipResults, "https://www.youtube.com/watch?v=cl0uds");
            // The poll only stores the text and turns the timer off. Whether the text is an embed
            // is decided later by the waiting capture, so the refusal cannot be checked in this
            // same step.
            EXPECT_EQ(editor.ClipTimer()->Mode(), fw::Timer::kOff);
            // The capture refuses the address and watches on; then the embed comes.
            once(
                [&] {
                    return editor.ClipResults.empty() &&
                           editor.ClipTimer()->Mode() == fw::Timer::kMultiple;
                },
                [&] { poll(editor, kEmbed); });
        });
        // Returns only after the steps queued above have run and the page has been written.
        editor.pbBrowse(7)->Push();
        EXPECT_EQ(editor.cbxYouTube()->Text(), "yt3.htm");
        EXPECT_EQ(chosen(editor), std::vector<int>{24});
        EXPECT_TRUE(editor.gotYouTubeFlag);
        // Browse 7 stays off until another type is chosen.
        EXPECT_FALSE(editor.pbBrowse(7)->Enabled());
        // Type 24 is already chosen, so selecting it again is no change of type and does not turn
        // the button back on.
        editor.select(editor.rbLinkType(24));
        EXPECT_FALSE(editor.pbBrowse(7)->Enabled());
    });
    EXPECT_EQ(ModGlobal::LinkText, "yt3.htm");
    EXPECT_EQ(ModGlobal::LinkFileExtension, "HTM");
    EXPECT_EQ(readFileBytes(book() / "yt3.htm"), authoring::videoWrapperPage(kEmbed));
    EXPECT_EQ(readFileBytes(book() / "yt1.htm"), "one");
    // Two boxes, the instructions and the success message: the refused page address was passed
    // over without a message.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 2u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text, kInstructions);
    EXPECT_EQ(fakes->messageBoxes->shown[0].code, 64);
    EXPECT_EQ(fakes->messageBoxes->shown[0].title, "Selecting a Youtube Video");
    EXPECT_EQ(fakes->messageBoxes->shown[1].text, kSelected);

    // The page is Windows-1252: what it cannot hold becomes "?".
    fs::remove(book() / "yt1.htm");
    // Removing yt1.htm opens a gap below yt2 and yt3. The next capture fills that gap and does not
    // go on to yt4.
    withEditor([&](authoring::GetLinkTPF& editor) {
        meanwhile(10, [&] { poll(editor, "<iframe src=\"http://www.youtube.com/embed/é€中\">"); });
        editor.pbBrowse(7)->Push();
    });
    EXPECT_EQ(ModGlobal::LinkText, "yt1.htm");
    const std::string page = readFileBytes(book() / "yt1.htm");
    // The three characters become one byte each: the accented letter 0xE9, the euro sign 0x80, and
    // the Chinese character, which the code page lacks, a question mark.
    EXPECT_NE(page.find("/embed/\xE9\x80?\">"), std::string::npos);
}

TEST_F(LinkEditorMedia, AStoppedCaptureWritesNothing) {
    // closes says whether the stop also closes the editor, and dialogs how many file dialogs it
    // leads to. The hidden Browse stops the capture like the visible one but opens no dialog.
    const struct {
        const char* name;
        std::function<void(authoring::GetLinkTPF&)> stop;
        bool closes;
        std::size_t dialogs;
    } cases[] = {
        // The other Browse goes on to its own dialog.
        {"another Browse", [](authoring::GetLinkTPF& e) { e.pbBrowse(0)->Push(); }, false, 1},
        {"a hidden Browse", [](authoring::GetLinkTPF& e) { e.pbBrowse(6)->Push(); }, false, 0},
        {"another type", [](authoring::GetLinkTPF& e) { e.select(e.rbLinkType(27)); }, false, 0},
        {"Launch Browser", [](authoring::GetLinkTPF& e) { e.pbBrowser()->Push(); }, false, 0},
        {"Cancel", [](authoring::GetLinkTPF& e) { e.pbCancel()->Push(); }, true, 0},
        {"Continue", [](authoring::GetLinkTPF& e) { e.pbOK()->Push(); }, true, 0},
    };
    for (const auto& c : cases) {
        // The fakes last for the whole test, so what the previous case left is cleared before the
        // counts below are taken.
        fakes->fileDialogs->asked.clear();
        fakes->messageBoxes->shown.clear();
        // Starts as "none", so the empty link expected below has to be written by this run, for
        // Continue as well as for Cancel.
        ModGlobal::LinkText = "none";
        withEditor(
            [&](authoring::GetLinkTPF& editor) {
                meanwhile(10, [&] {
                    c.stop(editor);
                    // An embed the poll takes in the same turn is not kept either.
                    poll(editor, kEmbed);
                });
                editor.pbBrowse(7)->Push();
                // The controls are looked at only while the editor is still open; the timer has to
                // be off in either case.
                if (!c.closes) {
                    EXPECT_TRUE(editor.pbBrowse(7)->Enabled()) << c.name;
                    EXPECT_EQ(editor.cbxYouTube()->Text(), "") << c.name;
                }
                EXPECT_EQ(editor.ClipTimer()->Mode(), fw::Timer::kOff) << c.name;
            },
            false);
        // Looks at the folder and not only at the list, so a page written but left unlinked would
        // be found too.
        EXPECT_TRUE(videoPages().empty()) << c.name;
        EXPECT_EQ(fakes->messageBoxes->shown.size(), 1u) << c.name; // the instructions only
        EXPECT_EQ(ModGlobal::LinkText, "") << c.name;
        EXPECT_EQ(fakes->fileDialogs->asked.size(), c.dialogs) << c.name;
    }
}

TEST_F(LinkEditorMedia, AVideoPageThatCannotBeWrittenIsReported) {
    // Denies writing for the whole run, so the capture gets as far as a valid embed and fails only
    // when it writes the page.
    fw::FolderItem::setAccessProbeForTests([](const std::string&, bool write) {
        return write ? std::optional<bool>(false) : std::nullopt;
    });
    withEditor(
        [&](authoring::GetLinkTPF& editor) {
            editor.select(editor.rbLinkType(24));
            // An earlier text in the list, with no such file in the book, shows that a failed
            // write leaves the list as it was.
            editor.cbxYouTube()->setText("yt9.htm");
            meanwhile(10, [&] { poll(editor, kEmbed); });
            editor.pbBrowse(7)->Push();
            EXPECT_EQ(editor.cbxYouTube()->Text(), "yt9.htm");
        },
        false);
    EXPECT_TRUE(videoPages().empty());
    // The instructions and the error, with no success message after them.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 2u);
    // The path is yt1.htm because no video page exists yet; the "yt9.htm" in the list has no say
    // in which number is tried.
    EXPECT_EQ(fakes->messageBoxes->shown[1].text,
              "Could not write file: " + (book() / "yt1.htm").string());
}

TEST_F(LinkEditorMedia, LaunchBrowserShowsTheTypedAddressOrTheSearchPage) {
    const struct {
        const char* typed;
        std::string shown;
    } cases[] = {
        {"", book::WebSearchAddress},
        {"clouds", book::WebSearchAddress},
        {"https://www.example.org/clouds", "https://www.example.org/clouds"},
        {"www.example.org/clouds", "http://www.example.org/clouds"},
    };
    withEditor(
        [&](authoring::GetLinkTPF& editor) {
            for (const auto& c : cases) {
                // Type 27 is chosen anew for each case, so the button itself has to bring the
                // choice back to 3, the type of the web link.
                editor.select(editor.rbLinkType(27));
                editor.efWebLink()->setText(c.typed);
                // Cleared so that the comparison below sees the address from this push alone.
                fakes->urlOpener->shown.clear();
                editor.pbBrowser()->Push();
                EXPECT_EQ(fakes->urlOpener->shown, Texts{c.shown}) << c.typed;
                EXPECT_EQ(editor.LinkType, 3);
                EXPECT_EQ(chosen(editor), std::vector<int>{3});
                // Launch Browser sets this even when no capture is running, as here; during a
                // capture the same button stops it.
                EXPECT_EQ(editor.ClipResults, "Done");
            }
        },
        false);
}

} // namespace
