/*
 * Builds menus in the one menu bar that fw::menuBar() hands out and checks how items are found,
 * chosen and shown. A command runs through chooseMenuItem or a driver script, may be answered by
 * the focused control, and otherwise goes to the item's own handler or the one bound to its name.
 * Handlers return true when they have dealt with the command. The bar, the bound handlers and the
 * application's hooks are shared state, so each test builds its own menus and relies on the
 * fixture to clear them.
 */
#include "FrameworkTest.h"

#include "framework/controls/Canvas.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/private/WindowImpl.h"
#include "framework/ui/Menu.h"

#include <QMenu>

namespace {

// File menu with an item array, a chapter menu whose items gain sub-items at run time.
void buildBar() {
    // The bar is itself a MenuItem, so menus and their items are appended in the same way.
    fw::MenuItem& bar = fw::menuBar();
    fw::MenuItem* file = bar.Append("FileMenu", "&File");
    // These indexes start at 1 while positions in the menu start at 0: the item with index 1 is at
    // position 0. In the chapter menu the two agree.
    for (int i = 1; i <= 3; ++i)
        file->Append("FileRecent", "Recent " + std::to_string(i), i);
    file->Append("FileQuit", "&Quit")->setRole(fw::MenuItem::Role::Quit);
    fw::MenuItem* chap = bar.Append("ChapMenu", "&Chapters");
    for (int i = 0; i < 3; ++i)
        chap->Append("Chap", "Chapter " + std::to_string(i), i);
}

using Menus = FrameworkTest;

TEST_F(Menus, LookUpByNameAndIndexAnywhereInTheBar) {
    buildBar();
    struct Case {
        std::string name;
        int index;
        std::string text; // "" = not found
    };
    // Names match in any case. Index -1 finds the first item of that name, here "Recent 1", as
    // well as an item appended without an index. An index that no item bears finds nothing.
    for (const Case& c : {Case{"filerecent", 2, "Recent 2"}, Case{"FileRecent", -1, "Recent 1"},
                          Case{"FileRecent", 9, ""}, Case{"CHAP", 0, "Chapter 0"},
                          Case{"FileQuit", -1, "&Quit"}, Case{"Nothing", -1, ""}}) {
        // The lookup gives null when nothing matches, which is turned into the empty text of the
        // table.
        fw::MenuItem* m = fw::menuBar().find(c.name, c.index);
        EXPECT_EQ(m ? m->Text() : "", c.text) << c.name << c.index;
    }
}

TEST_F(Menus, HandlersBindByNameAndRunTimeItemsLeadBackToThemselves) {
    buildBar();
    std::vector<std::string> chosen;
    // One handler serves all items named "Chap" and tells them apart by the item it is given.
    fw::bindMenuHandler("Chap", [&](fw::MenuItem& item) {
        chosen.push_back("chapter " + std::to_string(item.Index()));
        return true;
    });
    // Run-time sub-items all bear index 22 but each is its own item.
    fw::MenuItem* chap2 = fw::menuBar().find("Chap", 2);
    for (const char* title : {"Part A", "Part B"}) {
        fw::MenuItem* sub = chap2->Append("Chap", title, 22);
        // The sub-item's own handler runs in place of the one bound to "Chap", which would have
        // logged "chapter 22". The title is copied because the loop moves on before the handler is
        // called.
        sub->onAction = [&chosen, title](fw::MenuItem&) {
            chosen.push_back(title);
            return true;
        };
    }
    EXPECT_EQ(chap2->Count(), 2); // it became a submenu
    fw::chooseMenuItem(fw::menuBar().find("Chap", 1));
    // With equal names and indexes the sub-items can be told apart by position alone.
    fw::chooseMenuItem(chap2->Item(1));
    fw::chooseMenuItem(chap2->Item(0));
    EXPECT_EQ(chosen, (std::vector<std::string>{"chapter 1", "Part B", "Part A"}));
}

// A control's menu handlers answer while it holds the focus in the active window: before the
// item's own handler, which still runs when they leave the command.
TEST_F(Menus, TheFocusedControlAnswersTheCommandsItRegisteredFirst) {
    fw::MenuItem* edit = fw::menuBar().Append("EditMenu", "&Edit");
    edit->Append("EditCopy", "&Copy");
    edit->Append("EditPaste", "&Paste");
    edit->Append("EditCut", "Cu&t");
    std::vector<std::string> log;
    for (const char* name : {"EditCopy", "EditPaste", "EditCut"})
        fw::bindMenuHandler(name, [&log, name](fw::MenuItem&) {
            log.push_back(std::string("item ") + name);
            return true;
        });
    auto* w = fw::makeWindow<fw::Window>("Edits");
    auto* focused = w->add<fw::Canvas>("cnFocused");
    auto* other = w->add<fw::Canvas>("cnOther");
    for (fw::Canvas* c : {focused, other}) {
        // Both canvases may take the focus, so the unfocused one stays silent for want of focus
        // and not because it could never have it.
        c->setAcceptFocus(true);
        c->setBounds(0, 0, 10, 10);
    }
    // A handler that logs `what` and answers `handled`.
    const auto answer = [&log](const std::string& what, bool handled) {
        // The text and the answer are copied, as the parameters are gone by the time a handler
        // runs; the log is shared by reference.
        return [&log, what, handled] {
            log.push_back(what);
            return handled;
        };
    };
    focused->addMenuHandler("editcopy", answer("control copies", true));
    focused->addMenuHandler("EditPaste", answer("replaced handler pastes", true));
    other->addMenuHandler("EditCut", answer("unfocused control cuts", true));
    // Registered again: the new handler in the old place.
    focused->addMenuHandler("EDITPASTE", answer("control leaves paste", false));
    // Registering under "EDITPASTE" added no third entry and kept the first spelling and place.
    EXPECT_EQ(focused->menuHandlers(), (std::vector<std::string>{"editcopy", "EditPaste"}));
    // Control handlers count only in the active window, so the test stops here if the window does
    // not become active in time.
    ASSERT_TRUE(fw::pumpUntil([w] { return w->isActive(); }, 2000));
    focused->SetFocus();
    fw::doEvents(20);
    ASSERT_EQ(w->focusedControl(), focused);

    for (const char* name : {"EditCopy", "EditPaste", "EditCut"})
        EXPECT_TRUE(fw::chooseMenuItem(fw::menuBar().find(name)));
    // Copy is handled by the control, so its item handler stays silent. Paste is tried by the
    // control, which answers false, and goes on to the item. Cut is registered on the canvas
    // without the focus and goes straight to the item.
    EXPECT_EQ(log, (std::vector<std::string>{"control copies", "control leaves paste",
                                             "item EditPaste", "item EditCut"}));
    // Asked directly, a control answers from its own handlers whether or not it holds the focus.
    EXPECT_FALSE(focused->menuCommand("EditCut"));
    EXPECT_TRUE(other->menuCommand("EditCut"));
}

TEST_F(Menus, TheQuitItemQuitsThroughCancelCloseUnlessItsHandlerTakesIt) {
    struct Case {
        bool handlerTakes, vetoed, quits;
    };
    // The application quits when neither side objects. A true from onCancelClose is a veto, and a
    // true from the item's handler means that no quit is asked for.
    for (const Case& c :
         {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}}) {
        buildBar();
        fw::bindMenuHandler("FileQuit", [&](fw::MenuItem&) { return c.handlerTakes; });
        fw::app().onCancelClose = [&] { return c.vetoed; };
        fw::chooseMenuItem(fw::menuBar().find("FileQuit"));
        EXPECT_EQ(fw::app().quitRequested(), c.quits);
        // Called by hand so that the next row starts with an empty bar and no quit request. The
        // framework runs it once more after the test, so it must stand being called repeatedly.
        TearDown();
    }
}

TEST_F(Menus, HiddenOrDisabledItemsAreNotChosenAndRemovedOnesStayValid) {
    buildBar();
    int runs = 0;
    // Counts the call and returns true, as the count is then above 0.
    fw::bindMenuHandler("FileRecent", [&](fw::MenuItem&) { return ++runs > 0; });
    fw::MenuItem* recent = fw::menuBar().find("FileRecent", 1);
    recent->setEnabled(false);
    EXPECT_FALSE(fw::chooseMenuItem(recent));
    recent->setEnabled(true);
    // The item itself is still visible and enabled; a hidden menu above it is enough to refuse the
    // choice.
    fw::menuBar().find("FileMenu")->setVisible(false);
    EXPECT_FALSE(fw::chooseMenuItem(recent));
    fw::menuBar().find("FileMenu")->setVisible(true);
    // Removal goes by position, so 0 takes away the item with index 1. The pointer taken earlier
    // must stay usable although the bar no longer finds the item.
    fw::menuBar().find("FileMenu")->Remove(0);
    EXPECT_EQ(fw::menuBar().find("FileRecent", 1), nullptr);
    EXPECT_TRUE(fw::chooseMenuItem(recent)); // a handler holding it is safe
    EXPECT_EQ(runs, 1);
}

TEST_F(Menus, TheBookWindowShowsTheBarAndFollowsItsChanges) {
    buildBar();
    class Book : public fw::Window {
    public:
        Book() : fw::Window("Book") {}
        int enables = 0;
        void Layout() override { setHasMenuBar(true); }
        void EnableMenuItemsEvent() override {
            ++enables;
            // Switches one item off on each call, so the test can see that this ran after the
            // items were enabled.
            fw::menuBar().find("FileRecent", 3)->setEnabled(false);
        }
    };
    auto* w = fw::makeWindow<Book>();
    QMenuBar* bar = w->impl()->widget->menuBarWidget();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    // Appended when the window already shows its bar; the Qt menu bar catches up once the event
    // loop has run.
    fw::menuBar().Append("HelpMenu", "&Help")->Append("HelpAbout", "About");
    fw::doEvents();
    EXPECT_EQ(bar->actions().size(), 3);
    QMenu* file = bar->actions()[0]->menu();
    fw::menuBar().find("FileRecent", 3)->setEnabled(true);
    // Stands in for the user opening the menu. The count of 1 shows that neither making the window
    // nor changing the bar had called the event before.
    emit file->aboutToShow();
    EXPECT_EQ(w->enables, 1);
    // The code set had enabled this item, and the event run by the opening menu switched it off
    // again.
    EXPECT_FALSE(file->actions()[2]->isEnabled());
    EXPECT_TRUE(file->actions()[1]->isEnabled()); // AutoEnable items come back on
}

TEST_F(Menus, TheDriverChoosesMenuItemsAndDumpsTheBar) {
    buildBar();
    int chosen = -1;
    fw::bindMenuHandler("FileRecent", [&](fw::MenuItem& item) {
        chosen = item.Index();
        return true;
    });
    // The number in brackets is the item's index, not its position: position 3 in this menu is the
    // Quit item.
    const auto result = fw::TestDriver::runScript("menu FileRecent(3)");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(chosen, 3);
    const std::string json = fw::TestDriver::dumpJson();
    // Looks for one fragment, so other parts of the dump may change, but the spacing around the
    // colon must stay as it is.
    EXPECT_NE(json.find("\"caption\": \"Recent 3\""), std::string::npos);
}

} // namespace
