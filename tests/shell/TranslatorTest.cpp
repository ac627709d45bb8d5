// Translating whole windows, combo boxes and menus; and the shipped translation files.
#include "ShellFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Checks translation at two levels. The fixture's tests load a small word list of their own into a
// separate translator and run it over live windows, menus and combo boxes, looking at the texts
// and at the charset mark left on each object. The ShippedTranslations tests need no window: they
// read the built program's translation files through plat::TranslationTable and check their
// format, their coverage of the source code and the wording of the German texts. The larger of
// them collect every finding in one string and compare it with an empty one, so a single run
// reports them all.
class TranslatorTest : public ShellTest {
protected:
    void SetUp() override {
        // The base comes first, because it makes the program folder that the word list is written
        // into.
        ShellTest::SetUp();
        dir.Write("Translator/Test.txt",
                  plat::FormatTranslationFile({{"Title", "Titel"}, {"Label", "Beschriftung"}, {"Button", "Knopf"},
                                               {"Tool", "Werkzeug"}, {"Group", "Gruppe"}, {"Check", "Prüfen"},
                                               {"Page one", "Seite eins"}, {"Hint", "Hinweis"}, {"File", "Datei"},
                                               {"Open", "Öffnen"}, {"Copy", "Kopieren"}, {"Memo text", "Notiz"},
                                               {"Item", "Eintrag"}, {"Other item", "Anderer Eintrag"},
                                               {"Action", "Aktion"}, {"Symbol", "Zeichen"},
                                               {"Tagged", "Markiert"}, {"Edit text", "Bearbeiten"}}));
        // The charset is given by name but marked on the widgets as a number: the tests below
        // expect 238 for this one.
        translator.LoadLanguage("Test.txt", "EASTEUROPE_CHARSET");
    }
    TTranslatorClass translator;
};

// Gives -1 for an object without the mark, so that "not marked" can be told from a real charset
// number.
int Charset(const QObject* o) {
    const QVariant v = o->property(TTranslatorClass::kCharsetProperty);
    return v.isValid() ? v.toInt() : -1;
}

TEST_F(TranslatorTest, WholeWindowIsTranslatedInPlace) {
    QWidget window;
    window.setWindowTitle("Title");
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel("Label");
    label->setToolTip("Hint");
    // A label with a picture and no text. Setting a text on a QLabel drops its pixmap, so the
    // translator has to leave this one alone.
    auto* picture = new QLabel;
    picture->setPixmap(QPixmap(10, 10));
    auto* button = new QPushButton("Button");
    auto* tool = new QToolButton;
    tool->setText("Tool");
    auto* group = new QGroupBox("Group");
    // A child of the group and not of the window itself: the walk has to go down through nested
    // widgets, as it must for the label on the tab page.
    auto* check = new QCheckBox("Check", group);
    auto* tabs = new QTabWidget;
    auto* page = new QWidget;
    auto* pageLabel = new QLabel("Label", page);
    tabs->addTab(page, "Page one");
    auto* memo = new QPlainTextEdit("Memo text");
    // This text does have an entry in the word list, so finding it unchanged shows that the line
    // edit was left out on purpose and not for want of a translation.
    auto* edit = new QLineEdit("Edit text");
    auto* combo = new QComboBox;
    combo->addItem("Item");
    combo->setToolTip("Hint");
    auto* symbol = new QLabel("Symbol");
    // A label in a symbol font still has its text translated but gets no charset mark, since
    // another charset could replace its signs.
    symbol->setFont(QFont("Wingdings"));
    auto* tagged = new QLabel("Tagged");
    // The tag 255 has the same effect as the symbol font: the text is translated, the charset is
    // left as it is.
    tagged->setProperty(TTranslatorClass::kTagProperty, 255);
    for (QWidget* w : std::initializer_list<QWidget*>{label, picture, button, tool, group, tabs, memo, edit, combo, symbol, tagged})
        layout->addWidget(w);
    auto* menuBar = new QMenuBar(&window);
    // The list has "File" without the ampersand, so the shortcut mark must be taken out before the
    // lookup. "&File" is looked up as "File" and becomes "Datei".
    QMenu* file = menuBar->addMenu("&File");
    QAction* open = file->addAction("&Open");
    QMenu* sub = file->addMenu("Copy");
    QAction* unknown = sub->addAction("&Unknown");
    auto* popup = new QMenu(&window);
    QAction* copy = popup->addAction("&Copy");
    // Belongs to the window but to no menu, so it is reached only if the window's actions are
    // searched too.
    auto* action = new QAction("Action", &window);

    translator.TranslateForm(&window);

    EXPECT_EQ(window.windowTitle(), "Titel");
    EXPECT_EQ(label->text(), "Beschriftung");
    EXPECT_EQ(label->toolTip(), "Hinweis");
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(button->text(), "Knopf");
    EXPECT_EQ(tool->text(), "Werkzeug");
    EXPECT_EQ(group->title(), "Gruppe");
    EXPECT_EQ(check->text(), "Prüfen");
    EXPECT_EQ(tabs->tabText(0), "Seite eins");
    EXPECT_EQ(pageLabel->text(), "Beschriftung");
    EXPECT_EQ(memo->toPlainText(), "Notiz");
    EXPECT_EQ(edit->text(), "Edit text");  // typed text is the user's
    EXPECT_EQ(combo->itemText(0), "Item");  // combo items are translated by TranslateComboBox
    EXPECT_EQ(combo->toolTip(), "Hinweis");
    EXPECT_EQ(symbol->text(), "Zeichen");
    EXPECT_EQ(tagged->text(), "Markiert");
    EXPECT_EQ(file->title(), "Datei");
    EXPECT_EQ(open->text(), "Öffnen");
    EXPECT_EQ(sub->title(), "Kopieren");
    EXPECT_EQ(unknown->text(), "Unknown");  // the "&" goes even without a translation
    EXPECT_EQ(copy->text(), "Kopieren");
    EXPECT_EQ(action->text(), "Aktion");

    // The line edit is in this list although its text was kept: what the user types there must
    // still be shown in the right charset.
    for (QObject* o : std::initializer_list<QObject*>{&window, label, button, group, check, memo, edit})
        EXPECT_EQ(Charset(o), 238) << o->metaObject()->className();
    EXPECT_EQ(Charset(symbol), -1);
    EXPECT_EQ(Charset(tagged), -1);
    // The tool button is translated like the others but carries no mark.
    EXPECT_EQ(Charset(tool), -1);

    // Translating again finds no source texts among the translations: nothing changes.
    translator.TranslateForm(&window);
    EXPECT_EQ(label->text(), "Beschriftung");
}

TEST_F(TranslatorTest, ComboBoxKeepsItsSelectionAndFiresNothing) {
    QComboBox combo;
    // An editable combo box keeps its current text in a line edit as well, so that text has to
    // follow the translated item.
    combo.setEditable(true);
    combo.addItems({"Item", "Other item", "Untranslated"});
    combo.setCurrentIndex(1);
    combo.setToolTip("Hint");
    // The spies are attached after the items and the selection are set, so they count only what
    // the translation itself sends out.
    QSignalSpy index(&combo, &QComboBox::currentIndexChanged);
    QSignalSpy text(&combo, &QComboBox::currentTextChanged);
    translator.TranslateComboBox(&combo);
    EXPECT_EQ(combo.itemText(0), "Eintrag");
    EXPECT_EQ(combo.itemText(2), "Untranslated");
    // The selection is kept by position: the second item is still chosen, though its text has
    // changed from "Other item" to "Anderer Eintrag".
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "Anderer Eintrag");
    EXPECT_EQ(combo.toolTip(), "Hinweis");
    EXPECT_EQ(Charset(&combo), 238);
    // A signal here would reach the window's handlers as if the user had chosen something, so
    // translating must stay silent.
    EXPECT_EQ(index.count(), 0);
    EXPECT_EQ(text.count(), 0);
}

TEST_F(TranslatorTest, TextsNormalizeAndUseTheTable) {
    EXPECT_EQ(translator.Translate("Title"), "Titel");
    // The text is looked up by its normalised key, so "Title!" finds the entry for "Title". The
    // result is the entry's translation as it stands, without the exclamation mark.
    EXPECT_EQ(translator.TranslateText("Title!"), "Titel");
    // Blanks and punctuation are both dropped from the key, while the case of the letters is kept.
    EXPECT_EQ(TTranslatorClass::NormalizeKey("Game over!"), "Gameover");
    EXPECT_EQ(translator.Translate(""), "");
}

TEST(ShippedTranslations, FilesLoadCompletelySortedWithCrLf) {
    for (const char* name : {"Deutsch.txt", "English.txt"}) {
        const std::string path = std::string(VERDANTH_PROGRAM_DIR "/Translator/") + name;
        plat::TranslationTable table;
        ASSERT_TRUE(table.LoadFile(path, "ANSI_CHARSET")) << name;
        // Strictly smaller, so the check covers the order and also rules out two entries with the
        // same source text. Starting at 1 keeps i - 1 in range.
        for (size_t i = 1; i < table.Count(); ++i) EXPECT_LT(table.Source(i - 1), table.Source(i)) << name;
        // Opened as binary, because text mode on Windows turns CR LF into LF and the count below
        // would find no CR.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        size_t lf = 0, crlf = 0;
        // Counts every LF, and separately those that follow a CR; equal counts mean that no line
        // ends in a bare LF. For "a\r\nb\n" they would be 2 and 1. The test for i > 0 keeps a
        // leading LF from reading before the start.
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') ++lf, crlf += (i > 0 && bytes[i - 1] == '\r');
        EXPECT_EQ(lf, crlf) << name;
        // The file has one line more than the table has entries, and each line, the last included,
        // is closed by a line end. A table of 700 entries needs 701 of them; a line that failed to
        // load would upset the sum.
        EXPECT_EQ(lf, table.Count() + 1) << name;
    }
}

TEST(ShippedTranslations, GermanCoversTheMessageAndWaitBoxes) {
    plat::TranslationTable table;
    ASSERT_TRUE(table.LoadFile(VERDANTH_PROGRAM_DIR "/Translator/Deutsch.txt", "ANSI_CHARSET"));
    std::set<std::string> sources;
    // The source texts are gathered into a set, so the check is for the exact wording and does not
    // pass through the lookup's own rules.
    for (size_t i = 0; i < table.Count(); ++i) sources.insert(table.Source(i));
    for (const char* text : {"Warning", "Error", "Confirm", "OK", "Yes", "No", "Synchronizing players"})
        EXPECT_TRUE(sources.count(text)) << text;
}

// Every text the code looks up by its English words, and every message it raises in English, has
// a German entry: the windows' walks in German cannot reach every message of every handler.
TEST(ShippedTranslations, GermanHasEveryTextTheCodeTranslatesByName) {
    plat::TranslationTable table;
    ASSERT_TRUE(table.LoadFile(VERDANTH_PROGRAM_DIR "/Translator/Deutsch.txt", "ANSI_CHARSET"));
    // A call with literal text only: Tr("..."), the model's tr("...") and the decisions' T("..."),
    // and messages given as a literal to the message box.
    const std::regex call(
        R"re(\b(?:Tr|tr|trColon|T|(?:MessageBox|ShowMessage)\(\s*QStringLiteral)\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
    // The first pattern captures one or more literals standing side by side, as C++ joins them
    // into one text; this one then takes them apart and drops the quotes. An escaped quote does
    // not end a literal. From Tr("Game " "over") the parts are "Game " and "over". A call with a
    // variable among its arguments does not match the Tr forms.
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    // At least two letters in a row. Texts without such a pair, like "%" or "C", are not held to
    // need an entry; "OK" is.
    const std::regex word("[A-Za-z]{2,}");
    std::vector<std::string> missing;
    // Counts calls and not different texts, so the same text looked up twice counts twice.
    std::size_t found = 0;
    // Lexmill is left out: it speaks English whatever the game's language.
    for (const char* folder : {"shell", "setup", "turn", "outcome", "model"}) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(VERDANTH_SOURCE_DIR "/") + folder)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string code(std::istreambuf_iterator<char>(in), {});
            // The iterator keeps pointing into `code`, which is why the file's content is held in
            // a named string for as long as the loop runs. The same goes for `parts` below.
            for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m) {
                std::string text;
                const std::string parts = (*m)[1].str();
                for (auto l = std::sregex_iterator(parts.begin(), parts.end(), literal); l != std::sregex_iterator(); ++l)
                    text += (*l)[1].str();
                // The escapes that the code's texts use.
                std::string plain;
                // The source code holds an escape as two characters, while the table is asked for
                // the text the program would have at run time. A backslash with n or r becomes the
                // control character; before another character it is just dropped, so \" becomes a
                // plain quote. The inner ++i skips the character already used.
                for (std::size_t i = 0; i < text.size(); ++i) {
                    if (text[i] == '\\' && i + 1 < text.size()) {
                        ++i;
                        plain += text[i] == 'n' ? '\n' : text[i] == 'r' ? '\r' : text[i];
                    } else {
                        plain += text[i];
                    }
                }
                if (!std::regex_search(plain, word)) continue;
                // Counted after the word check and before the lookup, so that the total covers
                // texts with and without an entry.
                ++found;
                if (!table.Find(plat::ExpandLineBreaks(plain)))
                    missing.push_back(e.path().filename().string() + ": " + plain);
            }
        }
    }
    // Sorting must come first, as std::unique drops only equal neighbours. The file name is part
    // of each line, so a text used twice in one file is reported once, but in two files twice.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    // Without this floor the test would pass when the pattern matches nothing, for instance after
    // the lookup functions are renamed.
    EXPECT_GT(found, 500u) << "the calls are no longer recognised";
    std::string all;
    for (const auto& m : missing) all += m + "\n";
    EXPECT_EQ(all, "");
}

// The German texts keep one style: the percent sign right after its number, a falling or rising
// figure named by its verb and not by a minus or a plus too, one word ("Runde") for a turn and one
// ("Kraftstoff") for liquid fuels, one name for one figure, "Sie" to the player in every window
// and letter, a year written out in a unit ("/J" would read as joules beside "Mtoe"), a level
// reached written as a sentence, and the adjectives of the letters in their case.
TEST(ShippedTranslations, GermanTextsKeepOneStyle) {
    plat::TranslationTable table;
    ASSERT_TRUE(table.LoadFile(VERDANTH_PROGRAM_DIR "/Translator/Deutsch.txt", "ANSI_CHARSET"));
    // A wording that must not occur, with the words that report it. "12 %" is caught and "12%" is
    // not; "/J" is caught unless "ahr" follows, so "/Jahr" may stand. In the patterns for rising
    // and falling figures the part between verb and "um" may not contain a full stop or a
    // semicolon, which keeps the verb and its number in one sentence.
    const struct Rule {
        const char* what;
        std::regex pattern;
    } rules[] = {
        {"a blank before the percent sign", std::regex("[0-9] %")},
        {"a falling figure with a minus", std::regex("(sinkt|sinken|senkt|senken|fällt|schrumpft)( [^.;]*)? um -[0-9]")},
        {"a rising figure with a plus", std::regex("(steigt|steigen|erhöht|erhöhen|wächst|wachsen|hebt|heben)( [^.;]*)? um \\+")},
        {"\"Zug\" for a turn", std::regex("\\b(Spiel)?[Zz]ug(es|bilanz)?\\b")},
        {"a blank before a colon", std::regex("[^ ] :( |$)")},
        {"another word for liquid fuels", std::regex("Treibstoff|[Ff]lüssige[nr]? Brennstoff")},
        {"\"du\" to the player", std::regex("\\b([Dd]u|[Dd]ir|[Dd]ich|[Dd]ein(e[mnrs]?)?)\\b")},
        {"\"/J\" for a year", std::regex("/J(?!ahr)")},
        {"\"pro Jahr\" beside \"/Jahr\"", std::regex("pro Jahr")},
        {"a level reached with a colon", std::regex("erreich(t|en) Stufe:")},
        {"\"Volk\" for the people", std::regex("\\bVolk\\b")},
    };
    std::string broken;
    // Each rule is tried on each translation, so one text can be reported under several rules. The
    // English source is printed beside it to find the entry by.
    for (std::size_t i = 0; i < table.Count(); ++i)
        for (const Rule& r : rules)
            if (std::regex_search(table.Translation(i), r.pattern))
                broken += std::string(r.what) + ": " + table.Source(i) + " = " + table.Translation(i) + "\n";
    EXPECT_EQ(broken, "");
    // Gives "(none)" for a text without an entry, so that the comparison fails with a readable
    // word and no null pointer is followed.
    auto german = [&](const char* english) {
        const std::string* t = table.Find(plat::ExpandLineBreaks(english));
        return t ? *t : std::string("(none)");
    };
    // The birth rate on the turn screen and in the final score.
    EXPECT_EQ(german("Fert."), "Geb.-Rate");
    EXPECT_EQ(german("Fertility"), "Geburtenrate");
    EXPECT_EQ(german("With all my young and faithful heart I wish you rule wisdom and conscience."),
              "Von ganzem Herzen, jung und treu: Regieren Sie mit Weisheit und Gewissen!");
    // A choice that accepts a shortage says so; it asks nothing.
    EXPECT_EQ(german("Let it be this way"), "So sei es");
    // The degree sign of the temperature, the German year of a rate.
    EXPECT_EQ(german("C"), " °C");
    // The rate is written "/Jahr", in keeping with the rules above, which refuse both "/J" and
    // "pro Jahr".
    EXPECT_EQ(german("/y"), "/Jahr");
    EXPECT_EQ(german("% a year"), "%/Jahr");
}


// One German term for each concept the game names in many places: every text that names it uses
// the term, and no text of the translation or of the German manuals uses another word for it.
TEST(ShippedTranslations, GermanNamesEachConceptWithOneTerm) {
    plat::TranslationTable table;
    ASSERT_TRUE(table.LoadFile(VERDANTH_PROGRAM_DIR "/Translator/Deutsch.txt", "ANSI_CHARSET"));
    // Each concept is checked from two sides: the German of the texts in `naming` must contain
    // `term`, and `other` must not turn up anywhere. The second side is needed because a wrong
    // word can contain the right one: "Flüssigkraftstoff" satisfies the term "Kraftstoff" and is
    // caught only by `other`. A pattern such as "^GTL$" refuses the bare abbreviation as a whole
    // text but allows it within a longer one.
    const struct Concept {
        const char* what;
        std::regex term;
        std::vector<const char*> naming;  // English texts whose German names the concept
        std::regex other;                 // the words that are not the term
    } concepts[] = {
        {"liquid fuels", std::regex("[Kk]raftstoff"),
         {"Oil balanced", "Oil shortage", "Oil surplus", "Liquids", "Liquid fuels production", "Liquids demand (mtoe/y)",
          "Liquid fuels demand", "Liquids demand", "Liquid fuels available (total)", "Liquids available (per capita)",
          "Liquid fuels reduct.", "Not enough liquid fuels.", "Fuel shortages", "Replace liquid fuels"},
         std::regex("Ölmangel|Ölüberschuss|Öl ausgegl|Treibstoff|Flüssig(brenn|kraft)stoff|[Ff]lüssige[nr]? Brennstoff")},
        {"electricity and heat", std::regex("Strom(- und| und| oder) Wärme"),
         {"Heat && Electricity", "En. balanced", "En. shortage", "En. surplus", "Energy demand (mtoe/y)",
          "Electr. and Heat demand", "Electr. and Heat available (total)", "Electr. and Heat available (per capita)",
          "Not enough energy.", "Biomass, instead of being burned for heat or electricity will be converted to biofuels.",
          "Algae fuels don't decrease energy available for heating and electricity.",
          "Every turn when energy or fuel demand is not satisfied reduces your score by 25"},
         std::regex("Strom(mangel|überschuss|bedarf|angebot| ausgegl)|Wärme( und| oder| &&?) Strom|Elektrizität|"
                    "Energie oder Kraftstoff")},
        {"a response to an event or a crisis", std::regex("Reaktion"),
         {"Early response (start in 1980)", "Delayed response (start in 2000)", "Late response (start in 2015)",
          "Very early response (start in 1980)", "Early response (start in 2000)", "Available actions",
          "Free funds for current actions"},
         std::regex("Antwort|Mögliche Maßnahmen|für die Maßnahmen")},
        // The shared folder of a game of several people; the program's own folder is another.
        {"the game directory", std::regex("Spielverzeichnis"),
         {"Game dir.", "Game directory", "Game directory doesn't exist"},
         std::regex("Spielverz\\.|Spielordner")},
        {"the program folder", std::regex("Programmverzeichnis"),
         {"Cannot write to game directory.", "The language cannot be stored, because the program folder cannot be written:",
          "The manuals are PDF files, and no program to show them was found. They lie in the program folder:"},
         std::regex("Programmordner|Programmverz\\.")},
        {"a birth rate", std::regex("Geburtenrate|Geb\\.-Rate"),
         {"Fertility", "Fert.", "Fertility change",
          "Note: Primary factor deciding the fertility rate is wealth of your society."},
         std::regex("Fruchtbarkeit|Fruchtb\\.")},
        {"coal to liquids", std::regex("Kohleverflüssigung"), {"CTL", "Liquids production: CTL"}, std::regex("^CTL$")},
        {"gas to liquids", std::regex("Gasverflüssigung"), {"GTL", "Liquids production: GTL"}, std::regex("^GTL$")},
        // A reactor's accident, apart from the weapons' war and terror that keep "Atom".
        {"a reactor disaster", std::regex("Reaktorkatastrophe"),
         {"Nuclear disaster", "Nuclear disaster!", "Nuclear disaster in another region", "Reactor disaster probability"},
         std::regex("Atomkatastrophe|Atomunfall|Kernkraftunfall")},
        {"nuclear power", std::regex("Kernkraft"),
         {"Nuclear", "Nuclear power", "Invest in nuclear energy", "Phase-out nuclear tech. - gradually",
          "Phase-out nuclear tech. - 20 years", "Phase-out nuclear tech. - now",
          "Phase-out nuclear tech. in face of a nuclear war", "Nuclear energy is too dangerous."},
         std::regex("Atomausstieg|Atomkraft|Atomenergie|Kernenergie")},
        // One game, whether played alone, with others or watched.
        {"a game", std::regex("Spiel"),
         {"New game", "Host multiplayer game", "Join multiplayer game", "Game monitoring", "Join the game",
          "Game has already begun. It's to late to join.", "The game is full. No more players can join.",
          "Waiting for game start."},
         std::regex("[Pp]artie")},
        {"per head", std::regex("pro Kopf"),
         {"GDP/cap.", "GDP per capita", "Food demand/cap.", "Provide basic medical protection (cost 500/cap.)"},
         std::regex("/Kopf|je Kopf")},
        {"the cost of research", std::regex("Forschungskosten"),
         {"Technology cost will rise to 150%, happiness will drop by -3.",
          "Technology cost will be reduced back to 100%, happiness will grow by +3.",
          "Lack of freedoms reduce initiative. Research cost +50%",
          "Biologically active pollutants destroy neural system, reducing IQ. Research cost rises."},
         std::regex("Technik(kosten| kostet)|Forschung wird teurer")},
        // The money a region has to spend this turn.
        {"the funds", std::regex("Mittel"),
         {"Available funds: ", "Sufficient funds: ", "Money shortage: ",
          "Not enough money - click to see the available options", "Not enough money", ". Not enough money.",
          "You have not enough funds!"},
         std::regex("Geldmangel|genug Geld")},
        {"after the measure", std::regex("Nach der Maßnahme"), {"After action", "After action: ", "After action: x"},
         std::regex("^Danach")},
        {"preparing for droughts and flash floods", std::regex("Vorsorge gegen (Dürre|Sturzfluten)"),
         {"Drought preparation", "Flash floods preparation", "Upgrade flood defences",
          "Drought protections will not be upgraded", "Floods protections will not be upgraded"},
         std::regex("Hochwasserschutz|Dürreschutz")},
    };
    std::string broken;
    for (const Concept& c : concepts) {
        // Which list an English text belongs to follows from what its German says, not from its
        // English words: "Cannot write to game directory." stands under the program folder and
        // must name the "Programmverzeichnis".
        for (const char* english : c.naming) {
            const std::string* german = table.Find(english);
            // A listed text without an entry is reported as such and not passed to the pattern.
            // This also shows when an English text has been reworded in the table but not in the
            // list above.
            if (!german)
                broken += std::string(c.what) + ": no German for " + english + "\n";
            else if (!std::regex_search(*german, c.term))
                broken += std::string(c.what) + ": " + english + " = " + *german + "\n";
        }
        // Goes through the whole table and not just the listed texts, since an unwanted word may
        // stand in an entry that nobody thought to list.
        for (std::size_t i = 0; i < table.Count(); ++i)
            if (std::regex_search(table.Translation(i), c.other))
                broken += std::string(c.what) + ", another word: " + table.Source(i) + " = " + table.Translation(i) + "\n";
        for (const char* manual : {"Handbuch-DE.md", "Modell-DE.md", "Inst.md"}) {
            std::ifstream in(std::string(VERDANTH_SOURCE_DIR "/docs/manuals/") + manual);
            // Stops the test at once: a manual that cannot be opened gives no lines, and the loop
            // below would then find nothing to object to.
            ASSERT_TRUE(in) << manual;
            std::string line;
            // The manuals are searched line by line, so "^" and "$" in a pattern stand for the
            // ends of a line there. Counting starts at 1, as editors do, to make the reported
            // place easy to find.
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, c.other))
                    broken += std::string(c.what) + ", another word: " + manual + ":" + std::to_string(n) + ": " + line + "\n";
        }
    }
    EXPECT_EQ(broken, "");
}

}  // namespace
