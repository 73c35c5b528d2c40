// In-place box files: the kind and name a target gives, the video sizing, the one line written
// whole (or nothing), the overwrite question, and the reader.
#include "media/InPlaceBoxFile.h"

#include "support/TestFiles.h"

#include "framework/services/FakeServices.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// One row gives a target and a page and expects a kind and a file name. The page shows up only in
// web names: "clip.mp4" on page 12 gives plain "clip.ipv", while an empty target on page 4 still
// gives "p4.ipw".
struct NameCase {
    const char* target;
    int page;
    media::InPlaceKind kind;
    const char* fileName;
};

TEST(InPlaceBoxNames, ByTheTargetsEnding) {
    using K = media::InPlaceKind;
    // A video or show name swaps the ending for .ipv or .ips and keeps the stem's case, whatever
    // the case of the ending. Any other target is a web box: "p", the page, the encoded target
    // with its own ending, then ".ipw". So "clip.mpeg", whose ending is not among the video ones,
    // becomes "p12clip.mpeg.ipw".
    const NameCase cases[] = {
        {"clip.mp4", 12, K::Video, "clip.ipv"},
        {"CLIP.MP4", 12, K::Video, "CLIP.ipv"},
        {"clip.MOV", 3, K::Video, "clip.ipv"},
        {"a.wmv", 1, K::Video, "a.ipv"},
        {"a.avi", 1, K::Video, "a.ipv"},
        {"a.m4v", 1, K::Video, "a.ipv"},
        {"show.kvs", 12, K::Show, "show.ips"},
        {"anim.swf", 12, K::Show, "anim.ips"},
        {"clip.mpeg", 12, K::Web, "p12clip.mpeg.ipw"},
        {"movie.mpg", 12, K::Web, "p12movie.mpg.ipw"},
        // The http scheme loses "http:/"; its second slash becomes the leading hyphen.
        {"http://example.org/weather/radar", 12, K::Web, "p12-example.org-weather-radar.ipw"},
        // https with two slashes keeps its scheme (the colon encoded); with three it goes whole.
        {"https://example.org/radar", 12, K::Web, "p12https%3A--example.org-radar.ipw"},
        {"https:///example.org/radar", 12, K::Web, "p12example.org-radar.ipw"},
        {"a b/ü", 7, K::Web, "p7a%20b-%C3%BC.ipw"},
        {"", 4, K::Web, "p4.ipw"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(media::inPlaceKind(c.target), c.kind) << c.target;
        EXPECT_EQ(media::inPlaceBoxFileName(c.target, c.page), c.fileName) << c.target;
    }
}

TEST(InPlaceBoxSizing, VideoBoxesOnlyBySizingMode) {
    using K = media::InPlaceKind;
    // Mode 1 snaps a video box to 320 x 240 or 640 x 480 only when both sides lie near the same
    // size. 10 off still snaps (330 x 250, 650 x 470), 20 off does not (340 x 250), and 330 x 480
    // stays because its sides are near different sizes. Modes 2 and 3 force one size however small
    // the box is. Mode 7 and boxes of the other kinds keep what was drawn.
    const struct {
        int mode, width, height;
        K kind;
        int sizedWidth, sizedHeight;
    } cases[] = {
        {0, 330, 250, K::Video, 330, 250}, {1, 330, 250, K::Video, 320, 240},
        {1, 340, 250, K::Video, 340, 250}, {1, 300, 250, K::Video, 300, 250},
        {1, 330, 220, K::Video, 330, 220}, {1, 650, 480, K::Video, 640, 480},
        {1, 650, 470, K::Video, 640, 480}, {1, 500, 400, K::Video, 500, 400},
        {1, 330, 480, K::Video, 330, 480}, {2, 10, 10, K::Video, 320, 240},
        {3, 10, 10, K::Video, 640, 480},   {7, 10, 10, K::Video, 10, 10},
        {2, 10, 10, K::Show, 10, 10},      {3, 50, 60, K::Web, 50, 60},
    };
    for (const auto& c : cases) {
        // The corner 5, 6 goes in and must come back unchanged, since sizing may alter only width
        // and height.
        const fw::Rect sized = media::sizedInPlaceBox(c.kind, {5, 6, c.width, c.height}, c.mode);
        EXPECT_EQ(sized, (fw::Rect{5, 6, c.sizedWidth, c.sizedHeight}))
            << "mode " << c.mode << ", " << c.width << " x " << c.height;
    }
}

class InPlaceBoxFiles : public ::testing::Test {
protected:
    void SetUp() override { fakes = fw::installFakeServices(); }
    // The access probe is static and outlives the test that set it. Clearing it here works even
    // when an assertion ends a test early; otherwise a probe refusing writes would make later
    // tests fail.
    void TearDown() override { fw::FolderItem::setAccessProbeForTests({}); }

    // Plans and writes in one step, always for page 12, which is why the web names below begin
    // with "p12". The replace argument is left at its default.
    media::BoxWrite write(const std::string& target, const fw::Rect& drawn, int mode = 0) {
        return media::writeInPlaceBoxFile(book(), media::planInPlaceBox(target, 12, drawn, mode));
    }
    std::optional<fw::FolderItem> book() const {
        return fw::FolderItem::fromAbsolutePath(folder.path());
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes->messageBoxes->shown)
            texts.push_back(shown.text);
        return texts;
    }

    ScratchFolder folder{"boxes"};
    // Kept by the fixture so a test can set the answers before a write and read the boxes shown
    // after it.
    std::shared_ptr<fw::FakeServices> fakes;
};

TEST_F(InPlaceBoxFiles, OneLineWithoutALineEndInUtf8) {
    // Mode 1 applies while planning, so the line must hold the sized 320 x 240 and not the drawn
    // 330 x 250.
    EXPECT_EQ(write("clip.mov", {10, 20, 330, 250}, 1), media::BoxWrite::Written);
    EXPECT_EQ(readFileBytes(folder.file("clip.ipv")), "IPV|10|20|320|240|clip.mov|");
    EXPECT_EQ(write("Wetter im Süden.swf", {1, 2, 30, 40}), media::BoxWrite::Written);
    EXPECT_EQ(readFileBytes(folder.file("Wetter im Süden.ips")),
              "IPS|1|2|30|40|Wetter im Süden.swf|");
    // Only the file name is encoded. The line keeps the target as given, space and slashes
    // included, so a reader can take the address from it without decoding the name.
    EXPECT_EQ(write("https://example.org/a b", {0, 0, 11, 11}), media::BoxWrite::Written);
    EXPECT_EQ(readFileBytes(folder.file("p12https%3A--example.org-a%20b.ipw")),
              "IPW|0|0|11|11|https://example.org/a b|");
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

TEST_F(InPlaceBoxFiles, AnExistingFileIsReplacedOnlyAfterOk) {
    // The second line makes a partial change visible: it must survive a Cancel, and be gone after
    // an OK, when the new line replaces the whole file and not just its start.
    const std::string old = "IPV|1|1|1|1|clip.mov|\r\nkept";
    folder.put("clip.ipv", old);
    fakes->messageBoxes->answers = {fw::kAnswerCancel};
    EXPECT_EQ(write("clip.mov", {10, 20, 30, 40}), media::BoxWrite::Declined);
    EXPECT_EQ(readFileBytes(folder.file("clip.ipv")), old);
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    const auto& asked = fakes->messageBoxes->shown[0];
    EXPECT_EQ(asked.text, "File exists: " + folder.file("clip.ipv") +
                              "\nClick OK to overwrite the file or Cancel to abort.");
    EXPECT_EQ(asked.code, 17);
    EXPECT_EQ(asked.title, "Overwrite file?");

    // A locked file is replaced too once the author agrees.
    fw::FolderItem::fromAbsolutePath(folder.file("clip.ipv"))->setLocked(true);
    fakes->messageBoxes->answers = {fw::kAnswerOK};
    EXPECT_EQ(write("clip.mov", {10, 20, 30, 40}), media::BoxWrite::Written);
    EXPECT_EQ(readFileBytes(folder.file("clip.ipv")), "IPV|10|20|30|40|clip.mov|");
}

TEST_F(InPlaceBoxFiles, ABoxThatCannotBeWrittenIsReportedAndNothingIsWritten) {
    // The first target climbs out of the book folder with "..", the second makes a name of over
    // 300 characters, more than common file systems accept.
    const struct {
        const char* name;
        std::string target;
        std::string path;
    } cases[] = {
        {"leaves the folder", "../clip.mov", folder.path() + "/../clip.ipv"},
        {"too long", std::string(300, 'a') + ".mov",
         folder.path() + "/" + std::string(300, 'a') + ".ipv"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because the check below compares the whole list of messages.
        fakes->messageBoxes->shown.clear();
        EXPECT_EQ(write(c.target, {1, 1, 20, 20}), media::BoxWrite::Failed) << c.name;
        // A long path is shown by its start and end.
        EXPECT_EQ(messages(),
                  std::vector<std::string>{"Could not write file: " + fw::shownName(c.path)})
            << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / ".." / "clip.ipv"));

    // A book folder that cannot be written.
    fw::FolderItem::setAccessProbeForTests([](const std::string&, bool write) {
        // Answers false for writing and gives no answer for reading, so the refusal concerns
        // writing alone.
        return write ? std::optional<bool>(false) : std::nullopt;
    });
    fakes->messageBoxes->shown.clear();
    EXPECT_EQ(write("clip.mov", {1, 1, 20, 20}), media::BoxWrite::Failed);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Could not write file: " + folder.file("clip.ipv")});
    // The folder was empty at the start, so this also shows that neither earlier case left a
    // partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A box file that is a link to a file outside the book is never written through, nor unlocked:
// the file it leads to keeps its bytes and its mode, and the author is told why.
TEST_F(InPlaceBoxFiles, ABoxFileLinkedOutOfTheBookIsLeftAlone) {
    ScratchFolder outside("outside");
    const std::string elsewhere = outside.put("notes.txt", "someone else's");
    // Locked beforehand so that an unlock through the link would show in the last check.
    fw::FolderItem::fromAbsolutePath(elsewhere)->setLocked(true);
    std::filesystem::create_symlink(elsewhere, folder.file("clip.ipv"));
    // Both modes must fail with the same single message. With AfterAsking this also shows that the
    // link is refused before any overwrite question is put.
    for (const auto replace : {media::Replace::AfterAsking, media::Replace::WithoutAsking}) {
        fakes->messageBoxes->shown.clear();
        EXPECT_EQ(media::writeInPlaceBoxFile(
                      book(), media::planInPlaceBox("clip.mov", 12, {1, 1, 20, 20}, 0), replace),
                  media::BoxWrite::Failed);
        EXPECT_EQ(messages(), std::vector<std::string>{
                                  "Could not write file: " + folder.file("clip.ipv") + "\n" +
                                  folder.file("clip.ipv") +
                                  " is a link that leads out of its folder: it was not written."});
    }
    EXPECT_EQ(readFileBytes(elsewhere), "someone else's");
    EXPECT_TRUE(fw::FolderItem::fromAbsolutePath(elsewhere)->isLocked());
}

TEST_F(InPlaceBoxFiles, TheReaderTakesTheFirstLinesSixFields) {
    write("clip.mov", {10, 20, 320, 240});
    const auto box =
        media::readInPlaceBoxFile(*fw::FolderItem::fromAbsolutePath(folder.file("clip.ipv")));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->kind, "IPV");
    EXPECT_EQ(box->box, (fw::Rect{10, 20, 320, 240}));
    EXPECT_EQ(box->target, "clip.mov");

    // An older writer's MacRoman line reads alike; a line short of fields reads as nothing.
    folder.put("old.ips", "IPS|5|6|7|8|F\x9fn.swf|\r\n");
    // The byte 9F cannot stand alone in UTF-8, so the line is not valid UTF-8; in MacRoman it is
    // "ü".
    const auto old =
        media::readInPlaceBoxFile(*fw::FolderItem::fromAbsolutePath(folder.file("old.ips")));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->target, "Fün.swf");
    folder.put("short.ipw", "IPW|1|2|3|");
    // A line with too few fields and a missing file both give an empty result, so the caller
    // cannot tell them apart here.
    EXPECT_FALSE(
        media::readInPlaceBoxFile(*fw::FolderItem::fromAbsolutePath(folder.file("short.ipw"))));
    EXPECT_FALSE(
        media::readInPlaceBoxFile(*fw::FolderItem::fromAbsolutePath(folder.file("missing.ipv"))));
}

TEST_F(InPlaceBoxFiles, TheActionsTakeEveryLineAsARowOfSixFields) {
    using Rows = std::vector<media::InPlaceBoxRow>;
    // Puts the bytes in a file and reads them back as rows. The result is optional, so comparing
    // it with Rows also requires that the read succeeded.
    const auto rowsOf = [this](const std::string& name, const std::string& bytes) {
        folder.put(name, bytes);
        return media::readInPlaceBoxRows(*fw::FolderItem::fromAbsolutePath(folder.file(name)));
    };
    // Fields stay text, those after the sixth ("y" and "z") are dropped, and the final line end
    // adds no blank row.
    EXPECT_EQ(rowsOf("two.ipv", "IPV|40|60|200|150|clip.mov|\r\nIPV|1|2|3|4|x.mov|y|z\r\n"),
              (Rows{{"IPV", "40", "60", "200", "150", "clip.mov"},
                    {"IPV", "1", "2", "3", "4", "x.mov"}}));
    // Unlike the single box reader, which rejects a short line, the rows fill missing fields with
    // empty text.
    EXPECT_EQ(rowsOf("short.ips", "IPS|1|2"), (Rows{{"IPS", "1", "2", "", "", ""}}));
    // An empty file gives one blank row, not an empty list, which keeps it apart from a missing
    // file, which gives no result at all.
    EXPECT_EQ(rowsOf("empty.ipw", ""), (Rows{{"", "", "", "", "", ""}}));
    EXPECT_EQ(rowsOf("old.ips", "IPS|5|6|7|8|F\x9fn.swf|"),
              (Rows{{"IPS", "5", "6", "7", "8", "Fün.swf"}}));
    EXPECT_FALSE(
        media::readInPlaceBoxRows(*fw::FolderItem::fromAbsolutePath(folder.file("missing.ipv"))));
    // A box file's bytes read as its file reads.
    EXPECT_EQ(media::inPlaceBoxRowsOfText("IPS|1|2\rIPV|F\x9fn.mov"),
              (Rows{{"IPS", "1", "2", "", "", ""}, {"IPV", "F\xc3\xbcn.mov", "", "", "", ""}}));
    EXPECT_EQ(media::inPlaceBoxRowsOfText(""), (Rows{{"", "", "", "", "", ""}}));
    const auto box = media::inPlaceBoxOfText("IPS|5|6|7|8|show.swf|\nIPV|1|2|3|4|x.mov|");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->box, (fw::Rect{5, 6, 7, 8}));
    EXPECT_EQ(box->target, "show.swf");
    // The first line has five fields and must not borrow from the next, though the two joined
    // would look complete.
    EXPECT_FALSE(media::inPlaceBoxOfText("IPS|5|6|7|8\n|1|2|3|4|x.swf|"));
    // The box of a row: the numbers its fields begin with.
    EXPECT_EQ(media::inPlaceBoxOf({"IPW", "100", "200.7", "x", "-5", "a"}),
              (fw::Rect{100, 200, 0, -5}));
    // Missing fields count as 0, just as a field that begins with no number does.
    EXPECT_EQ(media::inPlaceBoxOf({"IPW"}), (fw::Rect{0, 0, 0, 0}));
}

TEST(ShowBoxes, AShowBoxThatNamesNoShowOrHasNoSizeIsDamaged) {
    // An empty problem means the box is usable. The name is checked before the size: the row with
    // three fields lacks both and reports the missing show. "wide" and "tall" read as 0, so they
    // count as no size, as does a negative height.
    const struct {
        media::InPlaceBoxRow row;
        const char* problem;
    } cases[] = {
        {{"IPS", "1", "2", "320", "240", "show.kvs"}, ""},
        {{"IPS", "1", "2", "320", "240", ""}, "it names no show"},
        {{"IPS", "1", "2"}, "it names no show"},
        {{"IPS", "1", "2", "0", "240", "show.kvs"}, "its box has no size"},
        {{"IPS", "1", "2", "320", "-4", "show.kvs"}, "its box has no size"},
        {{"IPS", "1", "2", "wide", "tall", "show.kvs"}, "its box has no size"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::showBoxProblem(c.row), c.problem) << c.row.size();
}

} // namespace
