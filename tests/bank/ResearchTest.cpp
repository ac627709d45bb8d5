// Research: what the dialog offers, an investment with its spill-over and messages, bans,
// the tree, the descriptions, and the progress message.
#include "BankFixture.h"

#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "turn/FigureControls.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TurnDialogs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <tuple>
#include <vector>

namespace {

class ResearchTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog = std::make_unique<TfResearch>(*game);
        dialog->SetScreenRefresh([this](vd::RefreshMode mode) { refreshes.push_back(mode); });
        dialog->SetResearchMessage([this](int area, int level, bool up) { messages.emplace_back(area, level, up); });
    }
    void TearDown() override {
        turn::RegisteredTurnDialogs() = {};
        dialog.reset();
        DialogTest::TearDown();
    }
    void Open(int area) {
        dialog->PrepareResearch(area);
        dialog->show();
    }
    void Invest(int area, int amount) {
        dialog->eResearchPts[area]->setText(QString::number(amount));
        dialog->bTechResearch[area]->click();
    }
    void FundsTo(double funds) { game->AddPointsSpent(8, game->FreeBudget(p, y) - funds); }
    // Raises an area's level without paying, as research of earlier turns would have.
    void RaiseTo(int area, int level) {
        while (game->GetResearchLevel(p, y, area) < level) game->InvestInResearch(area, game->PointsToNextLevel(area), false);
    }

    std::unique_ptr<TfResearch> dialog;
    std::vector<vd::RefreshMode> refreshes;
    std::vector<std::tuple<int, int, bool>> messages;
};

// The fixture's region in 1900: biotechnology and coal at level 1 (151 to the next), oil and
// renewables at 0 (201), nuclear 8 but not yet available; free funds 1401; liquids come in 1910.
TEST_F(ResearchTest, EachAreaOffersWhatItsNextLevelCostsWithinTheFunds) {
    Open(1);
    EXPECT_EQ(refreshes, std::vector{vd::RefreshMode::Redraw});
    EXPECT_EQ(dialog->lTechLev[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->lTechPts[1]->text(), QStringLiteral("151 pts."));
    EXPECT_EQ(dialog->eResearchPts[1]->Value(), 151);
    EXPECT_EQ(dialog->eResearchPts[4]->Value(), 201);
    // Without liquids the renewables row takes the place of the oil row; nuclear is not shown.
    EXPECT_FALSE(dialog->lArea[2]->isVisible());
    EXPECT_FALSE(dialog->lArea[3]->isVisible());
    EXPECT_TRUE(dialog->lArea[4]->isVisible());
    EXPECT_EQ(dialog->lArea[4]->y(), dialog->lArea[2]->y());
    EXPECT_TRUE(dialog->eResearchPts[1]->hasFocus() || !dialog->isActiveWindow());
    // With little money every field offers all of it.
    FundsTo(100);
    Open(99);
    EXPECT_EQ(dialog->FArea, 1);
    for (int a : {0, 1, 4}) EXPECT_EQ(dialog->eResearchPts[a]->Value(), 100) << a;
    EXPECT_DOUBLE_EQ(dialog->FFunds, 100);
}

// In German the money to the next level is money like the funds invested beside it, not points.
TEST_F(ResearchTest, GermanNamesTheMoneyToTheNextLevelAsFunds) {
    ChooseLanguage("2");
    Open(1);
    EXPECT_EQ(dialog->lTechPts[1]->text(), QStringLiteral("151"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lHeadPoints"))->text(), QStringLiteral("Mittel bis zur nächsten Stufe"));
    ChooseLanguage("1");
    Open(1);
    EXPECT_EQ(dialog->lTechPts[1]->text(), QStringLiteral("151 pts."));
}

TEST_F(ResearchTest, AnInvestmentIsPaidRaisesTheLevelSpillsASeventiethAndAnnouncesEveryChange) {
    Open(1);
    const double research = game->GetPointsSpent(p, y, 4);
    const int biotech = game->GetResearchLevel(p, y, 0);
    Invest(1, 151);
    EXPECT_EQ(game->GetResearchLevel(p, y, 1), 2);
    EXPECT_DOUBLE_EQ(game->GetPointsSpent(p, y, 4), research + 151);
    EXPECT_EQ(messages, (std::vector<std::tuple<int, int, bool>>{{1, 2, true}}));
    EXPECT_EQ(game->GetResearchLevel(p, y, 0), biotech);
    // The dialog refreshed itself for the next investment.
    EXPECT_EQ(dialog->lTechLev[1]->text(), QStringLiteral("2"));
    // 1000 in renewables gives 1000 div 70 = 14 to every other area that can be researched.
    while (game->PointsToNextLevel(4) < 1000) game->InvestInResearch(4, game->PointsToNextLevel(4), false);
    const int before = game->PointsToNextLevel(0);
    FundsTo(5000);
    Open(4);
    messages.clear();
    Invest(4, 1000);
    EXPECT_EQ(game->PointsToNextLevel(0), before - 14);
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(std::get<0>(messages.front()), 4);
}

// The dialog announces every level it moves; a nuclear level before the first reactors too.
TEST_F(ResearchTest, AnInvestmentAnnouncesANuclearLevelBelowTheFirstReactors) {
    // Nuclear research is open once the other levels sum to 30; its own points are taken away.
    for (int a : {0, 1, 4}) RaiseTo(a, 10);
    game->ResearchBasePoints(3) = 0;
    for (int t = 1900; t <= 2200; ++t) game->TechnologySpendPts(p, t, 3) = 0;
    game->InvestInResearch(3, 0, false);
    const int before = game->GetResearchLevel(p, y, 3);
    ASSERT_LT(before + 1, 8);
    ASSERT_TRUE(game->CanResearchArea(p, y, 3));
    const int price = game->PointsToNextLevel(3);
    FundsTo(price + 1000.0);
    Open(3);
    Invest(3, price);
    ASSERT_EQ(game->GetResearchLevel(p, y, 3), before + 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), std::make_tuple(3, before + 1, true));
}

TEST_F(ResearchTest, RefusalsAtTheButton) {
    turntest::Answerer boxes({}, true);
    // More than the funds as they are now.
    Open(1);
    FundsTo(50);
    Invest(1, 151);
    EXPECT_EQ(game->GetResearchLevel(p, y, 1), 1);
    // Free funds below 0: every field offers 0 and holds what is typed to it, so nothing is
    // invested.
    FundsTo(-20);
    Open(1);
    EXPECT_EQ(dialog->eResearchPts[1]->Value(), 0);
    Invest(1, 10);
    EXPECT_EQ(dialog->eResearchPts[1]->Value(), 0);
    EXPECT_EQ(game->GetResearchLevel(p, y, 1), 1);
    // 0 or less does nothing at all.
    Invest(1, 0);
    Invest(1, -5);
    // A banned area.
    game->AddPointsSpent(8, -(game->GetPointsSpent(p, y, 8)));
    RaiseTo(0, 11);
    game->SetResearchBan(p, y, 0, 1);
    Open(0);
    EXPECT_FALSE(dialog->eResearchPts[0]->isEnabled());
    Invest(0, 100);
    EXPECT_EQ(boxes.texts, (std::vector<QString>{"Not enough money", "Technology banned"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ResearchTest, ATypedAmountBeyondTheFieldsBoundIsHeldToIt) {
    Open(1);
    Invest(1, 900);
    EXPECT_DOUBLE_EQ(game->GetPointsSpent(p, y, 4), 151);
}

TEST_F(ResearchTest, BansAreDecidedThroughTheDecisionDialog) {
    RaiseTo(0, 10);
    Open(0);
    EXPECT_FALSE(dialog->bBan0->isVisible());
    RaiseTo(0, 11);
    Open(0);
    ASSERT_TRUE(dialog->bBan0->isVisible());
    EXPECT_TRUE(dialog->lBan->isVisible());
    EXPECT_EQ(dialog->bBan0->toolTip(), QStringLiteral("Ban biotechnology research"));
    std::vector<rules::DecisionKind> kinds;
    int answer = plat::mrCancel;
    auto& d = turn::RegisteredTurnDialogs();
    d.prepareDecision = [&](rules::DecisionKind kind, bool reset, int cost) {
        kinds.push_back(kind);
        EXPECT_TRUE(reset);
        EXPECT_EQ(cost, 0);
    };
    d.showDecision = [&] { return turn::DecisionOutcome{answer, 0, 0}; };
    dialog->bBan0->click();
    EXPECT_EQ(game->GetResearchBan(p, y, 0), 0);
    answer = plat::mrOk;
    dialog->bBan0->click();
    EXPECT_EQ(game->GetResearchBan(p, y, 0), 1);
    EXPECT_TRUE(dialog->FBiotechBanned);
    EXPECT_EQ(dialog->bBan0->toolTip(), QStringLiteral("Lift biotechnology research ban"));
    EXPECT_EQ(dialog->eResearchPts[0]->Value(), 0);
    dialog->bBan0->click();
    EXPECT_EQ(game->GetResearchBan(p, y, 0), 0);
    using rules::DecisionKind;
    EXPECT_EQ(kinds, (std::vector{DecisionKind::BanBiotechnology, DecisionKind::BanBiotechnology,
                                  DecisionKind::LiftBiotechnologyBan}));
    // Nuclear: from level 9, and only while nuclear power is in play.
    EXPECT_FALSE(dialog->bBan3->isVisible());
}

TEST_F(ResearchTest, TheTreeColoursWhatIsReachedTheCurrentLevelAndTheNext) {
    RaiseTo(1, 25);
    RaiseTo(4, 5);
    Open(1);
    auto colour = [&](int a, int n) { return dialog->treeShapes.at({a, n})->property("treeColour").toULongLong(); };
    for (int n = 2; n <= 20; ++n) EXPECT_EQ(colour(1, n), 12247239u) << n;
    EXPECT_EQ(colour(1, 21), 9367247u);
    EXPECT_EQ(colour(4, 4), 12247239u);
    EXPECT_EQ(colour(4, 5), 9367247u);
    EXPECT_EQ(colour(4, 6), 14341824u);
    EXPECT_EQ(colour(4, 7), 15657695u);
    // Without liquids the oil column stays unreached.
    EXPECT_EQ(colour(2, 2), 15657695u);
    // The tree opens and closes, and the window with it.
    EXPECT_FALSE(dialog->TreeShown());
    EXPECT_EQ(dialog->height(), 263);
    dialog->bTechLegend->click();
    EXPECT_EQ(dialog->height(), 648);
    dialog->treeButtons.at({1, 13})->click();
    EXPECT_EQ(dialog->lTech->text(), "Technology: Coal mining. Tech. level 13, Cost " +
                                         QString::number(game->ResearchCostTable(1, 13)));
    EXPECT_EQ(dialog->lDetails->text(), QStringLiteral("Underground Coal Gasification (UGC) technology opens additional "
                                                       "reserves for exploitation. Pollution halved."));
    dialog->findChild<QPushButton*>("b4_1")->click();
    EXPECT_TRUE(dialog->lTech->text().isEmpty());
    EXPECT_TRUE(dialog->lDetails->text().startsWith("Renewables powered our civilization"));
}

// Opened where a dialog first appears, the dialog with its tree stays on a screen of 1024 x 768,
// and an entry of the tree clicked with the mouse shows its technology below the tree.
TEST_F(ResearchTest, TheOpenedTreeStaysOnTheScreenAndItsEntriesAnswerAClick) {
    const QRect screen = dialog->screen()->availableGeometry();
    ASSERT_LE(screen.height(), 768);
    // Asked to come up centred with the tree closed; the tree then grows the window downwards,
    // and the button that opened it stays where it was, under the pointer.
    dialog->PrepareResearch(4);
    dialog->move(screen.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    dialog->show();
    const QPoint button = dialog->bTechLegend->mapToGlobal(QPoint(0, 0));
    QTest::mouseClick(dialog->bTechLegend, Qt::LeftButton);
    ASSERT_TRUE(dialog->TreeShown());
    EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << dialog->y() << " " << dialog->height();
    EXPECT_EQ(dialog->bTechLegend->mapToGlobal(QPoint(0, 0)), button);
    QPushButton* entry = dialog->treeButtons.at({4, 13});
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    EXPECT_EQ(dialog->lTech->text(), "Technology: Renewables. Tech. level 13, Cost " +
                                         QString::number(game->ResearchCostTable(4, 13)));
    EXPECT_TRUE(dialog->lDetails->text().startsWith("Breakthrough in cheap and efficient photovoltaic panels"));
    const QRect details(dialog->lDetails->mapToGlobal(QPoint(0, 0)), dialog->lDetails->size());
    EXPECT_TRUE(screen.contains(details));
    // Closed and opened again, it is still on the screen.
    QTest::mouseClick(dialog->bTechLegend, Qt::LeftButton);
    dialog->move(dialog->x(), screen.bottom() - dialog->height());
    QTest::mouseClick(dialog->bTechLegend, Qt::LeftButton);
    EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << dialog->y() << " " << dialog->height();
}

// Each research button lies on its picture, drawn across the whole button, with room for its
// glyph and caption inside the picture's bevel.
TEST_F(ResearchTest, EachResearchButtonLiesOnItsPictureWithItsCaptionInside) {
    Open(0);
    for (int a = 0; a <= 4; ++a) {
        const QLabel* picture = dialog->iResearch[std::size_t(a)];
        const turn::FigureButton* button = dialog->bTechResearch[std::size_t(a)];
        EXPECT_EQ(picture->geometry(), button->geometry()) << a;
        ASSERT_FALSE(picture->pixmap().isNull()) << a;
        EXPECT_TRUE(picture->hasScaledContents() || picture->pixmap().size() == picture->size())
            << a << ": a picture of " << picture->pixmap().width() << " under a button of " << button->width();
        const int caption = button->fontMetrics().horizontalAdvance(button->text().trimmed());
        EXPECT_LE(button->iconSize().width() + 5 + caption, button->width() - 12) << a;
    }
}

// Every figure of the tree, in its captions and descriptions, takes the player's decimal
// separator, whichever the texts were written with.
TEST_F(ResearchTest, TheTreeWritesEveryFigureWithThePlayersDecimalSeparator) {
    const QRegularExpression point(QStringLiteral("\\d\\.\\d")), comma(QStringLiteral("\\d,\\d"));
    for (const char* separator : {".", ","}) {
        plat::SetDecimalSeparator(separator);
        const QRegularExpression& other = separator[0] == '.' ? comma : point;
        const QRegularExpression& own = separator[0] == '.' ? point : comma;
        Open(1);
        QStringList mixed;
        int figures = 0;
        for (const auto& [key, button] : dialog->treeButtons) {
            if (button->text().contains(other)) mixed << button->text();
            if (button->text().contains(own)) ++figures;
        }
        for (const auto& [a, n] : {std::pair{1, 18}, std::pair{2, 19}, std::pair{3, 18}}) {
            dialog->bTechDetailsClick(a, n);
            if (dialog->lDetails->text().contains(other)) mixed << dialog->lDetails->text();
        }
        EXPECT_TRUE(mixed.isEmpty()) << separator << ": " << mixed.join(" | ").toStdString();
        EXPECT_GE(figures, 7) << separator;
        EXPECT_EQ(dialog->treeButtons.at({1, 18})->text(), QStringLiteral("2") + separator + "5%");
        EXPECT_EQ(dialog->treeButtons.at({2, 18})->text(), QStringLiteral("Synth. feedstock; 2") + separator + "5%");
        dialog->hide();
    }
    plat::UseSystemDecimalSeparator();
}

TEST_F(ResearchTest, DescriptionsJoinTheirPiecesAndKeepTheTerroristPiecesForGamesWithTerrorism) {
    TfFunc& f = *game;
    f.IsTerrorism = 1;
    EXPECT_EQ(TfResearch::GetTechDescription(f, 0, 13),
              "Genetic eng. breakthrough. Agricultural yields 550%.#Deadly viruses may be engineered and released.");
    EXPECT_EQ(TfResearch::GetTechDescription(f, 2, 3),
              "Extraction cost decreased to 65%,#helps offset increasing cost of mining more and more difficult oil "
              "fields.");
    f.IsTerrorism = 0;
    EXPECT_EQ(TfResearch::GetTechDescription(f, 0, 13), "Genetic eng. breakthrough. Agricultural yields 550%.");
    EXPECT_EQ(TfResearch::GetTechDescription(f, 3, 10),
              "Improved 2nd gen. available. Disaster probability 0.12%/y.#Nuclear weapons proliferation.");
    EXPECT_EQ(TfResearch::GetTechDescription(f, 4, 27), TfResearch::GetTechDescription(f, 4, 21));
    EXPECT_TRUE(TfResearch::GetTechDescription(f, 3, 5).isEmpty());
    EXPECT_TRUE(TfResearch::GetTechDescription(f, 0, 1).isEmpty());
}

TEST_F(ResearchTest, TheProgressMessageShowsTheLevelItsDescriptionAndAPicture) {
    TfMessageResearch m(*game);
    m.PrepareMessage(0, 8, true);
    EXPECT_EQ(m.lCaption->text(), QStringLiteral("Biotech/Agricultural technology reaches level: 8"));
    EXPECT_EQ(m.lDescr1->text(), QStringLiteral("Nitrogen fertilizers increase agricultural yields to 200%."));
    EXPECT_TRUE(m.lDescr2->text().isEmpty());
    const int oneLineTop = m.lDescr1->y();
    EXPECT_EQ(m.PictureName(), QStringLiteral("R0.jpg"));
    m.PrepareMessage(3, 20, true);
    EXPECT_EQ(m.lDescr1->text(), QStringLiteral("Fusion reactors will finally fulfill the dream of unlimited energy source."));
    EXPECT_EQ(m.lDescr2->text(), QStringLiteral("Meltdown physically not possible."));
    EXPECT_EQ(oneLineTop - m.lDescr1->y(), 9);
    EXPECT_EQ(m.PictureName(), QStringLiteral("R3_20.jpg"));
    const QColor rise = m.lCaption->palette().color(QPalette::WindowText);
    m.PrepareMessage(1, 5, false);
    EXPECT_EQ(m.lCaption->text(), QStringLiteral("Coal mining technology declines! Level: 5"));
    EXPECT_NE(m.lCaption->palette().color(QPalette::WindowText), rise);
    EXPECT_EQ(m.PictureName(), QStringLiteral("R1.jpg"));
}

// A decline says why the level fell and names the progress lost (the description of the level
// above), never what the lower level once brought as if it were a gain.
TEST_F(ResearchTest, ADeclineNamesTheProgressLostAndNotAGain) {
    TfMessageResearch m(*game);
    m.PrepareMessage(0, 11, false);
    EXPECT_EQ(m.lCaption->text(), QStringLiteral("Biotech/Agricultural technology declines! Level: 11"));
    const QString reached = TfResearch::GetTechDescription(*game, 0, 11);
    const QString lost = TfResearch::GetTechDescription(*game, 0, 12);
    ASSERT_FALSE(reached.isEmpty());
    EXPECT_EQ(m.lDescr1->text(), QStringLiteral("The region's income cannot carry its research base."));
    EXPECT_EQ(m.lDescr2->text(), QStringLiteral("Lost: ") + QString(lost).replace(QLatin1Char('#'), QLatin1Char(' ')));
    EXPECT_FALSE(m.lDescr1->text().contains(reached.section(QLatin1Char('#'), 0, 0)));
    // A lost level without a description leaves one line, placed as a one-line description.
    m.PrepareMessage(0, 8, true);
    const int oneLineTop = m.lDescr1->y();
    m.PrepareMessage(3, 6, false);
    EXPECT_TRUE(m.lDescr2->text().isEmpty());
    EXPECT_EQ(m.lDescr1->y(), oneLineTop);
}

}  // namespace
