// The letters: the greeting of a new game and of the greeting years, the choice of writers until
// none is left, the death notices by cause, and the sentences shared with the life stories.
#include "FinalFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"

#include "model/StateHash.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/TfMessageHistory.h"
#include "platform/ui/Controls.h"

#include <QLabel>
#include <QTimer>

#include <map>
#include <tuple>
#include <utility>

namespace {

using turntest::Answerer;
using turntest::ScreenStandIn;

class Letters : public finaltest::FinalTest {
protected:
    TfMessageHistory& Window(TfFunc& f) {
        if (!fMessageHistory) return MakeLetters(f);
        return *fMessageHistory;
    }
    // The writers of a culture who have written, as "<index><status>".
    static std::vector<std::string> Used(TfFunc& f, int culture) {
        std::vector<std::string> used;
        for (int i = 0; i < 10; ++i)
            if (!f.LetterWriters().Status(culture, i).empty())
                used.push_back(std::to_string(i) + f.LetterWriters().Status(culture, i));
        return used;
    }
    static int Writer(TfFunc& f, int culture) {
        for (int i = 0; i < 10; ++i)
            if (!f.LetterWriters().Status(culture, i).empty()) return i;
        return -1;
    }
};

TEST_F(Letters, TheFirstLetterOfAGameGreetsAndSigns) {
    auto f = SinglePlayerGame(1900, 1950);
    TfMessageHistory& w = Window(*f);
    ASSERT_TRUE(w.PrepareGreeting(1, 1900));
    const int c = f->PRegion(1);
    const int i = Writer(*f, c);
    ASSERT_GE(i, 0);
    EXPECT_EQ(Used(*f, c), std::vector<std::string>{std::to_string(i) + "."});
    EXPECT_EQ(f->LetterWriters().GreetingYear(c, i), 1900);
    const QString name = QString::fromUtf8(TfMessageHistory::FirstName(c, i));
    EXPECT_EQ(w.LetterLines,
              (QStringList{"Hi, my name is " + name + ".", "I know you have taken responsibility for leading our country.",
                           "I'm beginning my adult life. I'd like to live safe, healthy life and be happy.",
                           "I'll do my best to make it happen and to give happiness to other people.",
                           "But the big picture - the state of the surrounding World - depends on You.",
                           "With all my young and faithful heart I wish you rule wisdom and conscience.", "Good luck, "}));
    EXPECT_EQ(w.lSignature->text(), name);
    EXPECT_TRUE(w.lT[6]->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.lT[0]->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(w.lT[7]->isHidden());
    // Seven lines stand centred: the block starts at (12 - 7) * 8 + 36.
    EXPECT_EQ(w.lT[0]->y(), 76);
    EXPECT_EQ(w.bOK->text(), "I'll do my best to give you a good world, " + name + ". I promise.");
    EXPECT_EQ(TfMessageHistory::PortraitKey(c, i), QStringLiteral("H_%1_%2").arg(c).arg(i));
}

// Ten writers a culture: every greeting takes a free one, and when none is left the choice ends
// without a letter instead of searching for ever. In world play all eighty are met.
TEST_F(Letters, WritersAreNeverReusedAndTheChoiceEndsWhenNoneIsFree) {
    for (const bool world : {false, true}) {
        SCOPED_TRACE(world);
        auto f = SinglePlayerGame(1900, 2200, world, world ? "World-1" : "Region-1");
        delete fMessageHistory;
        fMessageHistory = nullptr;
        TfMessageHistory& w = Window(*f);
        const int writers = world ? 80 : 10;
        for (int n = 0; n < writers; ++n) ASSERT_TRUE(w.PrepareGreeting(1, 1900)) << n;
        int used = 0;
        for (int c = 0; c < 8; ++c) used += int(Used(*f, c).size());
        EXPECT_EQ(used, writers);
        EXPECT_FALSE(w.PrepareGreeting(1, 1900));
        EXPECT_FALSE(w.HasLetter());
        w.ShowLetter();  // nothing to show: returns at once
    }
}

// In world play every free writer is as likely to write as any other, whichever culture she is
// of: with one writer left in one culture and ten in another, the lone one writes about one
// letter in eleven, not one in two.
TEST_F(Letters, EveryFreeWriterIsAsLikelyToWriteWhateverHerCulture) {
    auto f = SinglePlayerGame(1900, 2200, true, "World-1");
    TfMessageHistory& w = Window(*f);
    TfMessageHistory::Random().seed(67);
    constexpr int kLetters = 440;
    std::map<std::pair<int, int>, int> writers;
    for (int n = 0; n < kLetters; ++n) {
        f->LetterWriters().ResetHistory();
        for (int c = 0; c < 8; ++c)
            for (int i = 0; i < 10; ++i)
                if (c > 1 || (c == 0 && i < 9)) f->LetterWriters().SetStatus(c, i, "X");
        ASSERT_TRUE(w.PrepareGreeting(1, 1900));
        for (int c : {0, 1})
            for (int i = 0; i < 10; ++i)
                if (f->LetterWriters().Status(c, i) == ".") ++writers[{c, i}];
    }
    EXPECT_EQ(writers.size(), 11u);
    int total = 0;
    for (const auto& [writer, letters] : writers) {
        SCOPED_TRACE(std::to_string(writer.first) + "/" + std::to_string(writer.second));
        EXPECT_TRUE(writer.first == 1 || writer.second == 9);
        // Forty letters each are expected; a draw by culture first gives the lone writer 220.
        EXPECT_GT(letters, 15);
        EXPECT_LT(letters, 75);
        total += letters;
    }
    EXPECT_EQ(total, kLetters);
}

// A death notice by cause: the most recent writer dies, gets the cause's code and lines; a second
// notice in the same turn finds nobody left to die.
TEST_F(Letters, DeathNoticesTellTheCause) {
    auto f = SinglePlayerGame(1900, 2000);
    TfMessageHistory& w = Window(*f);
    const std::vector<std::tuple<const char*, const char*, QStringList>> causes{
        {"Hunger", "F", {"has died from hunger.", "Her last days were full of pain and despair.", "This was not the life she has hoped for..."}},
        {"DeadlyVirus", "V", {"has died from the plague.", "Her last days were full of pain and despair.", "This was not the life she has hoped for..."}},
        {"War", "W", {"has died in a bombed city.", "This was not the life she has hoped for..."}},
        {"WarNuclear", "N", {"has died from irradiation.", "Her last days were full of pain and despair.", "This was not the life she has hoped for..."}},
        {"TerrNuclear", "T", {"has died in a nuclear blast.", "This was not the life she has hoped for..."}},
        {"AbruptSeaLevelRise", "S", {"has drowned after sea barriers failed.", "This was not the life she has hoped for..."}},
        {"Drought", "X", {}},
    };
    const int c = f->PRegion(1);
    for (const auto& [cause, code, lines] : causes) {
        SCOPED_TRACE(cause);
        f->LetterWriters().ResetHistory();
        ASSERT_TRUE(w.PrepareGreeting(1, 1930));
        const int i = Writer(*f, c);
        ASSERT_TRUE(w.PrepareDeathNotice(1, 1940, QString::fromLatin1(cause)));
        EXPECT_EQ(f->LetterWriters().Status(c, i), code);
        EXPECT_EQ(f->LetterWriters().DeathYear(c, i), 1940);
        QStringList expected = lines;
        if (!expected.isEmpty()) expected[0] = QString::fromUtf8(TfMessageHistory::FirstName(c, i)) + " " + expected[0];
        EXPECT_EQ(w.LetterLines, expected);
        EXPECT_TRUE(w.iText->isHidden());
        EXPECT_FALSE(w.iDead->isHidden());
        // Her colour picture, as on her letter.
        EXPECT_EQ(w.PortraitName(), TfMessageHistory::PortraitKey(c, i) + ".jpg");
        EXPECT_TRUE(w.bOK->text().startsWith("I'm sorry, "));
        EXPECT_TRUE(w.lSignature->text().isEmpty());
        // The same turn's second catastrophe finds her dead already.
        EXPECT_FALSE(w.PrepareDeathNotice(1, 1940, QStringLiteral("War")));
        EXPECT_EQ(f->LetterWriters().Status(c, i), code);
    }
}

// Only the latest letter counts: when its writer is dead, an earlier one who lives is spared.
TEST_F(Letters, OnlyTheLatestWriterCanDie) {
    auto f = SinglePlayerGame(1900, 2000);
    TfMessageHistory& w = Window(*f);
    const int c = f->PRegion(1);
    ASSERT_TRUE(w.PrepareGreeting(1, 1900));
    const int first = Writer(*f, c);
    ASSERT_TRUE(w.PrepareGreeting(1, 1930));
    ASSERT_TRUE(w.PrepareDeathNotice(1, 1935, QStringLiteral("Hunger")));
    EXPECT_FALSE(w.PrepareDeathNotice(1, 1940, QStringLiteral("War")));
    EXPECT_EQ(f->LetterWriters().Status(c, first), ".");
    EXPECT_EQ(f->LetterWriters().DeathYear(c, first), 0);
    // Without any letter nobody dies.
    f->LetterWriters().ResetHistory();
    EXPECT_FALSE(w.PrepareDeathNotice(1, 1940, QStringLiteral("War")));
}

// The end of turn of a greeting year shows the real letter, which tells of the parents' years.
TEST_F(Letters, AGreetingYearBringsALetterAboutTheParentsYears) {
    auto f = SinglePlayerGame(1925, 1935, false, "Letters-1930");
    MakeLetters(*f);
    ScreenStandIn screen(*f);
    finaltest::LetterReader reader;
    finaltest::Calm(*f, 1, 1925);
    turntest::Answerer answers;
    EXPECT_EQ(turn::EndTurn(*f, 1, screen.access), turn::TurnEnd::NextTurn);
    ASSERT_EQ(reader.letters.size(), 1u);
    const QStringList& shown = reader.letters[0];
    ASSERT_GE(shown.size(), 7);
    // The parents' years run from 1925 to 1925: nothing grew, nothing changed.
    EXPECT_TRUE(shown[0].startsWith("Hi, my name is "));
    EXPECT_EQ(shown[1], "My parents lived in times of economic stagnation.");
    EXPECT_EQ(shown[2], "Prosperity was stable, though people had hoped for more.");
    EXPECT_TRUE(shown.contains("I'm beginning my adult life. I'd like to live safe, healthy life and be happy."));
    const int c = f->PRegion(1);
    int greeted = 0;
    for (int i = 0; i < 10; ++i) greeted += f->LetterWriters().GreetingYear(c, i) == 1930;
    EXPECT_EQ(greeted, 1);
}

// A letter tells the catastrophes the model gives for the parents' years, whether or not the
// player was shown them (a flood in a turn whose list lacks it, a war that the list holds but the
// draws never gave), and telling them changes nothing: the world every player's program holds and
// the events this program remembers stay as they were.
TEST_F(Letters, ALetterTellsTheCatastrophesThatHappenedAndChangesNothing) {
    auto f = SinglePlayerGame(1900, 2000);
    TfMessageHistory& w = Window(*f);
    f->Temp(1910, 1) = 2.5;  // an abrupt rise of the sea at a chance of 0.25
    f->Ev_Random_AbruptSeaLevelRise(1910) = 0;
    for (int y = 1900; y <= 1925; y += 5) {
        f->Ev_Random_War(1, y) = 9999;
        if (!f->SLVisibleAction.Exists(1, y)) f->SLVisibleAction.Create(1, y);
    }
    f->SLVisibleAction.At(1, 1915) = {"War"};
    ASSERT_EQ(f->SeaLevelAbruptRise(1910), 0);
    const uint64_t world = vd::CombinedHash(vd::SharedStateHashes(*f));
    const vd::StringList memory = f->SLDisplayedInfo.Items();

    ASSERT_TRUE(w.PrepareGreeting(1, 1930));
    const QString letter = w.LetterLines.join(QLatin1Char(' '));
    EXPECT_TRUE(letter.contains("a giant flood caused be sea walls failure.")) << letter.toStdString();
    EXPECT_FALSE(letter.contains("a war")) << letter.toStdString();
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*f)), world);
    EXPECT_EQ(f->SLDisplayedInfo.Items(), memory);
    EXPECT_EQ(f->SeaLevelAbruptRise(1910), 0);
}

TEST(LetterSentences, HardshipsAndCatastrophesJoinIntoSentences) {
    auto joined = [](const QStringList& items) {
        return outcome::WrapItems(items, 100000, [](const QString& t) { return int(t.size()); }).join("|");
    };
    outcome::LivedYears l;
    l.pollution = l.climate = true;
    EXPECT_EQ(joined(outcome::HardshipItems(l, outcome::Voice::Parents)),
              "They had to endure a heavily polluted environment and a rampant climate change.");
    l.famine = l.energy = true;
    EXPECT_EQ(joined(outcome::HardshipItems(l, outcome::Voice::Herself)),
              "She had to endure a terrible famine, serious energy shortages, a heavily polluted environment and a "
              "rampant climate change.");
    outcome::LivedYears only;
    only.climate = true;
    EXPECT_EQ(joined(outcome::HardshipItems(only, outcome::Voice::Herself)),
              "She lived during times of a rampant climate change.");
    EXPECT_EQ(joined(outcome::HardshipItems(only, outcome::Voice::Parents)),
              "They had to live during times of a rampant climate change.");

    outcome::LivedYears e;
    e.crisis = e.war = e.plague = e.flood = true;
    // A writer killed in the war is not told to have lived through it.
    EXPECT_EQ(joined(outcome::EventItems(e, "W", outcome::Voice::Herself, "Anna")),
              "Anna faced a collapse of currency, a deadly plague and a giant flood caused be sea walls failure.");
    e.crisis = false;
    e.nuclearWar = true;
    EXPECT_EQ(joined(outcome::EventItems(e, ".", outcome::Voice::Parents, QString())),
              "They lived through a deadly plague, a nuclear war and a giant flood caused be sea walls failure.");

    // Wrapping: an item that passes the limit starts a new line.
    EXPECT_EQ(outcome::WrapItems({"aaaa, ", "bbbb and ", "cc."}, 12, [](const QString& t) { return int(t.size()); }),
              (QStringList{"aaaa, ", "bbbb and cc."}));
    EXPECT_EQ(outcome::PeriodText(1930), "mid. 20th century");
    EXPECT_EQ(outcome::PeriodText(2199), "late 22nd century");
    EXPECT_EQ(outcome::PeriodText(2200), "");
    EXPECT_EQ(outcome::EconomyText(1, 3, true), " lived in times of growing economy.");
    EXPECT_EQ(outcome::ProsperityText(2, 5, 10, 10), "Prosperity was growing and people had a feeling of progress.");
    // The welfare level gives the line, within what the wealth per head allows: no growing or
    // stable prosperity while it fell by more than a tenth, no declining one while it rose by more.
    EXPECT_EQ(outcome::ProsperityText(2, 5, 36, 7.5), "Prosperity was slowly declining.");
    EXPECT_EQ(outcome::ProsperityText(4, 4, 36, 7.5), "Prosperity was slowly declining.");
    EXPECT_EQ(outcome::ProsperityText(9, 2, 36, 7.5),
              "Prosperity was declining rapidly, dashing peoples' hopes for a better future.");
    EXPECT_EQ(outcome::ProsperityText(9, 2, 10, 12), "Prosperity was stable, though people had hoped for more.");
    EXPECT_EQ(outcome::ProsperityText(2, 9, 10, 12),
              "Prosperity was growing rapidly, making lives of people much better.");
    EXPECT_EQ(outcome::ProsperityText(2, 1, 10, 10.5), "Prosperity was stable, though people had hoped for more.");
}

// The letter and the notice fit their window in English and German, and none of their lines is
// left in English in German.
TEST_F(Letters, LetterAndNoticeFitInBothLanguages) {
    for (const char* language : {"1", "2"}) {
        SCOPED_TRACE(language);
        const bool german = language[0] == '2';
        testsupport::MissedTranslations missed;
        // The writers' names are looked up for their forms of address; most have none.
        for (int c = 0; c < TfMessageHistory::kCultures; ++c)
            for (int i = 0; i < TfMessageHistory::kWriters; ++i)
                missed.Ignore({QString::fromUtf8(TfMessageHistory::FirstName(c, i)).trimmed()});
        QStringList english;
        auto readEnglish = [&](TfMessageHistory& w) {
            if (!german) return;
            english << testsupport::EnglishTexts(&w);
            for (const QString& line : w.LetterLines)
                if (testsupport::ReadsEnglish(line)) english << line;
        };
        ChooseLanguage(language);
        auto f = SinglePlayerGame(1900, 2000, false, std::string("Fit-") + language);
        delete fMessageHistory;
        fMessageHistory = nullptr;
        TfMessageHistory& w = Window(*f);
        ASSERT_TRUE(w.PrepareGreeting(1, 1900));
        w.show();
        EXPECT_EQ(testsupport::ClippedTexts(&w).join("\n").toStdString(), "");
        EXPECT_EQ(testsupport::OutsideTheScreen(&w).join("\n").toStdString(), "");
        readEnglish(w);
        if (std::string(language) == "2") {
            EXPECT_TRUE(w.LetterLines[0].startsWith("Hallo, ")) << w.LetterLines[0].toStdString();
        }
        // Every writer's name fits the answer.
        for (int c = 0; c < 8; ++c)
            for (int i = 0; i < 10; ++i) {
                w.bOK->setText(plat::Tr("I'll do my best to give you a good world, ") + w.GetCharacterName(c, i, 2) +
                               plat::Tr(". I promise."));
                EXPECT_EQ(testsupport::ClippedTexts(&w).join("\n").toStdString(), "") << c << i;
            }
        w.hide();
        // A death in war, and one of hunger as the end of a turn short of food brings it.
        ASSERT_TRUE(w.PrepareDeathNotice(1, 1905, QStringLiteral("WarNuclear")));
        w.show();
        EXPECT_EQ(testsupport::ClippedTexts(&w).join("\n").toStdString(), "");
        EXPECT_EQ(testsupport::OutsideTheScreen(&w).join("\n").toStdString(), "");
        readEnglish(w);
        w.hide();
        ASSERT_TRUE(w.PrepareGreeting(1, 1910));
        ASSERT_TRUE(w.PrepareDeathNotice(1, 1915, QStringLiteral("Hunger")));
        w.show();
        EXPECT_EQ(testsupport::ClippedTexts(&w).join("\n").toStdString(), "");
        EXPECT_EQ(testsupport::OutsideTheScreen(&w).join("\n").toStdString(), "");
        readEnglish(w);
        w.hide();
        EXPECT_EQ(english.join('\n').toStdString(), "");
        if (german) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
    }
}

}  // namespace
