// The turn screen's game: its preparation, the refresh with its three modes and the snapshot
// rule, the changing pictures and their cache, the players list, the scores and the hints.
#include "turn/TfInputData.h"

#include "model/TfFunc.h"
#include "platform/Errors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "turn/TurnDialogs.h"

#include <QAction>
#include <QAbstractButton>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <string>

#include "turn/EndOfTurn.h"
#include "turn/TurnFigures.h"

using plat::Tr;

namespace {
// A hint of two lines, each translated, joined as composed texts join their lines.
QString TwoLines(const char* first, const char* second) {
    // Each half goes through Tr on its own, so both must be passed as separate texts. "Reduce food
    // waste" and "Required food quantity will decrease." become one tool tip of two lines.
    return Tr(first) + QStringLiteral("\n\r") + Tr(second);
}
}  // namespace

// The pages are built first because findChildren and findChild see just the objects that already
// exist. The filters, menus and click handlers below are attached to what BuildFigurePages has put
// there. Actions reach the pages through the lambda, which looks them up by name.
void TfInputData::BuildFigures() {
    turn::FigurePages pages{pG_Society, pG_Energy, pG_Food, pG_Pollution, pG_Info,
                            tsEconomy,  tsEnergy,  tsFood,  tsPollution};
    turn::BuildFigurePages(pages, [this](const QString& name) { return Action(name); });
    // Everything that the figures put on a side panel opens its sheet when clicked.
    for (QFrame* panel : {pG_Society, pG_Energy, pG_Food, pG_Pollution, pG_Info})
        for (QLabel* label : panel->findChildren<QLabel*>()) label->installEventFilter(this);
    // The price buttons drop their buy and sell menus down.
    for (int good = 0; good <= 3; ++good) {
        // The good's number is both part of the button's name and the index into pmBuySell: good 2
        // gives jab2EnergyTrade and pmBuySell[2]. The hints in SetActionHints give the order as 0
        // food, 1 coal, 2 oil, 3 gas. A button that is not found is skipped.
        if (auto* jab = findChild<QAbstractButton*>(QStringLiteral("jab%1EnergyTrade").arg(good))) {
            plat::SetPopupMenu(jab, pmBuySell[std::size_t(good)]);
            // The outer lambda copies good, because the loop variable is gone by the time of a
            // click. The inner one may capture by reference, since it is run within that same
            // call.
            connect(jab, &QAbstractButton::clicked, this, [this, good] { plat::RunGuarded([&] { jabClick(good); }); });
        }
    }
    // The labels of the sheets that answer a double click as the budget lines do.
    for (const char* name : {"Label12", "Label16", "lLiquids_C3", "lLiquids_C4", "lRunFactoriesWhenEnergyAvailableT1"})
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name))) label->installEventFilter(this);
}

// Draws for the player and year held in FPlayer and FYear, so both must be set before a redraw.
// The space-defence figures are written in scenario 7; in the others the panel is just hidden, if
// it exists.
void TfInputData::ShowFiguresOfScreen() {
    turn::ShowFigures(*this, model_, FPlayer, FYear);
    // The space-defence panel belongs to the asteroid scenario alone.
    auto* space = findChild<QWidget*>(QStringLiteral("pSpaceDefences"));
    const bool asteroid = model_.GetScenario() == 7;
    if (space) space->setVisible(asteroid);
    if (asteroid) turn::ShowSpaceDefences(*this, model_, FPlayer, FYear);
}

// Prepares the screen's state, then opens the turn in one of three ways: put off to the event loop
// (openTakenTurn), drawn as it stands (a turn taken from a save), or recomputed and committed (a
// new turn). The preparation must come first, because each way reads FPlayer, FYear, the snapshot
// and the picture cache.
void TfInputData::StartGame(bool openTakenTurn) {
    plat::BusyCursor busy;
    // RefreshScreen returns at once while this is false, so it has to be set before the refresh at
    // the end.
    FGameStarted = true;
    closing_ = false;
    // The caption names the player whose region the screen shows.
    std::string player;
    model_.GetPlayerName(model_.GetCurrentPlayer(), false, player);
    SetTitleFollowedBy(QStringLiteral("Verdanth"), QStringLiteral(" ") + QString::fromStdString(player));
    std::string title;
    model_.ScenarioName(model_.GetScenario(), true, title);
    lTitle->setText(QString::fromStdString(title));

    // A flag left set from an earlier game would make RefreshScreen return without doing anything.
    FRefreshing = false;
    FInfoGraphsLoaded = false;
    FSliderLock = false;
    // The game mode serves as the number of human players, as ShowPlayers uses it, so a game with
    // one human gets tsInfo2 as its info page and the others get tsInfo.
    FInfoPage = model_.GetGameMode() == 1 ? tsInfo2 : tsInfo;

    // These two are what the redraws, the hints and the snapshot marker below work with, so they
    // are read before any of them.
    FPlayer = model_.GetCurrentPlayer();
    FYear = model_.GetCurrentYear();

    // The first refresh must find the state different from the snapshot and draw everything.
    model_.SnapshotState("Save", 1);
    // Must follow the snapshot: one value in the stored copy is replaced by -1, so that the
    // comparison in RefreshScreen finds a difference. In the other order the snapshot would
    // overwrite the marker.
    model_.SetValI(FPlayer, vd::kSnapshotYear1, "Welfare", -1);

    {
        // Setting a range or a position can make a slider report a change. The signals of both are
        // held back until the end of this block, so that no handler runs while the game is half
        // prepared.
        const QSignalBlocker a(slYear);
        const QSignalBlocker b(slYear2);
        slYear->setRange(model_.GetStartYear(), FYear);
        slYear->SetPosition(FYear);
        // The second slider reaches at least 2010, whatever the game's year: in 1990 it ends at
        // 2010, in 2035 it ends at 2035. RefreshScreen keeps the same rule when it moves the
        // maximum.
        slYear2->setRange(1900, std::max(FYear, 2010));
        slYear2->SetPosition(FYear);
    }

    lStatus->clear();
    // Forgets which pictures are loaded. ShowChangingPictures compares its choice with these
    // codes, so any code other than -1 now counts as new and its picture is loaded again.
    FPictureCodes.fill(-1);
    if (auto* climate = findChild<QLabel*>(QStringLiteral("iClimate"))) climate->clear();

    SetActionHints();
    pG_Click(pG_Food);
    pG_Click(pG_Society);
    ShowPlayers();

    // The entries of RegisteredTurnDialogs are callbacks that may be empty. Each is tested before
    // it is called, here and in DisplayBlock, and what is not registered is passed over.
    if (const auto& statistics = turn::RegisteredTurnDialogs().buildStatistics) statistics();
    // Comes before the first drawing because it empties the next-turn labels, which ShowNextTurn
    // then fills. It also takes back the wait cursor if the last game ended while waiting.
    ShowWaitingForPlayers(false);
    // The turn taken from the game's files is as the last close taken opened it; the rest of that
    // end of turn opens it: its first refresh recalculates the turn and draws the screen, which is
    // shown then. Nothing is drawn before, since the figures that the screen reads book what they
    // need.
    openingPending_ = openTakenTurn;
    if (openingPending_) {
        // With a delay of 0 the call runs when control is back in the event loop, after StartGame
        // has finished. That is why the scores are not shown below while openingPending_ is set.
        QTimer::singleShot(0, this, [this] { plat::RunGuarded([this] { OpenCaughtUpTurn(); }); });
    } else if (model_.TurnTakenFromSave()) {
        // A continued or loaded game: the turn is already recomputed as the game that played it
        // left it after its save, and a recomputation here would make it another world. The
        // screen is drawn as it stands; the figures it reads book what they need (the year's
        // persistent pollutants, say), as the played game's screen did before its save, so the
        // saved turn is then taken again as that save took it. The snapshot is left as the save
        // leaves it, so that the next refresh recomputes the turn as the game played on would.
        {
            // DisplayBlock is called directly here, without RefreshScreen around it, so the flag
            // is set by hand. A refresh set off by the drawing then returns at once, and the turn
            // is not recalculated.
            plat::FlagGuard refreshing(FRefreshing);
            DisplayBlock();
        }
        // The restore point is saved before ShowUndoRedo, which reads the restore numbers to
        // decide which buttons are enabled.
        model_.SaveRestorePoint();
        ShowUndoRedo();
        if (!model_.TakeSavedTurn(FYear, true))
            throw plat::FileError(model_.Tr("The saved game cannot be continued") + "\r\r" + model_.GameFolder() +
                                  "\r\r" + model_.Tr("The files of the turn it goes on with cannot be read again."));
        // Has to be the last step of this branch. DisplayBlock above normally stores a fresh
        // snapshot, and with that one in place the next refresh would see no difference and skip
        // the recalculation.
        model_.SetValI(FPlayer, vd::kSnapshotYear1, "Welfare", -1);
    } else {
        model_.UpdatePlantUnitCosts(true);
        model_.ComputeEnergyBalance(FPlayer, FYear, true);
        model_.UpdateAgriculturalPractices();
        // The -1 in the snapshot makes this refresh recalculate and draw everything. Commit then
        // also saves a restore point, the state that the first undo of the turn can go back to.
        RefreshScreen(vd::RefreshMode::Commit);
    }
    if (!openingPending_) ShowScores();

    // The timer drives the reminder in Timer1Timer, which is wanted only with more than one human
    // player. The stop matters when a game for one follows a game for several in the same window.
    if (model_.GetGameMode() > 1)
        Timer1->start();
    else
        Timer1->stop();
    plat::TranslateWindow(this);
}

// Recalculate brings the model up to date without touching the screen, Commit redraws and also
// saves a restore point, and the remaining mode redraws without saving one. Calls before the game
// has started, or from inside a running refresh, do nothing.
void TfInputData::RefreshScreen(vd::RefreshMode mode) {
    if (!FGameStarted || FRefreshing) return;
    // Cleared however the refresh ends, so that an error in one redraw does not freeze the
    // screen for the rest of the game.
    plat::FlagGuard refreshing(FRefreshing);
    // The snapshot in slot 1 stands for what the screen shows. If the state still equals it, both
    // the recalculation and the drawing are skipped.
    if (model_.StateDiffersFromSnapshot(1)) {
        model_.Recalculate(FPlayer, FYear, true);
        model_.Recalculate(FPlayer, FYear, true);
        slYear->setMaximum(FYear);
        slYear2->setMaximum(std::max(FYear, 2010));
        // In Recalculate mode DisplayBlock does not run, so the snapshot keeps its old content.
        // The next refresh that draws therefore still finds the difference and brings the screen
        // up to date.
        if (mode != vd::RefreshMode::Recalculate) {
            try {
                DisplayBlock();
            } catch (...) {
                // A redraw that failed half-way must not leave a snapshot that claims the screen
                // shows the state: the next refresh then draws everything again.
                if (snapshotTaken_) model_.SetValI(FPlayer, vd::kSnapshotYear1, "Welfare", -1);
                // The error goes on to the caller. The restore point below is then not saved and
                // the undo buttons stay as they were, while the guard still clears FRefreshing.
                throw;
            }
        }
    }
    // Stands outside the comparison, so a Commit saves a restore point even if nothing differed.
    // It must come before ShowUndoRedo, which shows the new numbers.
    if (mode == vd::RefreshMode::Commit) model_.SaveRestorePoint();
    if (mode != vd::RefreshMode::Recalculate) ShowUndoRedo();
}

// Draws the whole screen for FPlayer and FYear and stores the snapshot on the way. It does not
// guard against being entered twice: callers hold FRefreshing while it runs.
void TfInputData::DisplayBlock() {
    ++redraws_;
    // Cleared before anything can fail. If the pictures throw, RefreshScreen sees that no new
    // snapshot was taken and leaves the old one alone, which still differs from the state.
    snapshotTaken_ = false;
    ShowChangingPictures();
    // While the events screen is up it owns snapshot slot 1.
    const auto& eventsVisible = turn::RegisteredTurnDialogs().eventsVisible;
    // Decided before the snapshot is taken, and false while the events screen is visible. The same
    // flag keeps the error handling in RefreshScreen from writing its -1 into a slot that the
    // events screen is using.
    snapshotTaken_ = !(eventsVisible && eventsVisible());
    if (snapshotTaken_) model_.SnapshotState("Save", 1);
    ShowNextTurn();
    ShowFiguresOfScreen();
    if (const auto& mix = turn::RegisteredTurnDialogs().drawEnergyMix) mix();
    DisableMissingCommands();
    if (const auto& draw = turn::RegisteredTurnDialogs().drawContentment) draw(frContentmentGraph1, FPlayer, FYear);
    QWidget* open = pcDetails->currentWidget();
    // The info tabs are refreshed only if one of them is the open page, so a redraw does not spend
    // time on them while they are hidden.
    if (open == tsInfo || open == tsInfo2) {
        if (const auto& refresh = turn::RegisteredTurnDialogs().refreshInfoTabs) refresh();
    }
}

// Asks for a choice for each slot and loads a picture only when its code differs from the cached
// one. With code 3 cached, a choice of 3 is skipped, while 4 is stored and loaded. No choice at
// all leaves the present picture standing.
void TfInputData::ShowChangingPictures() {
    const int era = turn::Era(model_.GetResearchLevel(FPlayer, FYear, 99));
    for (int s = 0; s < turn::kPictureSlots; ++s) {
        const auto slot = static_cast<turn::PictureSlot>(s);
        const auto choice = turn::ChoosePicture(slot, model_, FPlayer, FYear, era);
        if (!choice || choice->code == FPictureCodes[std::size_t(s)]) continue;
        FPictureCodes[std::size_t(s)] = choice->code;
        ++pictureLoads_;
        if (auto* label = findChild<QLabel*>(turn::PictureObjectName(slot))) SetPicture(label, choice->file);
        // The wind picture has no code of its own in the cache. It is loaded again together with
        // this slot, when the slot's code changes, and is picked by the era alone.
        if (slot == turn::kR) {
            if (auto* wind = findChild<QLabel*>(QStringLiteral("iWind"))) SetPicture(wind, turn::WindPicture(era));
        }
    }
}

// A turn is five years long: in 2020 the labels offer 2025. If the game would end by then, they
// announce the last turn instead and the tool tip is emptied, which also removes the one set by
// SetActionHints.
void TfInputData::ShowNextTurn() {
    lCurrentYear->setText(QString::number(FYear));
    if (model_.IsGameEnd(FYear + 5)) {
        lNextTurnC->setText(Tr("The last"));
        lNextTurn->setText(Tr("turn"));
        bNextTurn->setToolTip(QString());
    } else {
        lNextTurnC->setText(Tr("Proceed to"));
        lNextTurn->setText(QString::number(FYear + 5));
        bNextTurn->setToolTip(Tr("Finish the turn and proceed to ") + QString::number(FYear + 5));
    }
}

void TfInputData::ShowUndoRedo() {
    const int r = model_.GetValI(FPlayer, FYear, "RestoreNo");
    const int m = model_.GetValI(FPlayer, FYear, "RestoreNoMax");
    struct Step {
        const char* action;
        QLabel* picture;
        const char* on;
        const char* off;
        bool enabled;
    };
    // Undo needs an earlier restore point and redo a later one. At 3 of 5 all four steps are
    // enabled, at 5 of 5 only the two undo steps, at 1 of 1 none.
    const std::array<Step, 4> steps = {{{"aPrevMax", iActionPrevMax, "ActionPrevMax_A.jpg", "ActionPrevMax.jpg", r > 1},
                                        {"aPrev", iActionPrev, "ActionPrev_A.jpg", "ActionPrev.jpg", r > 1},
                                        {"aNext", iActionNext, "ActionNext_A.jpg", "ActionNext.jpg", r < m},
                                        {"aNextMax", iActionNextMax, "ActionNextMax_A.jpg", "ActionNextMax.jpg", r < m}}};
    for (const Step& s : steps) {
        Action(QString::fromLatin1(s.action))->setEnabled(s.enabled);
        // The labels do not follow the actions by themselves, so each gets the picture that
        // matches the state its action has just been given.
        SetPicture(s.picture, QString::fromLatin1(s.enabled ? s.on : s.off));
    }
    lX1->setText(QString::number(model_.RestoreNo));
    lX2->setText(QString::number(model_.RestoreNoMax));
}

// Rows are numbered from 1 to 8 like the players, and a row is visible if its number does not
// exceed the number of humans: with 3 humans, rows 1 to 3. Names and colours are set for the
// hidden rows too.
void TfInputData::ShowPlayers() {
    const int humans = model_.GetGameMode();
    for (int n = 1; n <= 8; ++n) {
        const bool visible = n <= humans;
        lPlayer[std::size_t(n)]->setVisible(visible);
        lPlayerScore[std::size_t(n)]->setVisible(visible);
        std::string name;
        model_.GetPlayerName(n, false, name);
        lPlayer[std::size_t(n)]->setText(QString::fromStdString(name));
        ColourPlayerRow(n, n == FPlayer);
    }
    // The clamp keeps the index within the rows for a player number outside 1 to 8. Such a marker
    // is placed on a valid row and then hidden by the next line.
    sPlayer->move(sPlayer->x(), lPlayer[std::size_t(std::clamp(FPlayer, 1, 8))]->y());
    sPlayer->setVisible(FPlayer >= 1 && FPlayer <= humans);
}

// Fills the rows of the human players only. ComputeScore returns the score and writes its
// explanation into the string, which starts empty for each player and becomes the tool tip.
void TfInputData::ShowScores() {
    const int humans = model_.GetGameMode();
    for (int n = 1; n <= 8 && n <= humans; ++n) {
        std::string explanation;
        const int score = model_.ComputeScore(n, explanation);
        lPlayerScore[std::size_t(n)]->setText(QString::number(score));
        lPlayerScore[std::size_t(n)]->setToolTip(QString::fromStdString(explanation));
    }
}

// Buttons and actions are looked up by object name, and a name that is not found is passed over.
// Renaming a control therefore loses its hint without any error. FPlayer and FYear must be set, as
// some hints depend on them.
void TfInputData::SetActionHints() {
    auto onButton = [this](const char* name, const QString& hint) {
        if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(name))) b->setToolTip(hint);
    };
    auto onAction = [this](const char* name, const QString& hint) {
        if (QAction* a = Action(QString::fromLatin1(name))) a->setToolTip(hint);
    };
    onButton("bGDPGrowthModifier", TwoLines("Apply stimulus package accelerating GDP growth.",
                                            "You can also increase taxes, slowing down the economy."));
    onButton("bGTR", TwoLines("Decide what will be your tax system.",
                              "Do you prefer to tax profits and labour or resource use?"));
    onButton("bRunFactoriesWhenEnergyAvailable", TwoLines("Decide whether your heavy industry will run all the time",
                                                          "or just when energy surplus is available."));
    onButton("bStability", Tr("Stabilize the situation using 'soft' means.") + QStringLiteral("\n\r") +
                               Tr("Police forces will be strengthened, propaganda will paint a rosy picture,") +
                               QStringLiteral("\n\r") +
                               Tr("people's attention will be diverted to mindless entertainment."));
    onButton("bWarOnTerror", Tr("Fund security forces protecting us from terrorists"));
    onButton("bPopulationPolicy",
             TwoLines("Choose the population policy.", "You can promote larger or smaller families."));
    onButton("bWelfareUp", TwoLines("Increase quality of life investing in health services, education, culture, recreation etc.",
                                    "This is the best way to get a high score."));
    onButton("bWelfareDown", TwoLines("Decrease quality of life reducing health services, education, culture, recreation etc.",
                                      "Quality of life will deteriorate, people will be unhappy."));
    onButton("bOutlookGreen", Tr("Influence people to change their attitude to more environment-oriented."));
    onButton("bOutlookConsumerist", Tr("Influence people to change their attitude to more consumption-oriented."));
    onAction("aBorrow", Tr("Take loan"));
    onAction("aRepay", Tr("Repay loan"));
    onAction("aWithdraw", Tr("Withdraw saved money"));
    onAction("aSave", Tr("Save money"));
    onButton("bSpaceDefencesA", Tr("Space forces buildup"));
    onButton("bBuild1", Tr("Invest in energy production from coal"));
    onButton("bBuild2", Tr("Invest in energy production from oil"));
    onButton("bBuild3", Tr("Invest in energy production from gas"));
    onButton("bBuild4", Tr("Invest in nuclear energy"));
    const QString fields = TwoLines("Manage fields and biomass utilization",
                                    "You can decide intensity of farming practises as well as planting of energy crops");
    onButton("bBuild5", fields);
    onButton("bManageAgriculture", fields);
    onButton("bBuild6", Tr("Invest in hydropower"));
    onButton("bBuild7", Tr("Invest in renewables such as wind, solar or geothermal"));
    onButton("bTech0Pts", Tr("Invest in research in biotechnology/agriculture"));
    onButton("bTech0aPts", Tr("Invest in research in biotechnology/agriculture"));
    onButton("bTech1Pts", Tr("Invest in research in mining technology"));
    onButton("bTech2Pts", Tr("Invest in research in drilling/petrochemical technology"));
    onButton("bTech3Pts", Tr("Invest in research in nuclear technology"));
    onButton("bTech4Pts", Tr("Invest in research in renewable technology"));
    onButton("bEnergyEff", TwoLines("Improve energy efficiency",
                                    "Energy and other resources required for unit of GDP will decrease."));
    onButton("bReduceLiquids", TwoLines("Liquid fuels will be replaced with other energy resources.",
                                        "It's a way towards fossil fuel free future."));
    onButton("bLiquidsHydrogen", TwoLines("Liquids production: hydrogen/methanol/...",
                                          "Hydrogen production for fuel cells consumes lot of energy."));
    onButton("bLiquidsAlgae", TwoLines("Liquids production: 3rd gen. algae biofuels (no biomass used)",
                                       "Algae fuels don't decrease energy available for heating and electricity."));
    onButton("bLiquidsBiofuel", TwoLines("Liquids production: Biofuels",
                                         "Biomass, instead of being burned for heat or electricity will be converted to biofuels."));
    onButton("bLiquidsCTL", TwoLines("Liquids production: CTL",
                                     "Coal, instead of being burned for heat or electricity will be converted to liquid fuels."));
    onButton("bLiquidsGTL", TwoLines("Liquids production: GTL",
                                     "Gas, instead of being burned for heat or electricity will be converted to liquid fuels."));
    onButton("jab0EnergyTrade", Tr("Buy or sell food"));
    onButton("jab1EnergyTrade", Tr("Buy or sell coal"));
    onButton("jab2EnergyTrade", Tr("Buy or sell oil"));
    onButton("jab3EnergyTrade", Tr("Buy or sell gas"));
    onButton("bPromoteVegetarianism", TwoLines("Reduce food waste", "Required food quantity will decrease."));
    onButton("bHydroponics", Tr("Food production in hydroponics installations, without soils."));
    onButton("bProtectionDrought", TwoLines("Drought preparation", "Enhance irrigation and water storage systems."));
    onButton("bProtectionFlashFloods",
             TwoLines("Flash floods preparation", "Prepare infrastructure, plant forests and build levees."));
    onButton("bHabitatProtection", Tr("Protection of ecosystems and natural habitats."));
    onButton("bPollutionAir", Tr("Improve air pollution controls"));
    onButton("bPollutionWater", Tr("Improve water and soil pollution controls"));
    onButton("bPollutionPersistent", Tr("Improve persistent biologically active pollution controls."));
    onButton("bPollutionPersistentMed", Tr("Provide medical services protecting the society."));
    onButton("bReduceCO2", TwoLines("Build CCS installations", "Capture and sequester 80% of CO2 emissions"));
    onButton("bReduceCH4", Tr("Reduce methane emission intensity"));
    onButton("bReduceN2O", Tr("Reduce nitrous oxide emission intensity"));
    onButton("bReduceOtherGHG", Tr("Reduce CFC, CF4, NF3, SF6 and other industrial greenhouse gases emission intensity"));
    // The wording follows the present level. At 0 the up button offers to initiate projects, at 1
    // the down button offers to stop them, and at 2 the hints speak of ramping up and of
    // decreasing intensity.
    const int geo = model_.GetGeoengineering(FPlayer, FYear);
    onButton("bGeoengineeringUp", geo != 0 ? Tr("Ramp up geoengineering projects reducing warming")
                                           : Tr("Initiate geoengineering projects reducing warming"));
    onButton("bGeoengineeringDown", geo == 1 ? Tr("Stop geoengineering projects")
                                             : Tr("Decrease intensity of geoengineering projects"));
    onButton("bSeaDefences", Tr("Improve coastal sea defences"));
    bPrevMax->setToolTip(Tr("Undo all decisions made during the current turn"));
    bPrev->setToolTip(Tr("Undo the last action"));
    bNext->setToolTip(Tr("Redo the last action"));
    bNextMax->setToolTip(Tr("Redo all decisions made during the current turn"));
    bNextTurn->setToolTip(Tr("Finish the turn and proceed to ") + QString::number(FYear + 5));
    DisableMissingCommands();
}

// Switches the next-turn labels between the waiting notice and their normal look. The normal look
// leaves them empty, and their texts come back with the next ShowNextTurn. Calling it twice with
// the same value is allowed.
void TfInputData::ShowWaitingForPlayers(bool waiting) {
    auto colour = [](QLabel* l, const QColor& c) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, c);
        l->setPalette(pal);
    };
    const int left = lNextTurnC->x();
    if (waiting) {
        lNextTurnC->setText(Tr("Waiting for"));
        lNextTurn->setText(Tr("other players"));
        for (QLabel* l : {lNextTurnC, lNextTurn}) {
            l->resize(120, l->height());
            l->setAlignment(Qt::AlignCenter);
            colour(l, QColor(255, 100, 26));
        }
        lNextTurn->setFont([&] {
            QFont f = lNextTurn->font();
            f.setPixelSize(15);
            return f;
        }());
        iNextTurnArrow->hide();
        // Qt stacks override cursors, and each one set needs its own restore. waiting_ still holds
        // the previous state here, so a repeated call does not push a second cursor.
        if (!waiting_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        lNextTurnC->clear();
        lNextTurn->clear();
        for (QLabel* l : {lNextTurnC, lNextTurn}) {
            l->resize(74, l->height());
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            colour(l, Qt::white);
        }
        lNextTurn->setFont([&] {
            QFont f = lNextTurn->font();
            f.setPixelSize(20);
            return f;
        }());
        iNextTurnArrow->show();
        // Restores only what an earlier waiting call has pushed. Without the test, the call from
        // StartGame could take away an override cursor set by someone else.
        if (waiting_) QGuiApplication::restoreOverrideCursor();
        lStatus->clear();
    }
    lNextTurnC->move(left, lNextTurnC->y());
    // Set last, because both cursor tests above need the state from before this call.
    waiting_ = waiting;
}

// Shows the reminder in red, or clears the label when there is none. ReminderStatus supplies the
// untranslated text, which is translated here just before it is shown.
void TfInputData::Timer1Timer() {
    plat::RunGuardedSilently([this] {
        const QString status = turn::ReminderStatus(model_);
        QPalette pal = lStatus->palette();
        pal.setColor(QPalette::WindowText, status.isEmpty() ? QColor(Qt::black) : QColor(255, 0, 0));
        lStatus->setPalette(pal);
        lStatus->setText(status.isEmpty() ? QString() : Tr(status.toStdString()));
    });
}
