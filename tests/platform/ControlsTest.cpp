// Controls: the combo box fires for the user only, the integer edit reads non-numbers as 0,
// the slider fires only on real changes, fonts are substituted.
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "CaseName.h"
#include "TempDir.h"

#include <QFont>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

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

TEST_P(IntEditTest, ReadsTypedText) {
    IntEdit edit;
    edit.SetCheckMaxValue(true);
    edit.SetMaxValue(10);
    edit.setText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(edit.Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, IntEditTest,
                         ::testing::Values(IntCase{"42", 42}, IntCase{" 7 ", 7}, IntCase{"-3", -3}, IntCase{"+5", 5},
                                           IntCase{"", 0}, IntCase{"abc", 0}, IntCase{"12a", 0}, IntCase{"1.5", 0},
                                           IntCase{"99999999999", 0}),
                         [](const ::testing::TestParamInfo<IntCase>& info) {
                             return "Text" + CaseName(info.param.text);
                         });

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
