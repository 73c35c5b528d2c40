#include "authoring/HotList.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/HotListWindow.h"
#include "book/OverlayPlacement.h"
#include "framework/Implicit.h"
#include "framework/Strings.h"
#include "framework/TestDriver.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"

namespace authoring {

namespace {

void registerListState() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    fw::registerState("HotList.curHotRow", [] {
        const HotList* list = hotListIfOpen();
        return list ? fw::Value(std::int64_t{list->curHotRow}) : fw::Value();
    });
}

} // namespace

HotList::HotList() : fw::Window("HotList", fw::Frame::Document) {
    registerListState();
}

HotList::~HotList() = default;

void HotList::Layout() {
    setTitle("RuzOzeve");
    setBounds(0, 0, 363, 640);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    setCloseBox(false);
    setMinimizeBox(false);
    // The authoring switch moves it beside the book window before showing it.
    setPlacement(fw::Placement::Default);
    setBackColor(fw::Color::rgb(255, 255, 255));
    setVisible(false);
}

void HotList::CreateControls() {
    auto* strip = add<fw::Canvas>("Canvas1");
    strip->setBounds(0, 0, 362, 72);
    auto* caption = add<fw::Label>("stVSizing1");
    caption->setParent(strip);
    caption->setBounds(8, 7, 127, 17);
    caption->setTextSize(11);
    caption->setText("RuzOzeve on this page:");
    auto* redraw = add<fw::BevelButton>("bbRedraw");
    redraw->setParent(strip);
    redraw->setBounds(147, 6, 37, 20);
    redraw->setText("&Redraw");
    redraw->setVisible(false);
    redraw->setEnabled(false);
    redraw->onAction = [this] { bbRedraw_Action(); };

    auto* list = add<fw::ListBox>("lbHot", -1, kShownColumns);
    list->setBounds(0, 84, 362, 197);
    list->setTextSize(11);
    list->setHasHeading(true);
    list->onCellClick = [this](int row, int column, int, int) {
        return lbHot_CellClick(row, column);
    };
    list->onSortColumn = [](int) { return true; }; // the rows keep the records' order
}

void HotList::OpenEvent() {
    setHeight(ModGlobal::UseTPFConfig ? 600 : 261);
    fw::ListBox* list = lbHot();
    static constexpr const char* kHeadings[kShownColumns] = {"#",     "Type",   "Left", "Top",
                                                             "Width", "Height", "Link"};
    for (int column = 0; column < kShownColumns; ++column)
        list->setHeading(column, kHeadings[column]);
    list->setColumnWidths("5%,11%,11%,11%,12%,12%");
}

fw::ListBox* HotList::lbHot() const {
    return controlIf<fw::ListBox>("lbHot");
}

fw::BevelButton* HotList::bbRedraw() const {
    return controlIf<fw::BevelButton>("bbRedraw");
}

void HotList::attachPage(AuthoringPage& page) {
    page_ = &page;
    pageWindow_ = fw::Window::handle(&page.window());
}

AuthoringPage* HotList::page() const {
    return pageWindow_.expired() ? nullptr : page_;
}

bool HotList::lbHot_CellClick(int row, int) {
    AuthoringPage* p = page();
    if (p)
        StopRedrawHotSpot(*p);
    curHotRow = row + 1;
    setTitle("curHotRow = " + fw::Str(curHotRow));
    if (fw::BevelButton* redraw = bbRedraw())
        redraw->setEnabled(true);
    ModGlobal::CurHotSpot = row;
    if (p) {
        ShowAnswersInTextBoxes();
        p->ARefreshAllRectangles();
    }
    return false;
}

void HotList::bbRedraw_Action() {
    if (curHotRow > 0)
        requestRedraw(curHotRow - 1);
}

void HotList::requestRedraw(int row) {
    const fw::ListBox* list = lbHot();
    if (!list || row < 0 || row >= list->ListCount())
        return;
    const auto cell = [list, row](int column) {
        return book::wholePixels(fw::Val(list->Cell(row, column)));
    };
    ModGlobal::HotSpotMovingNumber = row;
    ModGlobal::pleft = cell(2);
    ModGlobal::ptop = cell(3);
    ModGlobal::pwidth = cell(4);
    ModGlobal::pheight = cell(5);
    ModGlobal::ReDrawingHotSpotRow = row;
    if (AuthoringPage* p = page())
        p->window().setMouseCursor(fw::Cursor::TxpArrow);
}

void HotList::ShowAnswersInTextBoxes() {
    AuthoringPage* p = page();
    const fw::ListBox* list = lbHot();
    if (!p || !list)
        return;
    for (int i = 0; i < book::kAnswerFields; ++i) {
        for (const book::AnswerGroup group :
             {book::AnswerGroup::A, book::AnswerGroup::B, book::AnswerGroup::C}) {
            if (EditFieldTag* field = answerField(*p, group, i))
                field->setVisible(false);
        }
    }
    const fw::Canvas* canvas = p->Page();
    const book::OverlayOrigin origin{ModGlobal::fixRes, p->pageLeftOffset(), p->pageTopOffset(),
                                     ModGlobal::HotSpotTopAdjustment,
                                     canvas ? canvas->Top() - ModGlobal::PageTopAdjustment : 0};
    int counters[3] = {-1, -1, -1};
    for (int row = 0; row < list->ListCount(); ++row) {
        const auto group = book::answerGroupOf(list->Cell(row, 1));
        if (!group)
            continue;
        const int n = ++counters[static_cast<int>(*group)];
        EditFieldTag* field = n < book::kAnswerFields ? answerField(*p, *group, n) : nullptr;
        if (!field)
            continue;
        const book::RecordRect rect{fw::Val(list->Cell(row, 2)), fw::Val(list->Cell(row, 3)),
                                    fw::Val(list->Cell(row, 4)), fw::Val(list->Cell(row, 5))};
        field->setText(list->Cell(row, 6));
        const fw::Rect place = book::answerFieldPlace(rect, origin);
        field->setBounds(place.left, place.top, place.width, place.height);
        field->setVisible(true);
    }
}

HotList& hotList(AuthoringPage& page) {
    HotList& list = fw::Implicit<HotList>::get();
    list.attachPage(page);
    return list;
}

HotList* hotListIfOpen() {
    return fw::Implicit<HotList>::ifOpen();
}

std::string hotListTitleFor(const std::string& pageFileName) {
    return ModGlobal::UseTPFConfig && ModGlobal::VVHotLinkFlag ? "RuzOzeve" : pageFileName;
}

} // namespace authoring
