// What the reference windows see of the book window: its place, its glossary rows, its page
// numbering and its search field; and that it hands itself to the lower folders' openers while it
// is open.
#include "BookWindowTest.h"

#include "framework/controls/ListBox.h"
#include "framework/controls/TextField.h"
#include "tools/BookWindowView.h"

namespace {

using ReferenceView = BookWindowTest;

TEST_F(ReferenceView, TheBookWindowShowsItselfToTheReferenceWindowsWhileOpen) {
    Pages* pages = buildWithoutStartup();
    ASSERT_NE(pages, nullptr);
    // What it hands the windows its lower folders open over it.
    media::MediaHost& host = *pages;
    tracking::BookWindowLink& trackingOptions = *pages;
    tracking::ResultsServiceLink& results = *pages;
    EXPECT_EQ(host.bookWindowView(), pages);
    EXPECT_EQ(trackingOptions.bookWindowView(), pages);
    EXPECT_EQ(results.bookWindowView(), pages);
    fw::ListBox* defs = pages->lbDefs();
    ASSERT_NE(defs, nullptr);
    defs->AddRow({"Atom", "The smallest unit.", "3, 9"});
    defs->AddRow({"Bond", "", ""});
    pages->FMPages = 6;
    pages->OrientationPageStart = 5;
    pages->LastPage = 27;
    pages->LastContentPage = 20;
    pages->tfSearch()->setText(" front ");

    const tools::BookWindowView& view = *pages;
    const auto glossary = view.glossary();
    ASSERT_EQ(glossary.size(), 2u);
    EXPECT_EQ(glossary[0].term, "Atom");
    EXPECT_EQ(glossary[0].definition, "The smallest unit.");
    EXPECT_EQ(glossary[0].pageRefs, "3, 9");
    EXPECT_EQ(glossary[1].term, "Bond");
    const book::PageNumbering numbering = view.pageNumbering();
    EXPECT_EQ(numbering.FMPages, 6);
    EXPECT_EQ(numbering.OrientationPageStart, 5);
    EXPECT_EQ(numbering.LastPage, 27);
    EXPECT_EQ(numbering.LastContentPage, 20);
    EXPECT_EQ(view.searchFieldText(), " front ");
    EXPECT_EQ(view.frame(), pages->bounds());

    pages->closeWithoutAsking(true);
    EXPECT_EQ(host.bookWindowView(), nullptr);
}

} // namespace
