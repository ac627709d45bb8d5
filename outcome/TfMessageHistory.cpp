// The letters window: choosing a writer, composing her letter or her death notice, laying it out.
#include "outcome/TfMessageHistory.h"

#include "model/TfFunc.h"
#include "outcome/OutcomeTexts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

// Composes a young woman's letter or the notice of her death and shows it in a modal window.
// PrepareGreeting draws an unused writer, and PrepareDeathNotice finds the latest one greeted;
// both fill LetterLines, lay them out and set hasLetter_, which ShowLetter uses up. The two are
// linked by the model's writer table: an empty status means free, "." greeted and alive, and a
// letter code dead. ShowLetter does nothing unless one of them has succeeded first.
TfMessageHistory* fMessageHistory = nullptr;

using plat::Tr;

namespace {

// Rows are cultures and columns are writers. The same index pair keys the status table and the
// portrait files, so moving a name would give it another writer's picture and history. The first
// letter of the seventh row is written as its two UTF-8 bytes; the escape ends before "n" because
// that is no hexadecimal digit.
const char* const kNames[8][10] = {
    {"Anna", "Pat", "Betty", "Claire", "Karen", "Marina", "Monica", "Ola", "Rita", "Veronica"},
    {"Mariko", "Susan", "Aeryn", "Amy", "Tracy", "Sally", "Nelly", "Eileen", "Toshiko", "Sandy"},
    {"Ai", "Biyu", "Daiyu", "Huan", "Lin", "Mei", "Meilin", "Qiaolian", "Xiang", "Yanmei"},
    {"Aditi", "Amala", "Ashta", "Devika", "Kashi", "Leela", "Maya", "Parveen", "Rani", "Sati"},
    {"Aisha", "Ameena", "Hadia", "Ismat", "Jameela", "Laila", "Noor", "Safiya", "Yasmin", "Zahira"},
    {"Aleksandra", "Irina", "Karina", "Katya", "Lena", "Nadia", "Natasha", "Sonya", "Tamara", "Tatiana"},
    {"\xC3\x81ngela", "Benita", "Camila", "Jacinta", "Juanita", "Marita", "Nohemi", "Renata", "Trini", "Zarita"},
    {"Abebi", "Alala", "Arjana", "Chika", "Hadiyya", "Makena", "Masika", "Ndidi", "Ogechi", "Zola"},
};

// Letter paper and ink, and the notice's light text on the dark ground.
const QColor kInkText(0x23, 0x2A, 0x33);
const QColor kCream(0xFF, 0xF4, 0xD6);
const QColor kSorrow(255, 9, 9);
// In pixels, 15 less than the 480 of a letter line's label. The wrapping is measured in lTest's
// font while the lines are drawn in their own, so a change to either font affects where lines
// break.
constexpr int kWrapWidth = 465;

}  // namespace

TfMessageHistory::TfMessageHistory(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfMessageHistory"), QSize(kWidth, kHeight)), model_(model) {
    SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    // eventFilter reads this limit back through DragLimit(), so the cursor's band and the dragging
    // band stay the same height.
    SetDragLimit(30);
    plat::skin::ApplyWindowColours(this);

    iBackground = new QLabel(this);
    iBackground->setObjectName(QStringLiteral("iBackground"));
    iBackground->setGeometry(0, 0, kWidth, kHeight);
    SetPicture(iBackground, QStringLiteral("GreetingsBackground.jpg"));
    AddDragHandle(iBackground);
    // The cursor tells where a press moves the window: the band along the top (the window watches
    // the background's moves, as it watches its presses).
    iBackground->setMouseTracking(true);

    lCaption = new QLabel(this);
    lCaption->setObjectName(QStringLiteral("lCaption"));
    lCaption->setGeometry(14, 2, kWidth - 28, 24);
    plat::skin::StyleTitleLabel(lCaption);
    AddDragHandle(lCaption);
    lCaption->setCursor(Qt::SizeAllCursor);

    iPortrait = new QLabel(this);
    iPortrait->setObjectName(QStringLiteral("iPortrait"));
    iPortrait->setGeometry(20, 40, 210, 252);
    iPortrait->setScaledContents(true);

    iText = new QLabel(this);
    iText->setObjectName(QStringLiteral("iText"));
    iText->setGeometry(250, 30, 510, 262);
    SetPicture(iText, QStringLiteral("LetterPaper.jpg"));

    iDead = new QLabel(this);
    iDead->setObjectName(QStringLiteral("iDead"));
    // Puts the mark in the portrait's upper right corner: 20 + 210 - 56 = 174, so both end at 230.
    // It is created after the portrait and therefore covers it.
    iDead->setGeometry(20 + 210 - 56, 40, 56, 56);
    SetPicture(iDead, QStringLiteral("DeathMark.jpg"));
    iDead->hide();

    // The array counts from 0 but the object names from 1, lT1 to lT12. Plain text keeps
    // translated lines from being read as markup.
    for (int k = 0; k < kLines; ++k) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lT") + QString::number(k + 1));
        l->setTextFormat(Qt::PlainText);
        l->hide();
        lT[std::size_t(k)] = l;
    }
    // Never shown: it only carries the font TextWidth measures with.
    lTest = new QLabel(this);
    lTest->setObjectName(QStringLiteral("lTest"));
    lTest->setFont(plat::skin::PixelFace(13, true));
    lTest->hide();

    lSignature = new QLabel(this);
    lSignature->setObjectName(QStringLiteral("lSignature"));
    lSignature->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont hand(QString::fromLatin1(plat::kHandwritingFamily));
    hand.setPixelSize(24);
    lSignature->setFont(hand);
    vd::ui::SetTextColour(lSignature, QColor(0x1E, 0x3A, 0x6E));

    bOK = plat::ui::MakeOkButton(this, "bOK", QString(), QRect(250, kHeight - 52, 510, 42));
    // The answer names the writer: a size at which the longest name fits in either language.
    QFont answer = bOK->font();
    answer.setPointSize(11);
    bOK->setFont(answer);
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
}

vd::LetterHistory& TfMessageHistory::History() const { return model_.LetterWriters(); }

// Created on the first call and shared by all windows of this class, so each draw continues one
// sequence instead of starting a new one.
std::mt19937& TfMessageHistory::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

const char* TfMessageHistory::FirstName(int culture, int index) {
    // Outside the table the result is an empty string, not null, because GetCharacterName builds a
    // std::string from it.
    if (culture < 0 || culture >= kCultures || index < 0 || index >= kWriters) return "";
    return kNames[culture][index];
}

QString TfMessageHistory::PortraitKey(int culture, int index) {
    // Culture 2, writer 5 gives "H_2_5", and SetPortrait then loads "H_2_5.jpg".
    return QStringLiteral("H_%1_%2").arg(culture).arg(index);
}

QString TfMessageHistory::GetCharacterName(int culture, int index, int form) const {
    const std::string name = FirstName(culture, index);
    if (form == 1) return Tr(name);
    // Translators give the vocative under the key " " + name; the blank keeps it apart from the
    // name itself.
    QString addressed = Tr(" " + name);
    // Only one leading blank is taken off: " Anna" becomes "Anna", while a vocative given without
    // the blank stays whole.
    if (addressed.startsWith(QLatin1Char(' '))) addressed.remove(0, 1);
    return addressed.left(100);
}

// The comparison is exact, including case. The code becomes the writer's final status and also
// selects the wording of her notice.
QString TfMessageHistory::DeathCode(const QString& cause) {
    if (cause == QLatin1String("Hunger")) return QStringLiteral("F");
    if (cause == QLatin1String("DeadlyVirus")) return QStringLiteral("V");
    if (cause == QLatin1String("War")) return QStringLiteral("W");
    if (cause == QLatin1String("WarNuclear")) return QStringLiteral("N");
    if (cause == QLatin1String("TerrNuclear")) return QStringLiteral("T");
    if (cause == QLatin1String("AbruptSeaLevelRise")) return QStringLiteral("S");
    return QStringLiteral("X");
}

void TfMessageHistory::ResetHistory() { History().ResetHistory(); }

std::vector<int> TfMessageHistory::Cultures(int player) const {
    if (model_.PlayingWorld) return {0, 1, 2, 3, 4, 5, 6, 7};
    const int region = model_.PRegion(player);
    // Keeps the region inside the name table: -1 becomes 0 and 9 becomes 7. The list is never
    // empty, which PrepareGreeting relies on when it takes size() - 1 as its upper bound.
    return {std::clamp(region, 0, kCultures - 1)};
}

void TfMessageHistory::SetPortrait(int culture, int index) {
    portraitName_ = PortraitKey(culture, index) + QStringLiteral(".jpg");
    SetPicture(iPortrait, portraitName_);
}

int TfMessageHistory::TextWidth(const QString& text) const {
    return QFontMetrics(lTest->font()).horizontalAdvance(text);
}

bool TfMessageHistory::PrepareGreeting(int player, int year) {
    vd::LetterHistory& h = History();
    const std::vector<int> cultures = Cultures(player);
    bool anyFree = false;
    for (int c : cultures)
        for (int i = 0; i < kWriters; ++i) anyFree = anyFree || h.Status(c, i).empty();
    // Cleared before the early return, so after a failed attempt ShowLetter has nothing to open,
    // not even an earlier letter that was never shown.
    hasLetter_ = false;
    // With nobody left the draw below would never end.
    if (!anyFree) return false;
    // A culture and a writer drawn together until the pair is free: every free writer is as
    // likely as any other, however few of her culture are left.
    std::mt19937& rnd = Random();
    // Both bounds of the distribution are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> culture(0, cultures.size() - 1);
    std::uniform_int_distribution<int> writer(0, kWriters - 1);
    int c = 0;
    int i = 0;
    // The number of draws grows as writers run out: one free among 80 takes 80 draws on average,
    // one among 10 takes 10.
    do {
        c = cultures[culture(rnd)];
        i = writer(rnd);
    } while (!h.Status(c, i).empty());

    // Marked before the text is composed, which takes her out of later draws. PrepareDeathNotice
    // later looks for this status together with the greeting year.
    h.SetStatus(c, i, ".");
    h.SetGreetingYear(c, i, year);
    SetPortrait(c, i);
    // A death notice may have used the window before, so paper and mark are switched back and
    // notice_ is cleared for FitTexts.
    iText->show();
    iDead->hide();
    notice_ = false;
    LetterLines.clear();
    LetterLines << Tr("Hi, my name is ") + GetCharacterName(c, i, 1) + QStringLiteral(".");

    // In the game's first year there is no past to tell, and ComposeHistory would end its span
    // before the start year.
    if (model_.GetStartYear() < year)
        ComposeHistory(player, year);
    else
        LetterLines << Tr("I know you have taken responsibility for leading our country.");

    LetterLines << Tr("I'm beginning my adult life. I'd like to live safe, healthy life and be happy.")
                << Tr("I'll do my best to make it happen and to give happiness to other people.")
                << Tr("But the big picture - the state of the surrounding World - depends on You.")
                << Tr("With all my young and faithful heart I wish you rule wisdom and conscience.");
    lSignature->clear();
    // Farewell and signature come together or not at all. Nine lines get both and become ten; from
    // ten lines on, the signature stays empty and LayOutLetter hides it.
    if (LetterLines.size() < 10) {
        LetterLines << Tr("Good luck, ");
        lSignature->setText(GetCharacterName(c, i, 1));
    }
    bOK->setText(Tr("I'll do my best to give you a good world, ") + GetCharacterName(c, i, 2) + Tr(". I promise."));
    vd::ui::SetTextColour(bOK, kCream);
    // Comes after the signature is set, because the layout reads that text to decide whether to
    // show it.
    LayOutLetter();
    hasLetter_ = true;
    return true;
}

void TfMessageHistory::ComposeHistory(int player, int year) {
    TfFunc& f = model_;
    const int p = player;
    // The parents' span covers up to 30 years and stops one turn before the letter. With a start
    // in 2000, a letter of 2050 looks at 2020 to 2045, and one of 2015 at 2000 to 2010.
    const int from = std::max(year - 30, int(f.GetStartYear()));
    const int to = year - 5;
    const outcome::LivedYears lived = outcome::ReadLivedYears(f, p, from, to, outcome::Catastrophes::Happened);

    // Economy and prosperity compare just the two ends of the span; what happened in between
    // enters through the lived years.
    LetterLines << Tr(outcome::EconomyText(f.GetGDP(p, from, true), f.GetGDP(p, to, true), false));
    LetterLines << Tr(outcome::ProsperityText(f.GetWelfare(p, from), f.GetWelfare(p, to), f.GDPPerCapita(p, from),
                                              f.GDPPerCapita(p, to)));

    // The writer of this letter has just been marked as greeted, so no item is left out for her
    // parents' death: her own status is ".".
    QStringList hardships = outcome::HardshipItems(lived, outcome::Voice::Parents);
    AddWrapped(hardships);
    AddWrapped(outcome::EventItems(lived, QString(), outcome::Voice::Parents, QString()));
    // Used only when neither list has anything to tell. With the greeting, the two comparisons and
    // the four closing lines, these three make at least ten lines, so such a letter has no
    // farewell.
    if (!lived.AnyHardship() && !lived.AnyEvent()) {
        LetterLines << Tr("Fortunately they didn't have to face any serious trouble like wars, famines,")
                    << Tr("plagues or any serious environmental problems.")
                    << Tr("Their life was quite good, peaceful and healthy.");
    }
}

void TfMessageHistory::AddWrapped(const QStringList& items) {
    for (const QString& line : outcome::WrapItems(items, kWrapWidth, [this](const QString& t) { return TextWidth(t); }))
        LetterLines << line;
}

void TfMessageHistory::LayOutLetter() {
    const int count = int(LetterLines.size());
    const QString goodLuck = Tr("Good luck, ");
    // Runs over every label, not just the used ones, so a shorter letter leaves no lines of a
    // longer one behind.
    for (int k = 1; k <= kLines; ++k) {
        QLabel* l = lT[std::size_t(k - 1)];
        if (k > count) {
            l->clear();
            l->hide();
            continue;
        }
        const QString& line = LetterLines[k - 1];
        QFont font = plat::skin::PixelFace(13, false);
        // A point size replaces the pixel size given to PixelFace, so 10 points is what counts
        // here.
        font.setPointSize(10);
        l->setFont(font);
        // Each line fewer than twelve moves the block down by 8 pixels, half a line, which keeps
        // it centred. Twelve lines start at 36; ten start at 52, with the last at 196.
        l->setGeometry(269, (12 - count) * 8 + 36 + (k - 1) * 16, 480, 17);
        // The farewell is recognised by its translated text, the same key PrepareGreeting used,
        // and is set to the right above the signature.
        l->setAlignment((line.contains(goodLuck) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        vd::ui::SetTextColour(l, kInkText);
        l->setText(line);
        l->show();
    }
    // One line step below the last line: for ten lines, 52 + 160 = 212.
    lSignature->setGeometry(269, (12 - count) * 8 + 36 + count * 16, 480, 32);
    lSignature->setVisible(!lSignature->text().isEmpty());
}

// On success this replaces the composed text and leaves the notice waiting for ShowLetter. On
// failure LetterLines, the portrait and hasLetter_ stay untouched.
bool TfMessageHistory::PrepareDeathNotice(int player, int year, const QString& cause) {
    vd::LetterHistory& h = History();
    const std::vector<int> cultures = Cultures(player);
    lSignature->clear();
    lSignature->hide();
    // Only the most recent letter counts: a writer greeted earlier is never the one who dies.
    int died = -1, diedCulture = -1;
    for (int y = year; y >= model_.GetStartYear() && died < 0; --y) {
        bool greeted = false;
        for (int c : cultures)
            for (int i = 0; i < kWriters; ++i) {
                if (h.GreetingYear(c, i) != y) continue;
                greeted = true;
                if (h.Status(c, i) != ".") continue;
                // A provisional mark, replaced below by the code of the cause.
                h.SetStatus(c, i, "X");
                h.SetDeathYear(c, i, year);
                died = i;
                diedCulture = c;
            }
        // The search ends at the first year with a letter, whether its writer lives or not. If the
        // writer of 2020 is already dead in 2030, the result is false and the one greeted in 2010
        // is not considered.
        if (greeted) break;
    }
    if (died < 0) return false;

    const int c = diedCulture, i = died;
    SetPortrait(c, i);
    iText->hide();
    iDead->show();
    notice_ = true;
    LetterLines.clear();
    const QString code = DeathCode(cause);
    h.SetStatus(c, i, code.toStdString());
    const QString name = GetCharacterName(c, i, 1);
    const QString pain = Tr("Her last days were full of pain and despair.");
    const QString hope = Tr("This was not the life she has hoped for...");
    // The name stays outside the translated text, so one entry per cause serves all the writers.
    auto first = [&](const char* text) { return name + QStringLiteral(" ") + Tr(text); };
    // Hunger, plague and irradiation give three lines, the sudden deaths two. Code X adds none,
    // and the button's words then stand alone.
    if (code == QLatin1String("F"))
        LetterLines << first("has died from hunger.") << pain << hope;
    else if (code == QLatin1String("V"))
        LetterLines << first("has died from the plague.") << pain << hope;
    else if (code == QLatin1String("W"))
        LetterLines << first("has died in a bombed city.") << hope;
    else if (code == QLatin1String("N"))
        LetterLines << first("has died from irradiation.") << pain << hope;
    else if (code == QLatin1String("T"))
        LetterLines << first("has died in a nuclear blast.") << hope;
    else if (code == QLatin1String("S"))
        LetterLines << first("has drowned after sea barriers failed.") << hope;
    bOK->setText(Tr("I'm sorry, ") + GetCharacterName(c, i, 2) + Tr(". I wonder if I could have prevented this..?"));
    vd::ui::SetTextColour(bOK, kSorrow);
    LayOutNotice();
    hasLetter_ = true;
    return true;
}

void TfMessageHistory::LayOutNotice() {
    const int count = int(LetterLines.size());
    for (int k = 1; k <= kLines; ++k) {
        QLabel* l = lT[std::size_t(k - 1)];
        // Three lines at most; the labels below the notice stay hidden.
        if (k > count || k == 9 || k == 10 || k == 11) {
            l->clear();
            l->hide();
            continue;
        }
        QFont font = plat::skin::PixelFace(16, false);
        font.setPointSize(12);
        l->setFont(font);
        // Centres the block on 139 whatever its length: three lines start at 106, 128 and 150, two
        // at 117 and 139.
        l->setGeometry(249, 139 - 11 * count + 22 * (k - 1), kWidth - 249 - 16, 22);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        vd::ui::SetTextColour(l, kCream);
        l->setText(LetterLines[k - 1]);
        l->show();
    }
}

bool TfMessageHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == iBackground && event->type() == QEvent::MouseMove) {
        // The background sits at 0, 0 in the window, so the position within it can be compared
        // directly with the window's drag limit.
        const bool band = static_cast<QMouseEvent*>(event)->position().y() < DragLimit();
        if (band)
            iBackground->setCursor(Qt::SizeAllCursor);
        else
            iBackground->unsetCursor();
    }
    // The event is passed on after the cursor is set, since the base window needs these moves and
    // presses for dragging.
    return plat::SkinnedWindow::eventFilter(watched, event);
}

void TfMessageHistory::ShowLetter() {
    if (!hasLetter_) return;
    // Cleared before exec(), which blocks until the window closes: a letter is shown once, and one
    // prepared meanwhile keeps its own flag.
    hasLetter_ = false;
    exec();
}

void TfMessageHistory::FormShow() {
    std::string name;
    model_.GetPlayerName(model_.GetCurrentPlayer(), false, name);
    lCaption->setText(Tr("Verdanth; ") + QString::fromStdString(name));
}

// A label counts as visible only while its window is, so the lines are fitted only when this runs
// with the window on screen. The button is fitted either way.
void TfMessageHistory::FitTexts() {
    // Lines composed in the player's language are fitted to their labels so none is cut.
    // The notice's few lines keep their large face; the letter's lines are fitted.
    if (!notice_)
        for (QLabel* l : lT)
            if (l->isVisible()) plat::FitLabel(l);
    plat::FitButton(bOK);
}
