// The event response frame.
#include "outcome/events/TfrEvent.h"

#include "model/TfFunc.h"
#include "outcome/events/EventWidgets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

using namespace vd::events;

namespace {

// Shows a page for each event in the catalogue, with a picture, a response list, extra controls
// and lines of text worked out from the choices. MakePage builds the pages once; PrepareActions
// then reads the model, sets the starting choices and has the text written, so it must run before
// the pages are used. A change by the player arrives in PageChanged, which rewrites the page, lets
// Synchronise carry the choice to related pages and calls onResponseChanged. The choices live in
// the widgets, from which ChoiceOf and CurrentChoices read them.
const QColor kFrameGround{201, 218, 215};
const QColor kPageGround{239, 231, 218};
const QColor kLineColour{0, 28, 55};
const QColor kActionsColour{0, 80, 0};
const QColor kComboGround{237, 249, 250};

// The picture behind the text area, the same on every page.
const QRect kTextGround{229, 6, 757, 168};
constexpr int kLineLeft = 235;
constexpr int kLineWidth = 750;
constexpr int kLineHeight = 15;
// The lines end at the same place on every page, however many a page has.
constexpr int kLastLineTop = 157;
// One more than kLineHeight, so neighbouring lines do not overlap.
constexpr int kLineStep = 16;
constexpr int kLinePixels = 13;
// The response list, and the extra controls below it from its left edge, a row at a time.
constexpr int kComboLeft = 516;
// The list ends at 516 + 464 = 980, inside the text background, which reaches 229 + 757 = 986.
constexpr int kComboWidth = 464;
// The response list ends at 12 + 22 = 34, so the extras begin 3 below it; a second row begins at
// 37 + 20 + 2 = 59.
constexpr int kExtrasTop = 37;
constexpr int kExtrasHeight = 20;
constexpr int kExtrasGap = 10;

// An item's position is the security level, which ChoiceOf and SetSecurityLevel exchange as a
// plain number, so the order has to stay.
const char* const kSecurityLevels[] = {"We don't need security forces",     "'War on terror' level 1 security",
                                       "'War on terror' level 2 security", "'War on terror' level 3 security",
                                       "'War on terror' level 4 security", "'War on terror' level 5 security"};

// The pages whose choices are one decision when several of their events come in one turn.
const char* const kNuclearPages[] = {"NuclearAccident", "NuclearAccident_Other", "TerrNuclear",
                                     "TerrNuclear_Other", "WarNuclear",      "WarNuclear_Other"};
// An event may stand in several of these lists, each for a different control: TerrNuclear shares
// its security level through this one and its response through kNuclearPages.
const char* const kSecurityPages[] = {"TerrNuclear", "TerrNuclear_Other", "DeadlyVirus", "DeadlyVirus_Other"};
const char* const kNuclearBanPages[] = {"TerrNuclear", "TerrNuclear_Other", "WarNuclear", "WarNuclear_Other"};
const char* const kVirusPages[] = {"DeadlyVirus", "DeadlyVirus_Other"};
const char* const kLobbyPages[] = {"NuclearAccident", "TerrNuclear", "WarNuclear"};

template <std::size_t N>
bool In(const char* const (&list)[N], const std::string& e) {
    // Since e is a std::string, the comparison is of the text and not of the pointers.
    return std::any_of(std::begin(list), std::end(list), [&](const char* x) { return e == x; });
}

// A page's response list: it stands on its own colour, flat, closed as open, where the
// platform's style would shade a closed list like a button.
class ResponseList : public plat::ComboBox {
public:
    using plat::ComboBox::ComboBox;

protected:
    // The order of drawing matters: the style paints the whole control, the flat fill covers its
    // inside, and the arrow and the text are then drawn again on top. Filling later would hide
    // them.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        // One pixel is spared on each side, so the border drawn by the style remains.
        painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
        QStyleOption arrow = opt;
        arrow.rect = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
        painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
};

QString LineName(const std::string& e, int n) {
    // The drought page names its lines with a T.
    return QStringLiteral("l") + QString::fromStdString(e) + (e == "Drought" ? QStringLiteral("T") : QString()) +
           QString::number(n);
}

}  // namespace

// Counts upwards from the last line, with lines numbered from 1: of four lines, the fourth stands
// at 157 and the first at 157 - 3 * 16 = 109.
int TfrEvent::LineTop(int line, int count) { return kLastLineTop - (count - line) * kLineStep; }

TfrEvent::TfrEvent(TfFunc& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName(QStringLiteral("frEvent1"));
    resize(kWidth, kHeight);
    ui::SetGround(this, kFrameGround);
    setFont(ui::Face(13, true));

    auto* pAction = new QFrame(this);
    pAction->setObjectName(QStringLiteral("pAction"));
    pAction->setGeometry(0, 0, kWidth, kHeight);
    ui::SetGround(pAction, QColor(204, 221, 227));
    // A thin raised line along the top and one along the bottom: a highlight over a shadow.
    for (const auto& [name, top] : {std::pair{"Bevel1", 0}, std::pair{"Bevel2", kHeight - 2}}) {
        auto* bevel = new QFrame(pAction);
        bevel->setObjectName(QString::fromLatin1(name));
        bevel->setGeometry(0, top, kWidth, 2);
        bevel->setFrameStyle(QFrame::HLine | QFrame::Raised);
        QPalette pal = bevel->palette();
        pal.setColor(QPalette::Light, Qt::white);
        pal.setColor(QPalette::Dark, QColor(160, 160, 160));
        bevel->setPalette(pal);
    }

    pcAction = new QStackedWidget(pAction);
    pcAction->setObjectName(QStringLiteral("pcAction"));
    pcAction->setGeometry(2, 2, kWidth - 4, kHeight - 4);
    ui::SetGround(pcAction, kPageGround);

    // As the first widget added to the stack, this page is the one shown until ShowEventPage picks
    // another.
    tsStart = new QWidget();
    tsStart->setObjectName(QStringLiteral("tsStart"));
    lAction = plat::ui::MakeLabel(tsStart, QStringLiteral("lAction"), QRect(0, 70, kWidth - 4, 24),
                                  QStringLiteral("Select an event"), ui::Look(Qt::AlignHCenter, 16, true, kLineColour));
    pcAction->addWidget(tsStart);

    for (const EventInfo& info : Catalogue()) MakePage(info);
}

void TfrEvent::MakePage(const EventInfo& info) {
    const std::string e = info.name;
    const QString q = QString::fromStdString(e);
    Page pg;
    // Only the address is kept, so the catalogue's entry has to outlive this frame.
    pg.info = &info;
    pg.page = new QWidget();
    pg.page->setObjectName(QStringLiteral("ts") + q);
    ui::SetGround(pg.page, kPageGround);

    // Left without an image here: LoadPictures fetches it when the page first comes up, and
    // PrepareActions sets the one for AbruptSeaLevelRise.
    pg.picture = new QLabel(pg.page);
    pg.picture->setObjectName(QStringLiteral("i") + q);
    pg.picture->setGeometry(4, 2, 221, 173);
    pg.picture->setScaledContents(true);

    auto* ground = new QLabel(pg.page);
    ground->setObjectName(QStringLiteral("iText") + q);
    ground->setGeometry(kTextGround);
    ground->setScaledContents(true);
    ground->setPixmap(plat::LoadPicture(QStringLiteral("EventTextBackground.jpg"), kTextGround.size()));

    pg.actions =
        plat::ui::MakeLabel(pg.page, QStringLiteral("l") + q + QStringLiteral("A1"), QRect(396, kActionsTop, 115, 22),
                            QStringLiteral("Available actions"), ui::Look(Qt::AlignRight, 16, true, kActionsColour));

    pg.combo = new ResponseList(pg.page);
    pg.combo->setObjectName(QStringLiteral("cb") + q + QStringLiteral("A1"));
    pg.combo->setGeometry(kComboLeft, 12, kComboWidth, 22);
    pg.combo->setFont(ui::Face(13, true));
    {
        QPalette pal = pg.combo->palette();
        pal.setColor(QPalette::Base, kComboGround);
        pal.setColor(QPalette::Button, kComboGround);
        pal.setColor(QPalette::Text, kLineColour);
        pal.setColor(QPalette::ButtonText, kLineColour);
        pg.combo->setPalette(pal);
    }
    // The name is captured by value, since the local string is gone by the time the signal comes;
    // PageChanged finds the page by it.
    connect(pg.combo, &plat::ComboBox::Changed, this, plat::Guarded([this, e] { PageChanged(e); }));

    // The extra controls stand below the response list from its left edge, side by side while
    // they fit under it, else in a second row. Their widths are those of their texts in the
    // player's language, which is chosen before the events screen is made.
    std::vector<std::pair<QWidget*, int>> extras;
    if (info.warOnTerror) {
        pg.warOnTerror = new plat::ComboBox(pg.page);
        pg.warOnTerror->setObjectName(QStringLiteral("cb") + q + QStringLiteral("_WarOnTerror"));
        pg.warOnTerror->setFont(ui::Face(12, false));
        const QFontMetrics metrics(pg.warOnTerror->font());
        // The items go in with their English text, but the width is measured on the translations,
        // which PrepareActions puts in later.
        int widest = 0;
        for (const char* level : kSecurityLevels) {
            pg.warOnTerror->addItem(QString::fromLatin1(level));
            widest = std::max(widest, metrics.horizontalAdvance(plat::Tr(level)));
        }
        connect(pg.warOnTerror, &plat::ComboBox::Changed, this, plat::Guarded([this, e] { PageChanged(e); }));
        extras.emplace_back(pg.warOnTerror, widest + 34);
    }
    auto makeBox = [&](const QString& name, const char* caption) {
        auto* box = new QCheckBox(plat::Tr(caption), pg.page);
        box->setObjectName(name);
        box->setFont(ui::Face(12, true));
        ui::SetTextColour(box, kLineColour);
        // clicked is not sent for setChecked, so a tick set by code does not come back through
        // PageChanged.
        connect(box, &QCheckBox::clicked, this, plat::Guarded([this, e] { PageChanged(e); }));
        extras.emplace_back(box, box->sizeHint().width() + 4);
        return box;
    };
    // A negative banArea means that the page has no ban box; 0 stands for biotechnology and other
    // values for nuclear research.
    if (info.banArea >= 0)
        pg.ban = makeBox(QStringLiteral("chb") + q + QStringLiteral("BanResearch"),
                         info.banArea == 0 ? "Ban biotechnology research" : "Ban nuclear research");
    if (info.lobby)
        pg.lobby = makeBox(QStringLiteral("chb") + q + QStringLiteral("LobbyOthers"),
                           "Lobby other regions against nuclear power");
    // Places the extras in the order they were added. With widths of 250 and 230, the first runs
    // from 516 to 766; the second would run from 776 to 1006, past the limit of 980, and so moves
    // to 516 in the next row.
    int x = kComboLeft;
    int y = kExtrasTop;
    for (auto [control, width] : extras) {
        // The cut lets even a very long translation fit into a row of its own, as 516 + 464 is
        // exactly the limit.
        width = std::min(width, kComboWidth);
        if (x > kComboLeft && x + width > kComboLeft + kComboWidth) {
            x = kComboLeft;
            y += kExtrasHeight + 2;
        }
        control->setGeometry(x, y, width, kExtrasHeight);
        x += width + kExtrasGap;
    }

    // A page gets four labels even if its event has fewer lines; WriteLines empties those it has
    // no text for.
    const int count = std::max(info.lines, 4);
    for (int n = 1; n <= count; ++n)
        pg.lines.push_back(plat::ui::MakeLabel(pg.page, LineName(e, n),
                                               QRect(kLineLeft, LineTop(n, count), kLineWidth, kLineHeight), {},
                                               ui::Look(Qt::AlignLeft, kLinePixels, false, kLineColour)));
    pcAction->addWidget(pg.page);
    // The map's copy is the one the handlers look up by name. Its pointers stay good because the
    // widgets belong to the stack, not to pg.
    pages_.emplace(e, pg);
}

// Loads a picture the first time its page comes up; the direct call at the end serves the page
// that is already current. A picture already present is kept, so one set by PrepareActions stands.
// Meant to be called once, as each call adds another connection.
void TfrEvent::LoadPictures() {
    auto load = [this] {
        for (auto& [e, pg] : pages_)
            if (pg.page == pcAction->currentWidget() && pg.picture->pixmap().isNull())
                pg.picture->setPixmap(plat::LoadPicture(
                    QStringLiteral("Ev_") + QString::fromStdString(e) + QStringLiteral(".jpg"), pg.picture->size()));
    };
    connect(pcAction, &QStackedWidget::currentChanged, this, load);
    load();
}

void TfrEvent::FillCombo(plat::ComboBox* combo, const std::vector<std::string>& options) {
    // Adding the first item to an empty list selects it; blocked, this does not pass for a
    // response by the player.
    const QSignalBlocker block(combo);
    combo->clear();
    // Each item carries its English option, by which the responses read it in any language.
    for (const std::string& o : options)
        combo->addItem(plat::Tr(o), QString::fromStdString(o));
}

void TfrEvent::SetCheck(QCheckBox* box, bool checked, bool enabled) {
    // A page without the box holds a null pointer, which is passed over.
    if (!box) return;
    const QSignalBlocker block(box);
    box->setChecked(checked);
    box->setEnabled(enabled);
}

void TfrEvent::PrepareActions() {
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
    // The turn's state before any response, which the prices are taken from.
    prices_ = PricesOf(model_, player_, year_);
    for (auto& [e, pg] : pages_) {
        const PageChoice start = StartChoice(model_, *pg.info, player_, year_);
        FillCombo(pg.combo, start.options);
        // A single option leaves nothing to choose, so the list is shown but locked.
        pg.combo->setEnabled(start.options.size() >= 2);
        if (pg.warOnTerror) {
            const QSignalBlocker block(pg.warOnTerror);
            for (int i = 0; i < pg.warOnTerror->count(); ++i)
                pg.warOnTerror->setItemText(i, plat::Tr(kSecurityLevels[i]));
            pg.warOnTerror->setCurrentIndex(start.warOnTerror);
        }
        if (pg.ban) {
            pg.ban->setVisible(model_.IsTerrorism != 0);
            // A ban already in force is ticked and locked. ChoiceOf recognises it by that very
            // pair, so enabling the box elsewhere would turn it into a new ban.
            SetCheck(pg.ban, start.banExisting, !start.banExisting);
        }
        if (pg.lobby) SetCheck(pg.lobby, model_.GetValI(player_, year_, "NuclearPolicyLobbyOthers") == 1, true);
        if (e == "AbruptSeaLevelRise") {
            // The picture tells whether the walls held.
            const bool held = model_.GetValD(player_, year_, "SeaDefences") >= model_.SeaLevelRise(year_);
            pg.picture->setPixmap(plat::LoadPicture(held ? QStringLiteral("Ev_SeaLevelDefencesOK.jpg")
                                                         : QStringLiteral("Ev_SeaLevelDefencesFailed2.jpg"),
                                                    pg.picture->size()));
        }
    }
    // A second pass, because PageChanged can call Synchronise, which copies between pages: all of
    // them must hold their starting choices first, or the loop above would overwrite what was
    // copied.
    for (auto& [e, pg] : pages_) {
        (void)pg;
        PageChanged(e);
    }
}

void TfrEvent::ShowEventPage(const std::string& event) {
    auto it = pages_.find(event);
    // An unknown event changes neither the page nor currentEvent_.
    if (it == pages_.end()) return;
    // Set before the switch, so that whatever currentChanged runs already sees the new event.
    currentEvent_ = event;
    pcAction->setCurrentWidget(it->second.page);
}

// Reads a page's choice from its widgets. An event without a page throws std::out_of_range, unlike
// in ShowEventPage.
PageChoice TfrEvent::ChoiceOf(const std::string& event) const {
    const Page& pg = pages_.at(event);
    PageChoice c;
    for (int i = 0; i < pg.combo->count(); ++i) c.options.push_back(pg.combo->itemData(i).toString().toStdString());
    c.selected = pg.combo->currentIndex();
    if (pg.warOnTerror) c.warOnTerror = pg.warOnTerror->currentIndex();
    if (pg.ban) {
        c.ban = pg.ban->isChecked();
        c.banExisting = c.ban && !pg.ban->isEnabled();
    }
    // Comes last because LobbyOffered judges by the response already filled into c. A tick counts
    // only while that response offers the lobby.
    if (pg.lobby) c.lobby = pg.lobby->isChecked() && LobbyOffered(model_, *pg.info, c);
    return c;
}

Choices TfrEvent::CurrentChoices() const {
    Choices all;
    for (const auto& [e, pg] : pages_) {
        (void)pg;
        all.emplace(e, ChoiceOf(e));
    }
    return all;
}

// Selects without any reaction: with the signals blocked, neither the page's lines nor the related
// pages follow until something else has them written.
void TfrEvent::SelectResponse(const std::string& event, int position) {
    Page& pg = pages_.at(event);
    const QSignalBlocker block(pg.combo);
    pg.combo->setCurrentIndex(position);
}

// Sets the level on every page that has the list, again without a reaction. A level outside the
// list is brought to its nearest end: -1 gives 0, and 9 gives 5.
void TfrEvent::SetSecurityLevel(int level) {
    for (auto& [e, pg] : pages_) {
        (void)e;
        if (!pg.warOnTerror) continue;
        const QSignalBlocker block(pg.warOnTerror);
        pg.warOnTerror->setCurrentIndex(std::clamp(level, 0, pg.warOnTerror->count() - 1));
    }
}

void TfrEvent::WriteLines(const std::string& event) {
    Page& pg = pages_.at(event);
    if (pg.lobby) {
        // A lobby box that the response does not offer is hidden and unticked.
        PageChoice c = ChoiceOf(event);
        const bool offered = LobbyOffered(model_, *pg.info, c);
        pg.lobby->setVisible(offered);
        if (!offered) SetCheck(pg.lobby, false, true);
    }
    // The choice is read again here, since the lobby box may just have been unticked.
    const std::vector<std::string> lines = PageLines(model_, *pg.info, ChoiceOf(event), player_, year_, prices_);
    // Labels beyond the lines returned are emptied, or text from the previous choice would remain;
    // lines beyond the labels are dropped.
    for (std::size_t i = 0; i < pg.lines.size(); ++i)
        ui::SetFittedText(pg.lines[i], i < lines.size() ? QString::fromStdString(lines[i]) : QString(), kLinePixels);
}

void TfrEvent::ShowPrices(const ResponsePrices& prices) {
    // Equal prices cannot change the text, so the rewriting of all pages is spared. New ones must
    // be stored first, because WriteLines reads prices_.
    if (prices == prices_) return;
    prices_ = prices;
    for (const auto& [e, pg] : pages_) {
        (void)pg;
        WriteLines(e);
    }
}

// The page's own text comes first, then the related pages, then the callback, which thus finds the
// pages in agreement. Only the event on show spreads its choice: PrepareActions sends all pages
// through here, and each would otherwise overwrite the others. The callback receives the event on
// show, which need not be the one that changed.
void TfrEvent::PageChanged(const std::string& event) {
    WriteLines(event);
    if (!synchronising_ && event == currentEvent_) Synchronise(event);
    if (onResponseChanged) onResponseChanged(currentEvent_);
}

void TfrEvent::Synchronise(const std::string& event) {
    // While the flag is set, a PageChanged set off by the copying cannot start another round.
    plat::FlagGuard guard(synchronising_);
    const Page& from = pages_.at(event);
    const PageChoice source = ChoiceOf(event);
    // Does nothing unless the event belongs to the list. The copy function answers whether it
    // changed the page, so only altered pages are written again. Each name in the list needs a
    // page, as at() throws otherwise.
    auto others = [&](const auto& list, auto copy) {
        if (!In(list, event)) return;
        for (const char* name : list) {
            if (event == name) continue;
            Page& to = pages_.at(name);
            if (copy(to)) WriteLines(name);
        }
    };
    // The nuclear responses go by the option itself: the lists differ in form, so a position
    // could mean another response on another page.
    others(kNuclearPages, [&](Page& to) {
        int target = to.combo->findData(QString::fromStdString(source.Option()));
        // A page that lacks the option takes its first item if the response keeps the nuclear
        // policy; with any other unmatched response it stays as it is.
        if (target < 0 && KeepsNuclearPolicy(source.Option())) target = 0;
        if (target < 0 || target == to.combo->currentIndex()) return false;
        const QSignalBlocker block(to.combo);
        to.combo->setCurrentIndex(target);
        return true;
    });
    others(kSecurityPages, [&](Page& to) {
        if (!from.warOnTerror || !to.warOnTerror || to.warOnTerror->currentIndex() == source.warOnTerror) return false;
        const QSignalBlocker block(to.warOnTerror);
        to.warOnTerror->setCurrentIndex(source.warOnTerror);
        return true;
    });
    auto copyBan = [&](Page& to) {
        // A locked box shows a ban already in force and is left alone.
        if (!from.ban || !to.ban || !to.ban->isEnabled() || to.ban->isChecked() == source.ban) return false;
        SetCheck(to.ban, source.ban, true);
        return true;
    };
    // A ban spreads only within its own area, 3 among the nuclear pages and 0 among the virus
    // pages, so banning one kind of research never ticks the other.
    if (from.info->banArea == 3) others(kNuclearBanPages, copyBan);
    if (from.info->banArea == 0) others(kVirusPages, copyBan);
    // Follows the copying of the nuclear responses, since WriteLines hides and unticks the box
    // again on a page whose response does not offer the lobby.
    others(kLobbyPages, [&](Page& to) {
        if (!from.lobby || !to.lobby || to.lobby->isChecked() == from.lobby->isChecked()) return false;
        SetCheck(to.lobby, from.lobby->isChecked(), true);
        return true;
    });
    // These pages go by position, unlike the nuclear ones, which relies on both lists offering
    // their responses in the same order.
    others(kVirusPages, [&](Page& to) {
        if (to.combo->currentIndex() == source.selected) return false;
        const QSignalBlocker block(to.combo);
        to.combo->setCurrentIndex(source.selected);
        return true;
    });
}
