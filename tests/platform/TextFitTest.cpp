// The legibility checks themselves: a text one pixel too wide or a line too many is found, a text
// that fits is not, and a faint colour is told apart from a clear one.
#include "TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using testsupport::ClippedTexts;
using testsupport::FaintTexts;

namespace {

constexpr const char* kText = "Industrieller Aufschwung";

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 400);
        window.setAutoFillBackground(true);
    }
    // The width of kText in a control's font.
    int Width(const QWidget* w) const { return QFontMetrics(w->font()).horizontalAdvance(kText); }

    QWidget window;
};

TEST_F(TextFitTest, ALabelOrButtonTooNarrowForItsTextIsFoundAndOneWideEnoughIsNot) {
    auto* label = new QLabel(kText, &window);
    label->setObjectName("lTitle");
    label->setGeometry(0, 0, Width(label) + 2, 24);
    auto* button = new QPushButton(kText, &window);
    button->setObjectName("bScenario1");
    button->setGeometry(0, 40, Width(button) + 40, 30);
    window.show();
    EXPECT_EQ(ClippedTexts(&window), QStringList{});

    label->resize(Width(label) - 6, 24);
    button->resize(Width(button) - 6, 30);
    const QStringList found = ClippedTexts(&window);
    ASSERT_EQ(found.size(), 2) << found.join('\n').toStdString();
    EXPECT_TRUE(found[0].startsWith("lTitle \"Industrieller Aufschwung\"")) << found[0].toStdString();
    EXPECT_TRUE(found[1].startsWith("bScenario1")) << found[1].toStdString();

    // A hidden control is not what the player sees.
    label->hide();
    button->hide();
    EXPECT_EQ(ClippedTexts(&window), QStringList{});
}

TEST_F(TextFitTest, AWrappingLabelNeedsTheHeightOfItsLinesAndRoomForItsLongestWord) {
    auto* label = new QLabel(QStringLiteral("Die Ölkrisen der Siebzigerjahre haben gezeigt, wie verwundbar "
                                            "Industriewirtschaften durch Brennstoffmangel sind."),
                             &window);
    label->setWordWrap(true);
    const int line = QFontMetrics(label->font()).height();
    label->setGeometry(0, 0, 260, 4 * line);
    window.show();
    EXPECT_EQ(ClippedTexts(&window), QStringList{});
    label->resize(260, line);  // one line's room for three lines of text
    EXPECT_EQ(ClippedTexts(&window).size(), 1);
    label->setText(QStringLiteral("Brennstoffmangelwirtschaftsindustrie"));
    label->resize(60, 10 * line);  // tall enough, but the one word is wider than a line
    EXPECT_EQ(ClippedTexts(&window).size(), 1);
}

TEST_F(TextFitTest, EveryItemOfAComboBoxAndTheTextBesideACheckBoxMustFit) {
    auto* combo = new QComboBox(&window);
    combo->setObjectName("cbRegion");
    combo->addItems({"China", "Naher Osten & andere Rohstoffländer"});
    combo->setGeometry(0, 0, 150, 26);
    auto* check = new QCheckBox(kText, &window);
    check->setObjectName("chbIsTerrorism");
    check->setGeometry(0, 40, Width(check) + 40, 24);
    window.show();
    const QStringList found = ClippedTexts(&window);
    ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();  // the long item, although China is shown
    EXPECT_TRUE(found[0].startsWith("cbRegion \"Naher Osten")) << found[0].toStdString();

    combo->resize(400, 26);
    check->resize(Width(check), 24);  // the box itself takes room from the text
    const QStringList now = ClippedTexts(&window);
    ASSERT_EQ(now.size(), 1) << now.join('\n').toStdString();
    EXPECT_TRUE(now[0].startsWith("chbIsTerrorism")) << now[0].toStdString();
}

TEST_F(TextFitTest, FaintTextsAreToldApartFromClearOnes) {
    EXPECT_NEAR(testsupport::ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(testsupport::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);

    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 300, 100);
    panel->setAutoFillBackground(true);
    QPalette ground = panel->palette();
    ground.setColor(QPalette::Window, QColor(0x24, 0x36, 0x40));
    panel->setPalette(ground);
    auto* title = new QLabel(QStringLiteral("Hanna 1900"), panel);
    title->setObjectName("lA1");
    title->setGeometry(4, 4, 200, 24);
    QPalette faint = title->palette();
    faint.setColor(QPalette::WindowText, QColor(0x3A, 0x52, 0x5E));
    title->setPalette(faint);
    window.show();
    const QStringList found = FaintTexts(&window);
    ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
    EXPECT_TRUE(found[0].startsWith("lA1 \"Hanna 1900\"")) << found[0].toStdString();

    faint.setColor(QPalette::WindowText, QColor(0xEE, 0xF2, 0xEC));
    title->setPalette(faint);
    EXPECT_EQ(FaintTexts(&window), QStringList{});
}

}  // namespace
