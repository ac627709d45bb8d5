// The language picker: its flags and width, the highlighted language, what a click or Esc
// stores and the result it closes with.
#include "StartFixture.h"

#include "shell/TfSetLanguage.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// These tests write the settings first, then make a picker and queue what is to be done to it
// before calling exec, which blocks until the picker closes. The queued step runs on the open
// window: it reads the layout or the yellow flags, then ends the picker with a click or Esc. What
// is left to check afterwards is the result of exec and the stored setting.
class LanguagePickerTest : public StartTest {
protected:
    // [Language versions] with `count` languages (the shipped two, then made-up ones).
    void OfferLanguages(int count) {
        // A count of 2 or less writes nothing. Entries of an earlier call are not removed, so
        // within one test the counts have to grow.
        for (int n = 3; n <= count; ++n) {
            const QString s = QString::number(n);
            WriteSetting("Language versions", ("L" + s).toLatin1().constData(), "Lang" + s);
            WriteSetting("Language versions", ("File" + s).toLatin1().constData(), "Lang" + s + ".txt");
            WriteSetting("Language versions", ("Image" + s).toLatin1().constData(), "Flag-" + s + ".jpg");
        }
    }
    // A missing panel also gives false, so false alone does not prove that the flag is there.
    static bool Yellow(TfSetLanguage& picker, int n) {
        auto* panel = picker.findChild<QLabel*>(QStringLiteral("pFlag%1").arg(n));
        return panel && panel->palette().color(QPalette::Window) == QColor(Qt::yellow);
    }
};

TEST_F(LanguagePickerTest, LaysOutOneFlagPerLanguageUpToNine) {
    for (const auto& [offered, shown] : {std::pair{3, 3}, std::pair{10, 9}}) {
        OfferLanguages(offered);
        TfSetLanguage picker;
        int width = 0;
        QList<int> lefts;
        ModalScript script;
        script.Then("TfSetLanguage", [&](QWidget* w) {
            auto& p = static_cast<TfSetLanguage&>(*w);
            width = p.width();
            // Goes one past the nine flags expected at most, so that a tenth panel would make the
            // count below fail.
            for (int n = 1; n <= 10; ++n)
                if (auto* panel = p.findChild<QLabel*>(QStringLiteral("pFlag%1").arg(n))) lefts << panel->x();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        picker.exec();
        EXPECT_EQ(picker.LanguageCount(), shown);
        // Three flags give 3 * 90 + 83 = 353, nine give 893.
        EXPECT_EQ(width, shown * 90 + 83);
        EXPECT_EQ(picker.height(), 110);
        ASSERT_EQ(lefts.size(), shown);
        EXPECT_EQ(lefts.mid(0, 3), (QList<int>{50, 140, 230}));
    }
}

struct PickCase {
    const char* name;
    const char* stored;
    int highlighted;  // 0: no flag yellow
    int click;        // flag clicked; 0 presses Esc
    // 1 when the click stores another language, 2 when it picks the stored one or Esc is pressed
    int result;
    const char* written;
};

class PickTest : public LanguagePickerTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, StoresADifferentChoiceAndClosesWithItsResult) {
    const PickCase& c = GetParam();
    OfferLanguages(3);
    WriteSetting("General", "Language", c.stored);
    TfSetLanguage picker;
    ModalScript script;
    script.Then("TfSetLanguage", [&](QWidget* w) {
        auto& p = static_cast<TfSetLanguage&>(*w);
        // Checked before the click closes the picker; with highlighted 0 no n matches, so all
        // three must not be yellow.
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(Yellow(p, n), n == c.highlighted) << "flag " << n;
        if (c.click == 0)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(p.findChild<QLabel*>(QStringLiteral("iFlag%1").arg(c.click)), Qt::LeftButton);
    });
    EXPECT_EQ(picker.exec(), c.result);
    EXPECT_EQ(ReadSetting("General", "Language"), c.written);
}

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Choices, PickTest,
    ::testing::Values(PickCase{"OtherLanguage", "2", 2, 1, 1, "1"},
                      PickCase{"SameLanguageStoresNothing", "2", 2, 2, 2, "2"},
                      PickCase{"FirstChoice", "", 0, 2, 1, "2"},
                      PickCase{"ZeroCountsAsNone", "0", 0, 1, 1, "1"},
                      PickCase{"LanguageNotOffered", "7", 0, 3, 1, "3"},
                      PickCase{"EscapeStoresNothing", "", 0, 0, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
