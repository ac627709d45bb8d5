// Tests of the end of a turn as every player's program runs it: two programs that read the
// same turn files end the turn with the same world, to the last bit.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "StoreTestSupport.h"
#include "TurnTestSupport.h"
#include "model/StateHash.h"
#include "model/TurnSequence.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"

namespace fs = std::filesystem;
using turntest::BuildWorld;
using vd::TurnSequence;

namespace {

class EndOfTurn : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetProgramDir(dir.File("prog"));
        fs::create_directories(dir.File("prog/Add"));
        TfFunc::SetDocumentsDir(dir.File("docs"));
        plat::SetUserKeyStoreFile(dir.File("keys.ini"));
    }
    void TearDown() override {
        plat::SetProgramDir("");
        TfFunc::SetDocumentsDir("");
        plat::SetUserKeyStoreFile("");
    }

    // A session of two humans (slots 1 and 2) and six computer-run regions in a folder.
    std::unique_ptr<TfFunc> Program(const std::string& folder, int slot) {
        auto m = std::make_unique<TfFunc>();
        BuildWorld(*m);
        m->GameMode = 2;
        m->PlayerNames(1) = "Ann";
        m->PlayerNames(2) = "Bob";
        m->CurrentPlayer = slot;
        m->IsHost = slot == 1;
        m->GameDir = dir.File(folder) + "/";
        m->GameName = "G";
        fs::create_directories(dir.File(folder + "/G"));
        m->SetEventRandomSeed(11);
        m->KeepTurnClimate();
        m->BeginTurn();
        return m;
    }

    static void CopyFile(const TfFunc& from, const TfFunc& to, const std::string& name) {
        fs::copy_file(fs::path(from.GameFolder()) / name, fs::path(to.GameFolder()) / name,
                      fs::copy_options::overwrite_existing);
    }

    // Two hosts in folders of their own and the joiner beside host A, the joiner's turn of 2000
    // ended and its file in both folders.
    void HostsAndJoinerAtTheEndOf2000() {
        hostA = Program("A", 1);
        hostB = Program("B", 1);
        joiner = Program("A", 2);
        joiner->EndTurnFinance(2, 2000);
        joiner->SaveTurnFile(true);
        CopyFile(*joiner, *hostB, "2-2000Fin.ini");
    }

    // The other human's program: it ends its turn, and steps once the host's files are there.
    void Joiner(TfFunc& waiting, bool fin) {
        if (!fin && !joinerStepped) {
            joiner->ReadOtherPlayers();
            const int y = joiner->CurrentYear;
            joiner->AdvanceYears();
            joiner->SetGovtPolicy(2, joiner->CurrentYear, joiner->GetGovtPolicyNew(2, y));
            joiner->BeginTurn();
            joiner->SaveTurnFile(false);
            joinerStepped = true;
        }
        if (!fin && &waiting != hostA.get()) {
            CopyFile(*hostA, waiting, "2-2005.ini");
            if (quickJoiner) CopyFile(*hostA, waiting, "2-2005Fin.ini");
        }
    }

    TempDir dir;
    std::unique_ptr<TfFunc> hostA, hostB, joiner;
    bool joinerStepped = false;
    bool quickJoiner = false;
};

TEST_F(EndOfTurn, TwoProgramsReadingTheSameFilesEndTheTurnAlike) {
    HostsAndJoinerAtTheEndOf2000();

    std::vector<std::string> waits;
    const TurnSequence::WaitForFiles wait = [&](TfFunc& m, bool fin, const std::string& letters) {
        Joiner(m, fin);
        std::string status;
        m.TurnFilesStatus(fin, status);
        waits.push_back(std::string(fin ? "fin:" : "new:") + letters + ":" + status);
        for (char c : letters) ASSERT_EQ(status.find(c), std::string::npos) << status;
    };
    int researchCalls = 0;
    TurnSequence::Screens screens;
    screens.research = [&](int, int, bool) { ++researchCalls; };
    for (TfFunc* m : {hostA.get(), hostB.get()}) {
        TfFunc::SetRandomDrawSeed(99);
        EXPECT_FALSE(TurnSequence::Run(*m, wait, screens));
        EXPECT_EQ(m->CurrentYear, 2005);
    }
    EXPECT_EQ(waits, (std::vector<std::string>{"fin:PC:", "new:P:", "fin:PC:", "new:P:"}));
    EXPECT_TRUE(fs::exists(fs::path(hostA->GameFolder()) / "2005-RndEv.ini"));
    EXPECT_TRUE(fs::exists(hostA->ClimateFileName(2005)));

    // Bit for bit: the numeric state, the names and every list.
    EXPECT_EQ(0, std::memcmp(static_cast<const vd::TfFuncState*>(hostA.get()),
                             static_cast<const vd::TfFuncState*>(hostB.get()), sizeof(vd::TfFuncState)));
    for (int p = 0; p <= 8; ++p) EXPECT_EQ(hostA->PlayerNames(p), hostB->PlayerNames(p));
    EXPECT_EQ(hostA->SLDisplayedInfo.Items(), hostB->SLDisplayedInfo.Items());
    hostA->TakeStateLines();
    hostB->TakeStateLines();
    EXPECT_EQ(hostA->FileLines, hostB->FileLines);
    for (int p = 1; p <= 8; ++p)
        for (int y = 1900; y <= 2200; y += 5) {
            EXPECT_EQ(hostA->SLVisibleAction.At(p, y), hostB->SLVisibleAction.At(p, y));
            EXPECT_EQ(hostA->SLVisibleActionT.At(p, y), hostB->SLVisibleActionT.At(p, y));
        }
    // The joiner's turn arrived in both, as its file carries it.
    EXPECT_NEAR(hostA->GDP(2, 2005), joiner->GDP(2, 2005), 1e-6);
    EXPECT_NE(hostA->GDP(2, 2005), hostA->GDP(2, 2000));
}

// What a program keeps of the events for its own screens is no part of the world: the lists of
// every region's events and answers, the hint of its crises and the one-time events it has shown
// its player (a region's transport reads that region's own events, never these). Two programs
// that differ in all of it end the turn with the same world.
TEST_F(EndOfTurn, WhatAProgramKeepsOfTheEventsForItsScreensLeavesTheWorldAlone) {
    HostsAndJoinerAtTheEndOf2000();
    for (int p = 1; p <= 8; ++p)
        for (int y = 1900; y <= 2000; y += 5) {
            if (!hostB->SLVisibleAction.Exists(p, y)) hostB->SLVisibleAction.Create(p, y);
            if (!hostB->SLVisibleActionT.Exists(p, y)) hostB->SLVisibleActionT.Create(p, y);
            hostB->SLVisibleAction.At(p, y) = hostB->EventNames;
            hostB->SLVisibleActionT.At(p, y) = vd::StringList(hostB->EventNames.size(), "Do nothing");
        }
    hostB->CrisesHint = "War: -5.0";
    for (const char* e : {"BirthOfSuburbia", "GreenRevolution", "Highways", "MassExtinction13", "OilVis",
                          "TemperatureRise015"})
        hostB->SLDisplayedInfo.Add(e);

    const TurnSequence::WaitForFiles wait = [&](TfFunc& m, bool fin, const std::string&) { Joiner(m, fin); };
    for (TfFunc* m : {hostA.get(), hostB.get()}) {
        TfFunc::SetRandomDrawSeed(99);
        ASSERT_FALSE(TurnSequence::Run(*m, wait, {}));
    }
    EXPECT_EQ(0, std::memcmp(static_cast<const vd::TfFuncState*>(hostA.get()),
                             static_cast<const vd::TfFuncState*>(hostB.get()), sizeof(vd::TfFuncState)));
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*hostA)), vd::CombinedHash(vd::SharedStateHashes(*hostB)));
}

// A quicker player may have played the new turn to its end before a slower program reads the
// turn's start files: what it did in the new turn must not reach the slower program's start.
TEST_F(EndOfTurn, AQuickerPlayersEndOfTheNewTurnIsNotTakenForItsStart) {
    HostsAndJoinerAtTheEndOf2000();

    const TurnSequence::WaitForFiles wait = [&](TfFunc& m, bool fin, const std::string&) { Joiner(m, fin); };
    TfFunc::SetRandomDrawSeed(99);
    ASSERT_FALSE(TurnSequence::Run(*hostA, wait, {}));

    // The joiner has read the host's new-year file and played 2005 through before host B reads.
    joiner->ReadOtherPlayers();
    joiner->GDP(2, 2005) *= 1.5;
    joiner->EndTurnFinance(2, 2005);
    joiner->SaveTurnFile(true);
    quickJoiner = true;
    TfFunc::SetRandomDrawSeed(99);
    ASSERT_FALSE(TurnSequence::Run(*hostB, wait, {}));
    ASSERT_TRUE(fs::exists(fs::path(hostB->GameFolder()) / "2-2005Fin.ini"));

    EXPECT_EQ(hostA->GDP(2, 2005), hostB->GDP(2, 2005));
    EXPECT_EQ(0, std::memcmp(static_cast<const vd::TfFuncState*>(hostA.get()),
                             static_cast<const vd::TfFuncState*>(hostB.get()), sizeof(vd::TfFuncState)));
}

// Another player's file under its name: a link planted there is waited past (its owner replaces
// it when it writes the file); a file that is there but refused stops the turn with one message
// naming it, never a box and a turn that goes on without the file.
TEST_F(EndOfTurn, AnotherPlayersFileThatIsALinkIsWaitedForAndOneThatIsRefusedStopsTheTurn) {
    HostsAndJoinerAtTheEndOf2000();
    const fs::path file = fs::path(hostB->GameFolder()) / "2-2000Fin.ini";
    const std::string bytes = plat::ReadFileBytes(file.string()).value_or("");
    fs::remove(file);
    fs::create_symlink(fs::path(hostA->GameFolder()) / "2-2000Fin.ini", file);
    std::string status;
    hostB->TurnFilesStatus(true, status);
    EXPECT_EQ(status, "XPCCCCCC");
    fs::remove(file);
    plat::WriteFileAtomic(file.string(), bytes.substr(0, bytes.size() / 2));
    hostB->TurnFilesStatus(true, status);
    EXPECT_EQ(status, "XCCCCCC");

    storetest::RecordingServices services;
    hostB->SetServices(&services);
    const TurnSequence::WaitForFiles wait = [&](TfFunc& m, bool fin, const std::string&) { Joiner(m, fin); };
    try {
        TurnSequence::Run(*hostB, wait, {});
        ADD_FAILURE() << "the turn went on without the file";
    } catch (const plat::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("<Invalid file format>"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(services.messages.empty()) << services.messages[0];
    EXPECT_EQ(hostB->CurrentYear, 2000);
    hostB->SetServices(nullptr);
}

TEST_F(EndOfTurn, TheGameEndsAtItsEndYearBeforeAnythingIsShown) {
    hostA = Program("A", 1);
    hostA->GameMode = 1;
    hostA->PlayerNames(2) = "AI";
    hostA->EndYear = 2005;
    bool shown = false;
    TurnSequence::Screens screens;
    screens.summary = [&] { shown = true; };
    const TurnSequence::WaitForFiles none = [](TfFunc&, bool, const std::string&) {};
    EXPECT_TRUE(TurnSequence::Run(*hostA, none, screens));
    EXPECT_FALSE(shown);
}

// The turn screen's recalculations change the model, so each comes before the file that
// must carry it: mode 0 before the new-year file, mode 2 before the save.
TEST_F(EndOfTurn, TheScreensRefreshBeforeTheNewYearFileAndTheSave) {
    hostA = Program("S", 1);
    hostA->GameMode = 1;
    hostA->PlayerNames(2) = "AI";
    const fs::path folder = hostA->GameFolder();
    std::vector<std::string> seen;
    auto note = [&](const std::string& what) {
        seen.push_back(what + (fs::exists(folder / "1-2005.ini") ? " new-year" : "") +
                       (fs::exists(folder / "Act1.ini") ? " save" : ""));
    };
    TurnSequence::Screens screens;
    screens.refresh = [&](vd::RefreshMode mode) {
        note(mode == vd::RefreshMode::Recalculate ? "recalculate"
             : mode == vd::RefreshMode::Redraw    ? "redraw"
                                                  : "commit");
    };
    screens.summary = [&] { note("summary"); };
    screens.events = [&] { note("events"); };
    const TurnSequence::WaitForFiles none = [](TfFunc&, bool, const std::string&) {};
    EXPECT_FALSE(TurnSequence::Run(*hostA, none, screens));
    EXPECT_EQ(seen, (std::vector<std::string>{"recalculate", "summary new-year", "redraw new-year", "events new-year",
                                              "commit new-year"}));
    EXPECT_TRUE(fs::exists(folder / "Act1.ini"));
}

// The turn's prices come with the host's new-year files; a program whose screen did not
// recalculate after them offers them all the same, as every other program and a game built
// from the files do.
TEST_F(EndOfTurn, TheNewTurnsPricesAreOfferedWithoutARecalculation) {
    hostA = Program("S", 1);
    hostA->GameMode = 1;
    hostA->PlayerNames(2) = "AI";
    const TurnSequence::WaitForFiles none = [](TfFunc&, bool, const std::string&) {};
    // The turn summary comes before any recalculation of the new turn.
    bool moved = false;
    TurnSequence::Screens screens;
    screens.summary = [&] {
        for (int g = 0; g <= 3; ++g) {
            const double price = std::clamp(hostA->Price(2005, g), 0.5, g == 2 ? 30.0 : g == 3 ? 15.0 : 10.0);
            EXPECT_EQ(hostA->GetCurrentPrice(2005, g), price) << g;
            moved = moved || hostA->Price(2005, g) != hostA->Price(2000, g);
        }
    };
    ASSERT_FALSE(TurnSequence::Run(*hostA, none, screens));
    EXPECT_TRUE(moved);
}

// A region whose research fell below the industry that makes CFCs during its turn keeps the
// gases that its year opened with, not the ones this program's recalculations left there.
TEST_F(EndOfTurn, AResearchFallingBackKeepsTheIndustrialGasesTheYearOpenedWith) {
    hostA = Program("S", 1);
    hostA->GameMode = 1;
    hostA->PlayerNames(2) = "AI";
    TfFunc& f = *hostA;
    const double cfc = f.GHG_CFC_Em(1, 2000);
    const double other = f.GHG_Oth_Em(1, 2000);
    // The turn's recalculation with an advanced industry, then a fall of research to 10 levels.
    for (int a = 0; a <= 4; ++a) f.TechnologyLevel(1, 2000, a) = 8;
    f.GDP(1, 2000) *= 1.5;
    f.ClimateStep(2000);
    ASSERT_NE(f.GHG_CFC_Em(1, 2000), cfc);
    for (int a = 0; a <= 4; ++a)
        for (int y = 2000; y <= 2200; ++y) f.TechnologyLevel(1, y, a) = 2;
    const TurnSequence::WaitForFiles none = [](TfFunc&, bool, const std::string&) {};
    ASSERT_FALSE(TurnSequence::Run(f, none, {}));
    EXPECT_EQ(f.GHG_CFC_Em(1, 2000), cfc);
    EXPECT_EQ(f.GHG_Oth_Em(1, 2000), other);
}

// A game played alone cuts the units that research left behind as the turn opens, right after
// the automatic research and against the levels it left: research bought back later in the turn
// leaves the cut as it was, and the end of the turn makes no other. The turn's cuts file says
// which levels the cut was made against, so that a game built from the files makes it alike.
TEST_F(EndOfTurn, AloneTheObsoleteUnitsAreCutAsTheTurnOpens) {
    hostA = Program("S", 1);
    TfFunc& f = *hostA;
    f.GameMode = 1;
    f.PlayerNames(2) = "AI";
    auto setCoalLevel = [&](int from, int32_t level) {
        for (int t = from; t <= 2202; ++t) f.TechnologyLevel(1, t, 1) = level;
    };
    f.ExtractionBuilt(1, 1990, vd::ukCoal) = 100;
    setCoalLevel(1990, 13);
    const TurnSequence::WaitForFiles none = [](TfFunc&, bool, const std::string&) {};
    TurnSequence::Screens screens;
    // Coal research falls back when the turn of 2005 opens.
    screens.events = [&] { setCoalLevel(2005, 4); };
    ASSERT_FALSE(TurnSequence::Run(f, none, screens));
    const int32_t level = f.TechnologyLevel(1, 2005, 1);
    const int32_t cut = int32_t(100 * (1 - 0.05 * std::min(13 - level - 2, 10)));
    ASSERT_LT(cut, 100);
    EXPECT_EQ(f.ExtractionBuilt(1, 1990, vd::ukCoal), cut);
    EXPECT_EQ(f.CapacityLossNoted, 1);

    setCoalLevel(2005, 13);
    ASSERT_FALSE(TurnSequence::CloseTurn(f, none));
    EXPECT_EQ(f.ExtractionBuilt(1, 1990, vd::ukCoal), cut);
    const auto cuts = plat::ReadFileBytes(f.CapacityCutsFileName(1, 2005));
    ASSERT_TRUE(cuts);
    EXPECT_NE(cuts->find("Obsolete="), std::string::npos) << *cuts;

    // A game built alike and caught up from the files cuts the same units in the same turns.
    auto replay = Program("S", 1);
    replay->GameMode = 1;
    replay->PlayerNames(2) = "AI";
    replay->ExtractionBuilt(1, 1990, vd::ukCoal) = 100;
    for (int t = 1990; t <= 2202; ++t) replay->TechnologyLevel(1, t, 1) = 13;
    EXPECT_EQ(replay->CatchUpYears(), 2005);
    EXPECT_EQ(replay->ExtractionBuilt(1, 1990, vd::ukCoal), cut);
}

// No turn is played past the game's end: a turn that would go beyond it is refused before
// anything of it is closed or written.
TEST_F(EndOfTurn, NoTurnIsPlayedPastTheEndYear) {
    hostA = Program("S", 1);
    TfFunc& f = *hostA;
    f.GameMode = 1;
    f.PlayerNames(2) = "AI";
    f.EndYear = 2000;
    const double debt = f.GetDebt(1, 2000);
    const TurnSequence::WaitForFiles none = [](TfFunc&, bool, const std::string&) {};
    EXPECT_THROW(TurnSequence::Run(f, none, {}), vd::ModelError);
    EXPECT_EQ(f.CurrentYear, 2000);
    EXPECT_EQ(f.GetDebt(1, 2000), debt);
    EXPECT_FALSE(fs::exists(f.TurnFileName(1, 2000, true)));
}

TEST_F(EndOfTurn, LettersArriveInTheYearsEndingIn00_30_65BeforeTheEnd) {
    auto m = std::make_unique<TfFunc>();
    m->EndYear = 2100;
    for (const auto& [year, due] : {std::pair{2000, true}, {2030, true}, {2065, true}, {2005, false},
                                    {2035, false}, {2100, false}, {1965, true}}) {
        m->CurrentYear = year;
        EXPECT_EQ(TurnSequence::LetterDue(*m), due) << year;
    }
}

}  // namespace
