// The book window's reading state starts at its defaults.
#include "bookwindow/Pages.h"

#include <gtest/gtest.h>

TEST(PagesState, NewWindowStartsAtItsDefaults) {
    // Made directly, without building the window's controls, so these values come from the
    // object's own construction.
    Pages pages;
    EXPECT_EQ(pages.txtAnswerCount, 19);
    EXPECT_EQ(pages.HideMP, -1000);
    EXPECT_FALSE(pages.BulkPages);
    EXPECT_EQ(pages.DeductCoverFromLastPage, 0);
    EXPECT_EQ(pages.CurPage, 0);
    EXPECT_EQ(pages.LastPage, 0);
    EXPECT_EQ(pages.FMPages, 0);
    EXPECT_EQ(pages.JumpBackPage, 0);
    EXPECT_TRUE(pages.HTTPTransferStatus.empty());
    EXPECT_TRUE(pages.ServerResponse.empty());
    EXPECT_FALSE(pages.LoadComplete);
    EXPECT_FALSE(pages.SliderControlFlag);
    EXPECT_EQ(pages.picToView, nullptr);
    // The optional is empty, which differs from holding an empty file; code must test it before
    // reading the value.
    EXPECT_FALSE(pages.LocalFile.has_value());
}
