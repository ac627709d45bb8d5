// Controls: the combo box fires for the user only, the integer edit reads non-numbers as 0 and
// holds an amount to its maximum as it enters, the slider fires only on real changes, jumps to a
// press, follows the mouse and draws its pictures, fonts are substituted.
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "CaseName.h"
#include "TempDir.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <utility>
#include <vector>

using namespace plat;

namespace {

TEST(ComboBox, ChangeHandlerFiresForTheUserOnlyUnlessAsked) {
    ComboBox combo;
    combo.addItems({"Low", "Middle", "High"});
    QSignalSpy changed(&combo, &ComboBox::Changed);
    combo.SetItemIndex(2);
    combo.setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 0);
    combo.SetItemIndex(0, true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 0);
    combo.show();
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(combo.ItemIndex(), 1);
}

struct IntCase {
    const char* text;
    int value;
};

class IntEditTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntEditTest, ReadsItsText) {
    IntEdit edit;
    edit.setText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(edit.Value(), GetParam().value);
}

// Letters and nothing read as 0; a number too long for an int reads as the end of the range it
// passed, never as 0, so that a window's checks see how large or how negative it was.
INSTANTIATE_TEST_SUITE_P(Texts, IntEditTest,
                         ::testing::Values(IntCase{"42", 42}, IntCase{" 7 ", 7}, IntCase{"-3", -3}, IntCase{"+5", 5},
                                           IntCase{"", 0}, IntCase{"-", 0}, IntCase{"abc", 0}, IntCase{"12a", 0},
                                           IntCase{"1.5", 0}, IntCase{"2147483647", INT_MAX},
                                           IntCase{"99999999999", INT_MAX},
                                           IntCase{"-99999999999999999999", INT_MIN}),
                         [](const ::testing::TestParamInfo<IntCase>& info) {
                             return "Text" + CaseName(info.param.text);
                         });

// With its maximum switched on, the field holds an amount above it to it as it enters, typed key
// by key, pasted whole or set; a negative amount, letters and nothing stay as they are.
TEST(IntEdit, AnAmountAboveTheMaximumIsHeldToItAsItEnters) {
    IntEdit edit;
    edit.SetMaxValue(683);
    edit.SetCheckMaxValue(true);
    edit.show();
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    const auto typed = [&](const QString& text) {
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        return edit.text();
    };
    const auto pasted = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        return edit.text();
    };
    EXPECT_EQ(typed(QStringLiteral("684")), QStringLiteral("683"));
    EXPECT_EQ(typed(QStringLiteral("500")), QStringLiteral("500"));
    EXPECT_EQ(pasted(QStringLiteral("99999999999999999999")), QStringLiteral("683"));
    EXPECT_EQ(pasted(QStringLiteral("684")), QStringLiteral("683"));
    // No text that passed the maximum was ever shown or announced.
    for (const QList<QVariant>& args : changed) {
        IntEdit reader;
        reader.setText(args.at(0).toString());
        EXPECT_LE(reader.Value(), 683);
    }
    EXPECT_EQ(typed(QStringLiteral("-5")), QStringLiteral("-5"));
    EXPECT_EQ(pasted(QStringLiteral("-99999999999999999999")), QStringLiteral("-99999999999999999999"));
    EXPECT_EQ(edit.Value(), INT_MIN);
    EXPECT_EQ(typed(QStringLiteral("abc")), QStringLiteral("abc"));
    edit.setText(QStringLiteral("700"));
    EXPECT_EQ(edit.Value(), 683);
    // Without the maximum nothing is held.
    edit.SetCheckMaxValue(false);
    EXPECT_EQ(pasted(QStringLiteral("99999999999")), QStringLiteral("99999999999"));
}

TEST(IntEdit, ProgramValuesAreClampedOnlyWhenLimitsAreOn) {
    IntEdit edit;
    edit.SetMinValue(0);
    edit.SetMaxValue(100);
    edit.SetValue(500);
    EXPECT_EQ(edit.Value(), 500);
    edit.SetCheckMaxValue(true);
    edit.SetCheckMinValue(true);
    edit.SetValue(500);
    EXPECT_EQ(edit.Value(), 100);
    edit.SetValue(-4);
    EXPECT_EQ(edit.Value(), 0);
}

TEST(Slider, FiresOnlyOnARealChangeAndClamps) {
    Slider slider;
    slider.setRange(1, 5);
    slider.SetPosition(1);
    QSignalSpy changed(&slider, &Slider::Changed);
    slider.SetPosition(1);
    EXPECT_EQ(changed.count(), 0);
    slider.SetPosition(3);
    EXPECT_EQ(changed.count(), 1);
    slider.SetPosition(9);
    EXPECT_EQ(slider.Position(), 5);
    EXPECT_EQ(changed.count(), 2);
}

// A slider 210 pixels wide: its thumb's centre runs over 200 pixels, 2 pixels a step of 0..100.
struct SliderOnScreen {
    explicit SliderOnScreen(bool jumps) {
        slider.setRange(0, 100);
        slider.setPageStep(10);
        slider.setGeometry(0, 0, 210, 24);
        slider.SetJumpsToPress(jumps);
        QPixmap ruler(200, 6);
        ruler.fill(Qt::red);
        QPixmap thumb(10, 20);
        thumb.fill(Qt::blue);
        slider.SetPictures(ruler, thumb);
        slider.show();
    }
    void Press(int x) { QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, 12)); }
    void Move(int x) { QTest::mouseMove(&slider, QPoint(x, 12)); }
    void Release(int x) { QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, 12)); }
    Slider slider;
};

TEST(Slider, APressJumpsAndTheThumbFollowsTheMouseUntilReleased) {
    SliderOnScreen s(true);
    QSignalSpy changed(&s.slider, &Slider::Changed);
    s.Press(105);
    EXPECT_EQ(s.slider.value(), 50);
    EXPECT_EQ(s.slider.ThumbCentre(), 105);
    s.Move(145);
    EXPECT_EQ(s.slider.value(), 70);
    s.Move(147);
    EXPECT_EQ(s.slider.value(), 71);
    s.Move(400);
    EXPECT_EQ(s.slider.value(), 100) << "beyond the end the thumb stays at the end";
    s.Move(-40);
    EXPECT_EQ(s.slider.value(), 0);
    s.Move(25);
    s.Release(25);
    EXPECT_EQ(s.slider.value(), 10);
    EXPECT_EQ(changed.count(), 6);
    s.Move(150);
    EXPECT_EQ(s.slider.value(), 10) << "released, the thumb stays";
    EXPECT_EQ(changed.count(), 6);
}

// The jump's rule: round((x - 5) * (max - min) / (width - 10) + min), halves to the even value, and
// nothing within 5 pixels of either end unless the thumb stands there.
TEST(Slider, TheJumpsPlaceAndItsMargins) {
    SliderOnScreen s(true);
    s.slider.setValue(40);
    for (const auto& [x, expected] : std::vector<std::pair<int, int>>{
             {5, 0}, {6, 0}, {7, 1}, {8, 2}, {204, 100}, {203, 99}, {2, 40}, {205, 40}, {209, 40}}) {
        s.slider.setValue(40);
        s.Press(x);
        s.Release(x);
        EXPECT_EQ(s.slider.value(), expected) << x;
    }
    // The thumb at an end is carried from the margin too.
    s.slider.setValue(0);
    s.Press(2);
    s.Move(40);
    s.Release(40);
    EXPECT_EQ(s.slider.value(), 19);
    // A range of 150,000,000 is computed without overflow.
    s.slider.setRange(50000000, 200000000);
    s.Press(105);
    s.Release(105);
    EXPECT_EQ(s.slider.value(), 125000000);
}

// A slider that does not jump moves by a page toward a press beside the thumb, and the thumb
// pressed where it was grabbed follows the mouse.
TEST(Slider, WithoutTheJumpThePressedThumbIsCarried) {
    SliderOnScreen s(false);
    s.slider.setValue(50);
    s.Press(150);
    s.Release(150);
    EXPECT_EQ(s.slider.value(), 60);
    s.Press(20);
    s.Release(20);
    EXPECT_EQ(s.slider.value(), 50);
    // Grabbed 3 pixels right of its centre, the thumb keeps that grip.
    s.Press(108);
    EXPECT_EQ(s.slider.value(), 50);
    s.Move(128);
    EXPECT_EQ(s.slider.value(), 60);
    s.Release(128);
    s.Move(180);
    EXPECT_EQ(s.slider.value(), 60);
}

TEST(Slider, DrawsItsRulerAndThumbFromItsPictures) {
    SliderOnScreen s(true);
    s.slider.setValue(100);
    const QImage shot = s.slider.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 12), QColor(Qt::red)) << "the ruler, stretched along the slider";
    EXPECT_EQ(shot.pixelColor(1, 12), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(205, 12), QColor(Qt::blue)) << "the thumb at the maximum";
    EXPECT_EQ(shot.pixelColor(200, 3), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(100, 3), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(100, 3), QColor(Qt::blue));
    s.slider.setEnabled(false);
    EXPECT_NE(s.slider.grab().toImage().pixelColor(205, 12), QColor(Qt::blue)) << "a slider that cannot move is dimmed";
}

TEST(PopupMenu, BelongsToItsControl) {
    QWidget control;
    QMenu menu;
    EXPECT_EQ(PopupMenuOf(&control), nullptr);
    SetPopupMenu(&control, &menu);
    EXPECT_EQ(PopupMenuOf(&control), &menu);
}

TEST(Fonts, ScreenAndHandwritingFacesAreSubstituted) {
    InstallFontSubstitutions();
    // Qt keeps substitutes in lower case; family names compare without case.
    EXPECT_EQ(QFont::substitute(QStringLiteral("Calibri")).toLower(), QStringLiteral("carlito"));
    EXPECT_EQ(QFont::substitute(QStringLiteral("Bradley Hand ITC")).toLower(), QStringLiteral("dancing script"));
}

TEST(Fonts, FontFilesInAddAreLoadedAndMissingOnesSkipped) {
    const std::string system = "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf";
    if (!std::filesystem::exists(system)) GTEST_SKIP() << "Carlito is not installed";
    TempDir dir;
    std::filesystem::create_directories(dir.File("Add"));
    std::filesystem::copy_file(system, dir.File("Add/CALIBRI.TTF"));
    dir.Write("Add/CALIBRIB.TTF", "not a font");
    SetProgramDir(dir.Path());
    EXPECT_EQ(LoadFontFilesFromAdd(), 1);
}

}  // namespace
