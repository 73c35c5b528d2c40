// A control's text fits its box at the font it is drawn with: where it does not at the size
// asked for, the layer draws it at the largest size that fits (never below the smallest readable
// size), and the control and the dump tell how it fits.
#include "FrameworkTest.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/driver/TestDriver.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace {

class Form : public fw::Window {
public:
    Form() : fw::Window("Form") {}
    void Layout() override { setBounds(20, 20, 500, 400); }
};

using TextFit = FrameworkTest;

// The pixel size a control's widget draws with.
int drawnSize(const fw::Control& c) {
    return QFontInfo(c.widget()->font()).pixelSize();
}

// How wide a text is in the program's font at a pixel size.
int widthAt(const std::string& text, int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return QFontMetrics(font).size(0, QString::fromStdString(text)).width();
}

TEST_F(TextFit, ATextThatDoesNotFitIsDrawnAtTheLargestSizeThatDoes) {
    auto* w = fw::makeWindow<Form>();
    const std::string caption = "Minutes Remaining:";
    auto* label = w->add<fw::Label>("stTimeLeft");
    label->setTextSize(14);
    label->setText(caption);
    // Room for it at 14 pixels, then only for a smaller size, then for none down to 9.
    const int whole = widthAt(caption, 14);
    label->setBounds(10, 10, whole + 2, 20);
    EXPECT_EQ(drawnSize(*label), 14);
    ASSERT_TRUE(label->textFit());
    EXPECT_TRUE(label->textFit()->fits());
    EXPECT_EQ(label->textFit()->size, 14);

    label->setWidth(whole - 6);
    const int smaller = drawnSize(*label);
    EXPECT_LT(smaller, 14);
    EXPECT_GE(smaller, fw::Control::kSmallestTextSize);
    EXPECT_LE(widthAt(caption, smaller), whole - 6);
    EXPECT_GT(widthAt(caption, smaller + 1), whole - 6) << "not the largest size that fits";
    EXPECT_EQ(label->TextSize(), 14) << "the size asked for stays the control's";
    const fw::Control::TextFit fit = *label->textFit();
    EXPECT_TRUE(fit.fits());
    EXPECT_EQ(fit.size, smaller);
    EXPECT_EQ(fit.givenSize, 14);
    EXPECT_EQ(fit.text, caption);
    EXPECT_EQ(fit.roomWidth, whole - 6);

    label->setWidth(widthAt(caption, 9) - 10);
    EXPECT_EQ(drawnSize(*label), fw::Control::kSmallestTextSize);
    EXPECT_FALSE(label->textFit()->fits()) << "cut even at the smallest size";

    // A wider box, or a shorter text, gives the size asked for back.
    label->setWidth(whole + 2);
    EXPECT_EQ(drawnSize(*label), 14);
    label->setWidth(whole - 6);
    label->setText("30");
    EXPECT_EQ(drawnSize(*label), 14);
}

TEST_F(TextFit, EachKindMeasuresTheTextItShows) {
    auto* w = fw::makeWindow<Form>();
    const std::string caption = "Not &Sure";
    // The "&" of a caption marks its mnemonic and takes no room; blanks at the end show nothing.
    const int shown = widthAt("Not Sure", 12);
    auto* button = w->add<fw::PushButton>("pbNotSure");
    auto* check = w->add<fw::CheckBox>("cbNotSure");
    auto* radio = w->add<fw::RadioButton>("rbNotSure");
    auto* group = w->add<fw::GroupBox>("gbNotSure");
    auto* label = w->add<fw::Label>("stNotSure");
    for (fw::Control* c : std::initializer_list<fw::Control*>{button, check, radio, group}) {
        c->setText(caption);
        c->setBounds(10, 10, 400, 40);
        ASSERT_TRUE(c->textFit()) << c->kind();
        EXPECT_EQ(c->textFit()->textWidth, shown) << c->kind();
        EXPECT_TRUE(c->textFit()->fits()) << c->kind();
        if (c != group) {
            EXPECT_LT(c->textFit()->roomWidth, 400) << c->kind() << ": frame or box take room";
        }
    }
    label->setText("Not Sure   ");
    label->setBounds(10, 10, shown, 20);
    EXPECT_EQ(label->textFit()->textWidth, shown);
    EXPECT_EQ(drawnSize(*label), 12);

    // A radio button's box leaves its caption less room than its width.
    const int box = 400 - radio->textFit()->roomWidth;
    radio->setBounds(10, 10, box + shown - 4, 20);
    EXPECT_LT(drawnSize(*radio), 12);
    EXPECT_TRUE(radio->textFit()->fits());

    // A canvas shows no text of its own.
    EXPECT_FALSE(w->add<fw::Canvas>("cnBack")->textFit());
}

TEST_F(TextFit, AMultilineLabelWrapsAtWordsAndShrinksUntilItsLinesFit) {
    auto* w = fw::makeWindow<Form>();
    auto* label = w->add<fw::Label>("stInfo");
    label->setMultiline(true);
    const std::string text = "The backup process leaves your original file in its current "
                             "location and makes a copy of it in the location that you select.";
    label->setText(text);
    label->setBounds(10, 10, 240, 200);
    const fw::Control::TextFit roomy = *label->textFit();
    EXPECT_TRUE(roomy.fits());
    EXPECT_EQ(roomy.size, 12);
    EXPECT_LE(roomy.textWidth, 240) << "wrapped within the box";
    EXPECT_GT(roomy.textHeight, QFontMetrics(label->widget()->font()).height()) << "one line";

    // Three lines' height: the last line would be lost at 12 pixels.
    label->setHeight(roomy.textHeight - 8);
    const fw::Control::TextFit tight = *label->textFit();
    EXPECT_TRUE(tight.fits());
    EXPECT_LT(tight.size, 12);
    EXPECT_LE(tight.textHeight, roomy.textHeight - 8);

    // A word wider than the box does not fit, whatever the height.
    label->setText("Supercalifragilisticexpialidocious");
    label->setBounds(10, 10, 60, 200);
    EXPECT_FALSE(label->textFit()->fits());
}

TEST_F(TextFit, FieldsNeedALinesHeightAndListsTellTheirHeadings) {
    auto* w = fw::makeWindow<Form>();
    // A field's text scrolls: a long one fits; a field lower than a line draws a smaller font.
    auto* field = w->add<fw::TextField>("efLink");
    field->setBounds(10, 10, 60, 22);
    field->setText("a text far longer than the field is wide, which scrolls");
    ASSERT_TRUE(field->textFit());
    EXPECT_TRUE(field->textFit()->scrolls);
    EXPECT_GT(field->textFit()->textWidth, 60);
    EXPECT_TRUE(field->textFit()->fits());
    EXPECT_EQ(drawnSize(*field), 12);
    field->setHeight(14);
    EXPECT_LT(drawnSize(*field), 12);
    EXPECT_TRUE(field->textFit()->fits());
    auto* area = w->add<fw::TextArea>("efMessage");
    area->setBounds(10, 40, 200, 100);
    EXPECT_TRUE(area->textFit()->fits());

    // A list's heading cut by its column is told, and the list keeps its size.
    auto* list = w->add<fw::ListBox>("lbChapters", -1, 3);
    list->setBounds(10, 150, 300, 100);
    list->setHasHeading(true);
    list->setHeading(0, "Chapter#");
    list->setHeading(1, "Enabled");
    list->setHeading(2, "Title");
    list->setColumnWidths("150,30,100");
    w->Show();
    const fw::Control::TextFit heading = *list->textFit();
    EXPECT_FALSE(heading.fits());
    EXPECT_EQ(heading.text, "Enabled");
    EXPECT_EQ(drawnSize(*list), 12);
    list->setColumnWidths("100,80,100");
    EXPECT_TRUE(list->textFit()->fits());

    // A pop-up menu fits the row chosen.
    auto* popup = w->add<fw::PopupMenu>("pmKind");
    popup->setBounds(10, 260, 90, 22);
    popup->AddRow("Web");
    popup->AddRow("In-place Media Trigger, a long choice");
    popup->setListIndex(0);
    EXPECT_EQ(drawnSize(*popup), 12);
    popup->setListIndex(1);
    EXPECT_LT(drawnSize(*popup), 12);
    EXPECT_EQ(popup->textFit()->text, "In-place Media Trigger, a long choice");
}

TEST_F(TextFit, AResizeThroughItsLocksFitsTheTextAgain) {
    auto* w = fw::makeWindow<Form>();
    auto* label = w->add<fw::Label>("stStatus");
    const std::string text = "Every text shows whole";
    label->setText(text);
    label->setBounds(10, 10, widthAt(text, 12) + 10, 20);
    label->setLocks(true, true, true, false);
    w->setWidth(w->Width() - 30);
    EXPECT_LT(drawnSize(*label), 12);
    w->setWidth(w->Width() + 30);
    EXPECT_EQ(drawnSize(*label), 12);
}

TEST_F(TextFit, TheDumpTellsEachFitAndListsTheTextsCutOnScreen) {
    auto* w = fw::makeWindow<Form>();
    auto* fits = w->add<fw::Label>("stFits");
    fits->setText("Whole");
    fits->setBounds(10, 10, 200, 20);
    auto* cut = w->add<fw::Label>("stCut");
    cut->setText("This text is cut even at the smallest size");
    cut->setBounds(10, 40, 30, 20);
    auto* hidden = w->add<fw::Label>("stHidden");
    hidden->setText("This text is cut as well, but hidden");
    hidden->setBounds(10, 70, 30, 20);
    hidden->setVisible(false);
    auto* parked = w->add<fw::Label>("stParked");
    parked->setText("This text is cut as well, but outside the window");
    parked->setBounds(10, -500, 30, 20);
    w->add<fw::Canvas>("cnBack")->setBounds(0, 0, 10, 10);
    w->Show();

    const QJsonObject dump =
        QJsonDocument::fromJson(QByteArray::fromStdString(fw::TestDriver::dumpJson())).object();
    const auto control = [&](const QString& name) {
        for (const auto c : dump["windows"].toArray()[0].toObject()["controls"].toArray())
            if (c.toObject()["name"].toString() == name)
                return c.toObject();
        return QJsonObject{};
    };
    EXPECT_TRUE(control("stFits")["text_fits"].toBool());
    EXPECT_EQ(control("stFits")["text_size"].toInt(), 12);
    EXPECT_EQ(control("stFits")["text_room_width"].toInt(), 200);
    EXPECT_FALSE(control("stCut")["text_fits"].toBool());
    EXPECT_EQ(control("stCut")["text_size"].toInt(), fw::Control::kSmallestTextSize);
    EXPECT_EQ(control("stCut")["text_given_size"].toInt(), 12);
    EXPECT_GT(control("stCut")["text_width"].toInt(), 30);
    EXPECT_TRUE(control("cnBack")["text_fits"].isNull());

    const QJsonArray cutTexts = dump["cut_texts"].toArray();
    ASSERT_EQ(cutTexts.size(), 1) << QJsonDocument(cutTexts).toJson().toStdString();
    const QJsonObject entry = cutTexts[0].toObject();
    EXPECT_EQ(entry["window"].toString(), "Form");
    EXPECT_EQ(entry["control"].toString(), "stCut");
    EXPECT_EQ(entry["index"].toInt(), -1);
    EXPECT_EQ(entry["text"].toString(), "This text is cut even at the smallest size");
    EXPECT_EQ(entry["room_width"].toInt(), 30);
}

} // namespace
