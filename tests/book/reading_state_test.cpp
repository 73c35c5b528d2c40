// The book window's reading state as a value: the rules that read its fields together (the bulk
// files, the page numbering a jump reads, the web fetch's fields, the last answer field).
#include "book/ReadingState.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using book::ReadingState;

// Checks the answers ReadingState gives from several fields at once. For each ReadingRules case, a
// callback fills a new state, whose bulk hot-link file, page source and page numbering are then
// compared with the expected values. The page source is also put into a second state to show that
// nothing is lost on the way back. The remaining tests check that a web fetch writes into the
// state itself, and a few fixed values.
std::optional<fw::FolderItem> file(const std::string& path) {
    return fw::FolderItem::fromAbsolutePath(path);
}

// Turns an optional file into text so that present and absent files compare with one string check.
// "(none)" is not an absolute path and so cannot be mistaken for a real file.
std::string pathOf(const std::optional<fw::FolderItem>& item) {
    return item ? item->absolutePath() : std::string("(none)");
}

// Filled by position, with the expected numbering last. An empty {} there stands for the numbering
// that an untouched state must report.
struct ReadingCase {
    const char* name;
    std::function<void(ReadingState&)> set;
    std::string hotLinkFile; // bulkHotLinkFile(), "(none)" for none
    bool bulkPages, secured;
    std::string pageFile; // pageSourceChoice().file
    book::PageNumbering numbering;
};

class ReadingRules : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingRules, ReadTheFieldsTogether) {
    const ReadingCase& c = GetParam();
    ReadingState state;
    c.set(state);
    EXPECT_EQ(pathOf(state.bulkHotLinkFile()), c.hotLinkFile);
    const book::BulkPageFileChoice choice = state.pageSourceChoice();
    EXPECT_EQ(choice.bulkPages, c.bulkPages);
    EXPECT_EQ(choice.secured, c.secured);
    EXPECT_EQ(pathOf(choice.file), c.pageFile);
    const book::PageNumbering numbering = state.pageNumbering();
    EXPECT_EQ(numbering.FMPages, c.numbering.FMPages);
    EXPECT_EQ(numbering.OrientationPageStart, c.numbering.OrientationPageStart);
    EXPECT_EQ(numbering.LastPage, c.numbering.LastPage);
    EXPECT_EQ(numbering.LastContentPage, c.numbering.LastContentPage);

    // The choice taken back gives the same fields.
    ReadingState copy;
    // The second state receives nothing but the choice, so its three bulk fields can match only if
    // the choice carries them all. This also holds for cases that set the fields one by one.
    copy.setPageSourceChoice(choice);
    EXPECT_EQ(copy.BulkPages, state.BulkPages);
    EXPECT_EQ(copy.SecuredBulkPages, state.SecuredBulkPages);
    EXPECT_EQ(pathOf(copy.BulkPageFile), pathOf(state.BulkPageFile));
}

INSTANTIATE_TEST_SUITE_P(
    States, ReadingRules,
    ::testing::Values(
        ReadingCase{"aNewWindow", [](ReadingState&) {}, "(none)", false, false, "(none)", {}},
        ReadingCase{"aBulkHotLinkFile",
                    [](ReadingState& s) {
                        // The flag and the file are set together here. The next case sets the file
                        // alone and must get none.
                        s.BulkDAT = true;
                        s.BulkDATFile = file("/books/Bio/Bio.dtx");
                    },
                    "/books/Bio/Bio.dtx",
                    false,
                    false,
                    "(none)",
                    {}},
        // The file is looked for at every opening; only the flag says it was found.
        ReadingCase{"aHotLinkFileLookedForButAbsent",
                    [](ReadingState& s) { s.BulkDATFile = file("/books/Bio/Bio.dtx"); },
                    "(none)",
                    false,
                    false,
                    "(none)",
                    {}},
        ReadingCase{"aSecuredBulkPageFile",
                    [](ReadingState& s) {
                        s.setPageSourceChoice({true, true, file("/books/Bio/Bio.qvs")});
                    },
                    "(none)",
                    true,
                    true,
                    "/books/Bio/Bio.qvs",
                    {}},
        ReadingCase{"aPlainBulkPageFile",
                    [](ReadingState& s) {
                        // SecuredBulkPages is left alone, so the expected false also shows that a
                        // new state starts out unsecured.
                        s.BulkPages = true;
                        s.BulkPageFile = file("/books/Bio/Bio.qva");
                    },
                    "(none)",
                    true,
                    false,
                    "/books/Bio/Bio.qva",
                    {}},
        ReadingCase{"theBooksPageNumbering",
                    [](ReadingState& s) {
                        // The four numbers all differ, so two fields swapped inside pageNumbering
                        // would show up as a mismatch.
                        s.FMPages = 12;
                        s.OrientationPageStart = 3;
                        s.LastPage = 240;
                        s.LastContentPage = 230;
                        s.CurPage = 40; // not part of it
                    },
                    "(none)",
                    false,
                    false,
                    "(none)",
                    {12, 3, 240, 230}}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

TEST(ReadingState, AFetchSetsTheStatesOwnFields) {
    ReadingState state;
    // Starts as true so that the false seen at the end can come only from the write through the
    // fetch.
    state.StopWebDownload = true;
    // The fetch's members stand for the state's own fields: values assigned below appear in the
    // state with no step to copy them back. The state therefore has to outlive the fetch.
    book::WebFetchState fetch = state.webFetch();
    fetch.WebFile = "http://127.0.0.1:9/page3.png";
    fetch.HTTPTransferStatus = "404";
    fetch.StopWebDownload = false;
    fetch.SWFNotFound = true;
    fetch.CurDownLoadFile = file("/books/Bio/page3.png");
    EXPECT_EQ(state.WebFile, "http://127.0.0.1:9/page3.png");
    EXPECT_EQ(state.HTTPTransferStatus, "404");
    EXPECT_FALSE(state.StopWebDownload);
    EXPECT_TRUE(state.SWFNotFound);
    EXPECT_EQ(pathOf(state.CurDownLoadFile), "/books/Bio/page3.png");
}

TEST(ReadingState, AChecksLastAnswerFieldIsTheArraysLast) {
    // Indexes count from 0, so the highest is one less than the number of answer fields. Using the
    // count itself as an index would go past the end.
    EXPECT_EQ(ReadingState::highestAnswerIndex(), book::kAnswerFields - 1);
    EXPECT_EQ(ReadingState::txtAnswerCount, 19);
    EXPECT_EQ(ReadingState().HideMP, -1000);
}

} // namespace
