/*
 * Checks the menu bar behind MyMenu::instance(): its captions, names, indexes and Quit role, the
 * accessors that fetch one array item by index, the bulk lookup, and chapter items appended while
 * the program runs. The tests work on one shared bar and some of them change it, so the fixture
 * resets it before and after each test. Lookups go by name, or by name and index where several
 * items bear the same name.
 */
#include "app/MyMenu.h"

#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

namespace {

class MenuBar : public ::testing::Test {
protected:
    void SetUp() override { fw::resetMenuBar(); }
    void TearDown() override { fw::resetMenuBar(); }

    static std::vector<std::string> captions(const fw::MenuItem& menu) {
        std::vector<std::string> texts;
        for (int i = 0; i < menu.Count(); ++i)
            texts.push_back(menu.Item(i)->Text());
        return texts;
    }
};

TEST_F(MenuBar, HoldsTheFourMenusWithTheirPlaceholderItems) {
    const fw::MenuItem& bar = MyMenu::instance();
    EXPECT_EQ(captions(bar),
              (std::vector<std::string>{"&File", "&Contents", "Web &Links", "&Help_"}));
    EXPECT_EQ(
        captions(*bar.find("mnuFileMenu")),
        (std::vector<std::string>{"File1", "File2", "File3", "File4", "File5", "File6", "E&xit"}));
    const fw::MenuItem& contents = *bar.find("mnuContentsMenu");
    // mnuChapFM plus the 23 array items with indexes 0 to 22.
    ASSERT_EQ(contents.Count(), 24);
    EXPECT_EQ(contents.Item(0)->Name(), "mnuChapFM");
    EXPECT_EQ(contents.Item(0)->Text(), "ChapFM");
    for (int i = 0; i <= 22; ++i) {
        EXPECT_EQ(contents.Item(i + 1)->Name(), "mnuChap");
        // mnuChapFM takes position 0, so position and index differ by one: position 23 holds index
        // 22 with the text "Chap22".
        EXPECT_EQ(contents.Item(i + 1)->Index(), i);
        EXPECT_EQ(contents.Item(i + 1)->Text(), "Chap" + std::to_string(i));
    }
    EXPECT_EQ(captions(*bar.find("mnuWebLinksMenu")),
              (std::vector<std::string>{"Web1", "Web2", "Web3", "Web4", "Web5", "Web6"}));
    EXPECT_EQ(captions(*bar.find("mnuHelpMenu")),
              (std::vector<std::string>{"Help1", "Help2", "Help3", "Help4", "Help5", "Help6"}));
    EXPECT_EQ(bar.find("mnuFileQuit")->role(), fw::MenuItem::Role::Quit);
}

TEST_F(MenuBar, NoItemHasAShortcutAndAllAreVisible) {
    const fw::MenuItem& bar = MyMenu::instance();
    for (int m = 0; m < bar.Count(); ++m) {
        for (int i = 0; i < bar.Item(m)->Count(); ++i) {
            const fw::MenuItem& item = *bar.Item(m)->Item(i);
            EXPECT_EQ(item.Shortcut(), "") << item.Name();
            EXPECT_TRUE(item.Visible()) << item.Name();
            // The menus are one level deep at the start; the two loops here would not reach into a
            // submenu.
            EXPECT_EQ(item.Count(), 0) << item.Name();
        }
    }
}

TEST_F(MenuBar, ItemsByIndexOrNone) {
    for (int i = 1; i <= 6; ++i) {
        // Stops the test before the next line would dereference a null item.
        ASSERT_NE(MyMenu::mnuFile(i), nullptr);
        EXPECT_EQ(MyMenu::mnuFile(i)->Text(), "File" + std::to_string(i));
        EXPECT_EQ(MyMenu::mnuWeb(i)->Text(), "Web" + std::to_string(i));
        EXPECT_EQ(MyMenu::mnuHelp(i)->Text(), "Help" + std::to_string(i));
    }
    // -1 and 0 lie below the first item and 7 just past the last. 22 is a valid index for mnuChap,
    // so it also shows that one array's lookup does not reach into another's.
    for (const int index : {-1, 0, 7, 22}) {
        EXPECT_EQ(MyMenu::mnuFile(index), nullptr) << index;
        EXPECT_EQ(MyMenu::mnuWeb(index), nullptr) << index;
        EXPECT_EQ(MyMenu::mnuHelp(index), nullptr) << index;
    }
}

// Items looked up together are those the accessors find one by one: also for an index no item
// bears and for one that only an item deeper in the bar bears.
TEST_F(MenuBar, ItemsLookedUpTogetherAreThoseFoundOneByOne) {
    fw::MenuItem& bar = MyMenu::instance();
    auto deep = MyMenu::newChapterItem();
    // Read before the item is moved into the bar; afterwards deep no longer holds it.
    const int deepIndex = deep->Index();
    fw::MenuItem* deepItem = bar.find("mnuChap", 3)->Append(std::move(deep));
    struct Case {
        const char* name;
        int first, count;
        fw::MenuItem* (*one)(int);
    };
    // The ranges run past the items on purpose: mnuFile covers -1 to 7, mnuHelp 0 to 7, and
    // mnuChap ends one index after the deep item. Only mnuWeb, 1 to 6, fits exactly.
    for (const Case& c :
         {Case{"mnuFile", -1, 9, MyMenu::mnuFile}, Case{"mnuWeb", 1, 6, MyMenu::mnuWeb},
          Case{"mnuHelp", 0, 8, MyMenu::mnuHelp},
          Case{"mnuChap", 0, deepIndex + 2, MyMenu::mnuChap}}) {
        // Filled with &bar instead of null, so a slot that arrayItems leaves untouched for a
        // missing index shows up as a difference from the accessor's nullptr.
        std::vector<fw::MenuItem*> items(size_t(c.count), &bar);
        MyMenu::arrayItems(c.name, c.first, items);
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(items[size_t(k)], c.one(c.first + k)) << c.name << " " << c.first + k;
    }
    // Slots 0 to deepIndex, so back() is the deep item's own slot.
    std::vector<fw::MenuItem*> chapters(size_t(deepIndex + 1));
    MyMenu::arrayItems("mnuChap", 0, chapters);
    EXPECT_EQ(chapters.back(), deepItem);
    EXPECT_EQ(chapters[22]->Text(), "Chap22");
}

TEST_F(MenuBar, ChapterItemsAddedAtRunTimeLeadBackToThemselves) {
    fw::MenuItem& bar = MyMenu::instance();
    fw::MenuItem* chapter3 = bar.find("mnuChap", 3);
    std::vector<std::string> chosenTags;
    // Bound by name alone, so the handler also runs for the items appended below; the index tells
    // them apart.
    fw::bindMenuHandler("mnuChap", [&](fw::MenuItem& item) {
        // The book window looks the chosen item up again by name and index.
        chosenTags.push_back(MyMenu::instance().find("mnuChap", item.Index())->Tag());
        return false;
    });
    std::vector<fw::MenuItem*> added;
    for (const char* tag : {"31", "34", "38"}) {
        auto item = MyMenu::newChapterItem();
        EXPECT_EQ(item->Name(), "mnuChap");
        EXPECT_EQ(item->Text(), "Chap22");
        // The text is still "Chap22", so only an index above the built-in ones keeps the lookup by
        // name and index unambiguous.
        EXPECT_GT(item->Index(), 22);
        item->setTag(tag);
        added.push_back(chapter3->Append(std::move(item)));
    }
    // Were index 22 reused for an added item, the handler's lookup could find this item and record
    // "200" instead of "31".
    bar.find("mnuChap", 22)->setTag("200");
    for (fw::MenuItem* item : added)
        ASSERT_TRUE(fw::chooseMenuItem(item));
    EXPECT_EQ(chosenTags, (std::vector<std::string>{"31", "34", "38"}));
}

} // namespace
