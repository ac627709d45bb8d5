// The events screen.
#include "outcome/events/TfEvents.h"

#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "outcome/EventCaptions.h"
#include "platform/ui/WindowBuilders.h"
#include "rules/events/EventCatalogue.h"
#include "rules/events/EventResponses.h"
#include "outcome/events/EventWidgets.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "outcome/events/TfrEvent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "setup/TurnEvents.h"
#include "shell/GameWindows.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "turn/TfInputData.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Walks the player through the events of a turn and applies the chosen responses.
// PrepareEventsList has the turn prepared, then ShowPreparedLists takes the chances, opens the
// first event and has DisplayEventsList stack the rows. A click goes through eventFilter to
// ActionClick, which records the visit and opens the event's page; each click or changed response
// runs a trial ProcessActions that renews freeFunds_. Once visited_ covers the shown events, bOK
// appears, and bOKClick makes the final application and closes. Rows are found again by object
// name, a one-letter prefix before the event name.
TfEvents* fEvents = nullptr;

using namespace vd::events;

namespace {

constexpr int kToolBarHeight = 28;
constexpr int kRowHeight = 21;
// Above this height the list scrolls. It starts at 1 pixel for pHeader1 and grows by 21 a row, so
// 19 rows give 400 and still fit, while a twentieth gives 421 and brings the scroll bar.
constexpr int kListMax = 400;
constexpr int kConfirmHeight = 38;
// The frame's label of the actions, as the events screen sets it on a page.
constexpr int kActionsTop = TfrEvent::kActionsTop;
constexpr int kActionsHeight = 22;

const QColor kListGround{174, 215, 227};
const QColor kOccurredRow{232, 243, 244};
const QColor kSelectedRow{255, 255, 193};
const QColor kPossibleRow{228, 233, 230};
const QColor kCaption{0, 28, 55};
const QColor kGreyCaption{128, 128, 128};
const QColor kProbability{233, 29, 29};
const QColor kPossibleProbability{245, 150, 150};
const QColor kAnswerGreen{0, 128, 0};
const QColor kAnswerRed{233, 29, 29};
const QColor kConfirmGround{239, 231, 218};
const QColor kOrange{255, 128, 0};
const QColor kFunds{69, 46, 31};
const QColor kOkText{170, 255, 157};

// The responses whose upgrades the player may drop when the money is short, with the line that
// says so.
const std::pair<const char*, const char*> kUpgrades[] = {
    {"Drought", "Drought protections will not be upgraded"},
    {"FlashFloods", "Floods protections will not be upgraded"},
    {"AirPollution", "Air pollution protections will not be upgraded"},
    {"WaterPollution", "Water pollution protections will not be upgraded"},
    {"PersistentPollution", "Persistent pollution protections will not be upgraded"},
    {"SeaLevelRise", "Sea defences will not be upgraded"},
    {"AbruptSeaLevelRise", "Sea defences will not be upgraded"},
};

const QString kLineEnd = QStringLiteral("\n\r");

// Used from catch blocks, so it must cope with a missing fUtil: the failure then passes without a
// message.
void Report(const QString& label) {
    if (fUtil) fUtil->MessageBox(label, 1, 4);
}

}  // namespace

TfEvents::TfEvents(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfEvents"), QSize(kWidth, 681)), model_(model) {
    SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    SetPlacement(plat::Placement::OverOwner);
    ui::SetGround(this, Qt::black);

    // Created before the other children so that it lies beneath them; FitHeight finds it by its
    // object name when the window's height changes.
    auto* pBkg = new QFrame(this);
    pBkg->setObjectName(QStringLiteral("pBkg"));
    pBkg->setGeometry(1, 0, 993, 680);
    ui::SetGround(pBkg, kConfirmGround);

    // The title bar holds the caption, the window icon and the minimise button at its right end;
    // a close is asked for by the window manager alone (closeEvent).
    QToolButton* close = nullptr;
    plat::ui::MakeCaptionBar(this, kWidth, QString(), QStringLiteral("iToolBar"), QStringLiteral("lCaption"))
        .Into(iToolBar, lCaption, bMinimize, close);
    delete close;
    iToolBar->resize(kWidth, kToolBarHeight);
    SetPicture(iToolBar, QStringLiteral("ToolBar.jpg"));
    bMinimize->move(kWidth - 28, 2);
    lCaption->setGeometry(25, 4, 844, 20);
    lCaption->setFont(ui::Face(16, true));
    ui::SetTextColour(lCaption, Qt::white);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(bMinimize->x() - 26, 4, 20, 20);
    Image1->setPixmap(plat::LoadGlyph(QStringLiteral("WindowIcon.bmp"), Image1->size()));
    AddDragHandle(Image1);

    sbEvents = new QScrollArea(this);
    sbEvents->setObjectName(QStringLiteral("sbEvents"));
    sbEvents->setFrameStyle(QFrame::NoFrame);
    sbEvents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbEvents->setWidgetResizable(false);
    ui::SetGround(sbEvents, kListGround);
    pList = new QWidget();
    pList->setObjectName(QStringLiteral("pList"));
    ui::SetGround(pList, kListGround);
    // 995 - 19 = 976, the width of the rows and headers. LayOut later widens it to 993, or to what
    // the scroll bar leaves of that.
    pList->resize(kWidth - 19, kListMax);
    sbEvents->setWidget(pList);

    // Its height of 1 is where DisplayEventsList begins to stack the rows.
    pHeader1 = new QFrame(pList);
    pHeader1->setObjectName(QStringLiteral("pHeader1"));
    pHeader1->setGeometry(0, 0, 976, 1);
    // The probability heading of the first list, which the list does not show.
    auto* lProb = plat::ui::MakeLabel(pHeader1, QStringLiteral("lProb"), QRect(560, 0, 162, 1),
                                      QStringLiteral("Event probability"),
                                      ui::Look(Qt::AlignRight, 13, true, kCaption));
    lProb->hide();
    pHeader2 = new QFrame(pList);
    pHeader2->setObjectName(QStringLiteral("pHeader2"));
    pHeader2->setGeometry(0, 0, 976, 23);
    ui::SetGround(pHeader2, kPossibleRow);
    // The bevel line along its top: a shadow with a highlight below it.
    auto* bevel = new QFrame(pHeader2);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setGeometry(0, 0, 976, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    {
        QPalette pal = bevel->palette();
        pal.setColor(QPalette::Dark, QColor(160, 160, 160));
        pal.setColor(QPalette::Light, Qt::white);
        bevel->setPalette(pal);
    }
    Label4 = plat::ui::MakeLabel(pHeader2, QStringLiteral("Label4"), QRect(24, 1, 640, 21),
                                 QStringLiteral("Possible, but not realised events"),
                                 ui::Look(Qt::AlignLeft, 13, true, kCaption));
    Label5 = plat::ui::MakeLabel(pHeader2, QStringLiteral("Label5"), QRect(560, 1, 162, 21),
                                 QStringLiteral("Event probability"), ui::Look(Qt::AlignRight, 13, true, kCaption));

    int index = 0;
    // Every catalogue event gets its row once, hidden; later turns only move, show and recolour
    // these rows. The four captions picked out below hold figures that DisplayEventsList rewrites,
    // and at() throws if the catalogue lacks one of their events.
    for (const EventInfo& e : Catalogue()) MakeRow(e.name, index++);
    lTemperatureRise = rows_.at("TemperatureRise").caption;
    lSeaLevelRise = rows_.at("SeaLevelRise").caption;
    lOceanAcidity = rows_.at("OceanAcidity").caption;
    lMassExtinction = rows_.at("MassExtinction").caption;

    frEvent1 = new TfrEvent(model_, this);
    // A changed response applies the choices again and refreshes funds and answers, without laying
    // out the list. PreparePanel does the applying only for an event already visited.
    frEvent1->onResponseChanged = [this](const std::string& e) { PreparePanel(e, true, false); };
    frEvent1->LoadPictures();

    pConfirm = new QFrame(this);
    pConfirm->setObjectName(QStringLiteral("pConfirm"));
    pConfirm->resize(993, kConfirmHeight);
    ui::SetGround(pConfirm, kConfirmGround);
    Label2 = plat::ui::MakeLabel(pConfirm, QStringLiteral("Label2"), QRect(224, 1, 771, 18),
                                 QStringLiteral("Click on events in order to view them and make decisions."),
                                 ui::Look(Qt::AlignHCenter, 16, true, kOrange));
    Label3 = plat::ui::MakeLabel(pConfirm, QStringLiteral("Label3"), QRect(224, 18, 771, 18),
                                 QStringLiteral("After all events are visited, you will be able to proceed."),
                                 ui::Look(Qt::AlignHCenter, 16, true, kOrange));
    iBudget = new QLabel(pConfirm);
    iBudget->setObjectName(QStringLiteral("iBudget"));
    iBudget->setGeometry(4, 9, 20, 20);
    SetPicture(iBudget, QStringLiteral("Budget.bmp"));
    lAvailableFunds = plat::ui::MakeLabel(pConfirm, QStringLiteral("lAvailableFunds"), QRect(26, 4, 196, 30), {},
                                          ui::Look(Qt::AlignLeft, 16, true, kFunds));
    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Close the decision panel and begin another turn"),
                                 QRect(228, 2, 758, 35));
    bOK->setParent(pConfirm);
    // Changing the parent moves a widget to the origin of the new one, so the position is given
    // again. The button lies over the two hint lines and covers them once it is shown.
    bOK->setGeometry(228, 2, 758, 35);
    bOK->setCursor(Qt::PointingHandCursor);
    bOK->setFont(ui::Face(16, true));
    ui::SetTextColour(bOK, kOkText);
    // Whether the button is hidden is the screen's record of events still unseen: CheckConfirmVis
    // shows it and RequestClose refuses to close while it is hidden.
    bOK->hide();
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));

    LayOut();
}

// The event must be known to FindEvent, whose result is dereferenced at once. The prefixes p, i
// and l matter: ActionClick strips the first letter of the panel's name to get the event back.
void TfEvents::MakeRow(const std::string& e, int index) {
    const EventInfo& info = *FindEvent(e);
    const QString q = QString::fromStdString(e);
    Row r;
    r.panel = new QFrame(pList);
    r.panel->setObjectName(QStringLiteral("p") + q);
    r.panel->setGeometry(0, 1 + index * kRowHeight, 976, kRowHeight);
    r.panel->setCursor(Qt::PointingHandCursor);
    r.icon = new QLabel(r.panel);
    r.icon->setObjectName(QStringLiteral("i") + q);
    r.icon->setGeometry(3, 2, 16, 16);
    r.icon->setScaledContents(true);
    if (*info.icon) SetPicture(r.icon, QString::fromLatin1(info.icon));
    // The caption ends at 24 + 652 = 676, short of the probability at 680; without a probability
    // it may run to 24 + 690 = 714, short of the answer at 719. Such a row keeps a null
    // probability label, which other methods test for.
    r.caption =
        plat::ui::MakeLabel(r.panel, QStringLiteral("l") + q, QRect(24, 0, info.probability ? 652 : 690, kRowHeight),
                            QString::fromLatin1(info.caption), ui::Look(Qt::AlignLeft, 13, true, kCaption));
    if (info.probability)
        r.probability =
            plat::ui::MakeLabel(r.panel, QStringLiteral("l") + q + QStringLiteral("Prob"),
                                QRect(680, 0, 42, kRowHeight), {}, ui::Look(Qt::AlignRight, 13, true, kProbability));
    r.answer =
        plat::ui::MakeLabel(r.panel, QStringLiteral("l") + q + QStringLiteral("A"), QRect(719, 0, 256, kRowHeight),
                            QStringLiteral("?"), ui::Look(Qt::AlignHCenter, 13, true, kAnswerGreen));
    // The labels cover most of the panel, so each part of the row is watched and a press anywhere
    // on it counts.
    for (QWidget* w : {static_cast<QWidget*>(r.panel), static_cast<QWidget*>(r.icon),
                       static_cast<QWidget*>(r.caption), static_cast<QWidget*>(r.answer)})
        w->installEventFilter(this);
    if (r.probability) r.probability->installEventFilter(this);
    r.panel->hide();
    rows_.emplace(e, r);
}

bool TfEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Presses on the title bar and its caption are left to the base class. Others in this
        // window go to ActionClick, which ignores what belongs to no row, and returning true ends
        // the event there.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this && w != iToolBar && w != lCaption) {
            plat::RunGuarded([&] { ActionClick(w); });
            return true;
        }
    }
    return plat::SkinnedWindow::eventFilter(watched, event);
}

// A reference into the model's list for player_ and year_, so both must be set before this or
// IsShown is called.
const std::vector<std::string>& TfEvents::Shown() const { return model_.SLVisibleAction.At(player_, year_); }

bool TfEvents::IsShown(const std::string& e) const {
    const auto& l = Shown();
    return std::find(l.begin(), l.end(), e) != l.end();
}

bool TfEvents::PrepareEventsList(bool show) {
    try {
        player_ = model_.GetCurrentPlayer();
        year_ = model_.GetCurrentYear();
        bOK->hide();
        // The old selection is recoloured before the pointer is dropped; afterwards nothing would
        // tell which row still wears the selected colours.
        if (selectedRow_) ColourRow(rows_.at(selectedRow_->objectName().mid(1).toStdString()), true, false);
        selectedRow_ = nullptr;
        visited_.clear();
        lCaption->setText(plat::Tr("Year") + QStringLiteral(" ") + QString::number(year_) + QStringLiteral(". ") +
                          plat::Tr("Another 5 years passed. See what has happened and make the decisions."));
        const std::vector<std::string> covered = vd::PrepareTurnEvents(model_, show);
        unrealised_ = 0;
        // Without show the result is false even when the preparation succeeded, so it says nothing
        // about failure.
        if (!show) return false;
        return ShowPreparedLists(covered);
    } catch (...) {
        Report(QStringLiteral("PrepareEventsList"));
        return false;
    }
}

bool TfEvents::ShowPreparedLists(const std::vector<std::string>& covered) {
    // Read again here because this method can be called without PrepareEventsList before it.
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
    bOK->hide();
    selectedRow_ = nullptr;
    visited_.clear();
    possible_.clear();
    unrealised_ = 0;
    // The chances are taken here, before any response: the responses change what they are
    // reckoned from (a plague's dead, a war's lost output), and a figure reckoned after them would
    // give the plague that struck a smaller chance than it had, or a disaster that did not
    // happen a certain one.
    chances_.clear();
    for (const std::string& e : model_.EventNames) {
        const double chance = model_.EventProbability(player_, year_, e, 0);
        chances_[e] = chance;
        // Even a negligible chance has been stored in chances_ by now; it only keeps the event out
        // of possible_. That list also takes events that did happen, while unrealised_ counts the
        // rest: with two likely events of which one occurred, possible_ holds two names and
        // unrealised_ is 1.
        if (chance <= 0.001) continue;
        if (std::find(covered.begin(), covered.end(), e) != covered.end()) continue;
        possible_ << QString::fromStdString(e);
        if (!IsShown(e)) ++unrealised_;
    }
    // Must come before a row is opened, since opening one reads the current choices from the
    // frame.
    frEvent1->PrepareActions();
    const auto& shown = Shown();
    if (!shown.empty())
        ActionClick(rows_.at(shown.front()).panel);
    else if (unrealised_ > 0)
        ActionClick(rows_.at(possible_.front().toStdString()).panel);
    if (shown.empty() && unrealised_ == 0) return false;
    // When events were possible but none occurred, no page is open and there is nothing to visit,
    // so the layout brings up the confirm button at once.
    DisplayEventsList();
    return true;
}

void TfEvents::DisplayEventsList() {
    // The trial application sets freeFunds_. If it fails, the model's own budget figure stands in,
    // so that the rows below do not show funds left over from before.
    if (!ProcessActions(false)) freeFunds_ = model_.FreeBudget(player_, year_);
    listHeight_ = pHeader1->height();
    for (auto& [e, r] : rows_) {
        (void)e;
        r.panel->hide();
    }
    pHeader2->hide();
    try {
        // Follows the order of EventNames, because rows_ is a map and would give the events
        // alphabetically. Rows land at listHeight_ + 1: the first at 2, the next at 23, then 44.
        // The inner catch lets one failing row be reported while the others are still laid out.
        for (const std::string& e : model_.EventNames) {
            if (!IsShown(e)) continue;
            try {
                Row& r = rows_.at(e);
                r.panel->move(0, listHeight_ + 1);
                listHeight_ += r.panel->height();
                PreparePanel(e, true, true);
            } catch (...) {
                Report(QStringLiteral("Display Events List1 ") + QString::fromStdString(e));
            }
        }
    } catch (...) {
        Report(QStringLiteral("Display Events List2 "));
    }
    try {
        // The events that did not occur follow under their own heading, and the heading's height
        // joins the running total so that their rows start below it.
        if (unrealised_ > 0) {
            pHeader2->move(0, listHeight_ + 1);
            pHeader2->show();
            listHeight_ += pHeader2->height();
            for (const std::string& e : model_.EventNames) {
                if (IsShown(e) || !possible_.contains(QString::fromStdString(e))) continue;
                Row& r = rows_.at(e);
                r.panel->move(0, listHeight_ + 1);
                listHeight_ += r.panel->height();
                PreparePanel(e, false, true);
            }
        }
    } catch (...) {
        Report(QStringLiteral("Display Events List4 "));
    }
    pList->resize(pList->width(), listHeight_ + 2);

    // The four captions that carry this turn's figures.
    lTemperatureRise->setText(plat::Tr("Temperature rise exceeds ") + ui::Fixed(model_.GetTempChange(year_), 1) +
                              plat::Tr("C"));
    lSeaLevelRise->setText(plat::Tr("Sea level rise exceeds ") + ui::Fixed(model_.SeaLevelRise(year_), 1) +
                           QStringLiteral(" m"));
    // Cut down to whole tens: 37 becomes 3.7, then 3, then 30, so the caption does not claim more
    // than was reached.
    const double acidity = std::trunc(model_.OceanAcidityPercent(year_) / 10) * 10;
    lOceanAcidity->setText(plat::Tr("Ocean water acidity grows by ") + QStringLiteral("+") + ui::Fixed(acidity, 0) +
                           plat::Tr("%, massive disruption in ocean food webs under way"));
    lMassExtinction->setText(plat::Tr("Plant and animal mass extinction in progress. Extinct species: ") +
                             ui::Fixed(vd::RoundHalfEven(model_.GetValD(player_, year_, "ExtinctSpecies")), 0) +
                             QStringLiteral("%"));
    // Fitting starts again from 13 pixels each time, so a caption shrunk for a long text grows
    // back when the new one is shorter.
    for (QLabel* l : {lTemperatureRise, lSeaLevelRise, lOceanAcidity, lMassExtinction})
        ui::SetFittedText(l, l->text(), 13);
    CheckConfirmVis();
    LayOut();
}

// A row that did not occur looks the same whatever `selected` says. The frame style is set in both
// cases because the same row can change from one kind to the other between turns.
void TfEvents::ColourRow(Row& r, bool occurred, bool selected) {
    if (!occurred) {
        ui::SetGround(r.panel, kPossibleRow);
        r.panel->setFrameStyle(QFrame::NoFrame);
        ui::SetTextColour(r.caption, kGreyCaption);
        if (r.probability) ui::SetTextColour(r.probability, kPossibleProbability);
        return;
    }
    ui::SetGround(r.panel, selected ? kSelectedRow : kOccurredRow);
    r.panel->setFrameStyle(QFrame::Panel | (selected ? QFrame::Sunken : QFrame::Raised));
    ui::SetTextColour(r.caption, kCaption);
    if (r.probability) ui::SetTextColour(r.probability, kProbability);
}

void TfEvents::ShowFunds() {
    lAvailableFunds->setText(plat::Tr("Available funds: ") + ui::Fixed(freeFunds_, 0));
}

// With show the row is being laid out and gets its texts, chance and colours. Without it, after a
// click or a changed response, the responses are applied again and the funds and answers
// refreshed. ProcessActions has to run before ShowFunds, which prints the freeFunds_ it sets. An
// empty name is ignored; an unknown one throws.
void TfEvents::PreparePanel(const std::string& e, bool occurred, bool show) {
    if (e.empty()) return;
    Row& r = rows_.at(e);
    TfrEvent::Page& page = frEvent1->PageOf(e);
    if (show) {
        r.panel->show();
        ui::SetTextColour(r.answer, kAnswerGreen);
    }
    // Each step that fails is reported under its own label, and the refresh goes on.
    if (visited_.contains(QString::fromStdString(e))) {
        try {
            if (show) {
                // Rewriting the current item's text can make the combo signal a change, which must
                // not be taken for a new choice by the player. The untranslated text stays in the
                // item data, so the translation starts from it each time.
                const QSignalBlocker block(page.combo);
                for (int i = 0; i < page.combo->count(); ++i)
                    page.combo->setItemText(i, plat::Tr(page.combo->itemData(i).toString().toStdString()));
            }
            ProcessActions(false);
        } catch (...) {
            Report(QStringLiteral("PreparePanel1 ") + QString::fromStdString(e));
        }
    }
    if (show) {
        if (!page.actions) {
            Report(QStringLiteral("Error label ") + QString::fromStdString(e));
        } else if (page.combo->count() >= 2) {
            // A choice exists only from two responses on. With a single one the combo is hidden
            // and the label, widened and centred, shows that response itself.
            page.combo->show();
            page.actions->setGeometry(224, kActionsTop, 287, kActionsHeight);
            page.actions->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui::SetFittedText(page.actions, plat::Tr("Available actions"), 16);
        } else {
            page.combo->hide();
            page.actions->setGeometry(232, kActionsTop, 557, kActionsHeight);
            page.actions->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            ui::SetFittedText(page.actions, page.combo->currentText(), 16);
        }
    }
    ShowFunds();
    if (occurred) {
        // As the list is laid out, every row but the one opened invites a click; from the
        // first click on, every row shows its current response, those seen in green and the
        // others still in red.
        for (const std::string& other : model_.EventNames) {
            if (!IsShown(other)) continue;
            try {
                QLabel* answer = rows_.at(other).answer;
                const bool seen = visited_.contains(QString::fromStdString(other));
                answer->setText(show && !seen ? plat::Tr("Click to view")
                                              : frEvent1->PageOf(other).combo->currentText());
                ui::SetTextColour(answer, seen ? kAnswerGreen : kAnswerRed);
            } catch (...) {
                Report(QStringLiteral("Display Events List X ") + QString::fromStdString(other));
            }
        }
    }
    if (show) {
        try {
            if (r.probability) {
                // The stored chance from before the responses is preferred; a fresh reckoning
                // serves only an event missing from chances_.
                const auto it = chances_.find(e);
                const double chance = it != chances_.end() ? it->second : model_.EventProbability(player_, year_, e, 0);
                r.probability->setText(ui::Fixed(outcome::ChancePercent(chance), 1) + QStringLiteral("%"));
            }
            if (!occurred) {
                ColourRow(r, false, false);
                r.answer->clear();
            } else {
                ColourRow(r, true, r.panel == selectedRow_);
            }
        } catch (...) {
            Report(QStringLiteral("PreparePanel2 "));
        }
    }
}

void TfEvents::ActionClick(QWidget* sender) {
    try {
        // Climbs from the icon or label that was pressed to the row's panel: lDrought leads to
        // pDrought and so to "Drought". Labels are frames too, so the name decides, and a widget
        // outside the rows ends the climb at null.
        QWidget* w = sender;
        while (w && !(qobject_cast<QFrame*>(w) && w->objectName().startsWith(QLatin1Char('p')) &&
                      rows_.count(w->objectName().mid(1).toStdString())))
            w = w->parentWidget();
        if (!w) return;
        const std::string e = w->objectName().mid(1).toStdString();
        // Rows of events that did not happen have no page to open.
        if (!IsShown(e)) return;
        if (w != selectedRow_) {
            if (selectedRow_) ColourRow(rows_.at(selectedRow_->objectName().mid(1).toStdString()), true, false);
            selectedRow_ = w;
            ColourRow(rows_.at(e), true, true);
            // Must precede PreparePanel, which applies the responses only for visited events.
            // Reopening a row adds its name again, so test membership in visited_ and do not take
            // its size for the number of events seen.
            visited_ << QString::fromStdString(e);
            // The page is chosen before LayOut, which places the confirm strip by the frame's
            // height.
            frEvent1->ShowEventPage(e);
            PreparePanel(e, true, false);
            LayOut();
        }
    } catch (...) {
        Report(QStringLiteral("ActionClick1 "));
    }
    CheckConfirmVis();
}

// Once shown, the button stays until the next preparation hides it. With no shown events the loop
// finds nothing unseen and the button appears at once.
void TfEvents::CheckConfirmVis() {
    try {
        if (!bOK->isHidden()) return;
        for (const std::string& e : Shown())
            if (!visited_.contains(QString::fromStdString(e))) return;
        bOK->show();
        FitHeight();
    } catch (...) {
        Report(QStringLiteral("CheckConfirmVis "));
    }
}

// Stacks the list, the open page and the confirm strip from the title bar down. A list of 421 is
// shown 400 high and scrolls, so the next part starts at 28 + 400 = 428. An empty list still gets
// 1 pixel.
void TfEvents::LayOut() {
    const bool scroll = listHeight_ > kListMax;
    sbEvents->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int listHeight = std::max(std::min(listHeight_, kListMax), 1);
    sbEvents->setGeometry(1, kToolBarHeight, 993, listHeight);
    pList->resize(scroll ? 993 - sbEvents->verticalScrollBar()->sizeHint().width() : 993, std::max(listHeight_ + 2, 1));
    int top = kToolBarHeight + listHeight;
    frEvent1->setVisible(selectedRow_ != nullptr);
    if (selectedRow_) {
        frEvent1->move(2, top);
        top += frEvent1->height();
    }
    pConfirm->move(1, top);
    FitHeight();
}

// Sums the parts and adds 4: a list of 100 with no page gives 28 + 100 + 38 + 4 = 170. isVisibleTo
// is asked because it also answers before the window itself is on screen. CheckConfirmVis calls
// this directly, so it must not rely on LayOut having just run.
void TfEvents::FitHeight() {
    int s = kToolBarHeight + sbEvents->height() + pConfirm->height();
    if (frEvent1->isVisibleTo(this)) s += frEvent1->height();
    if (height() != s + 4) setFixedSize(kWidth, s + 4);
    if (auto* bkg = findChild<QFrame*>(QStringLiteral("pBkg"))) bkg->resize(993, height() - 1);
}

bool TfEvents::ProcessActions(bool final) {
    try {
        const shell::GameWindows& windows = shell::RegisteredGameWindows();
        DeathNotice notice;
        // Only a final application may bring up letters, and only when both callbacks are
        // registered; trial runs repeat with every click and must stay quiet.
        if (final && windows.prepareDeathNotice && windows.showLetters)
            notice = [&windows](int p, int y, const std::string& cause) {
                if (windows.prepareDeathNotice(p, y, QString::fromStdString(cause))) windows.showLetters();
            };
        const Choices choices = frEvent1->CurrentChoices();
        const Application a = ApplyResponses(model_, player_, year_, choices, final, notice);
        // The funds shown are those the turn screen will show: what the close changes besides
        // (the plants the events destroy) and the steps after it (research, obsolete plants)
        // come later and are the turn screen's to show.
        freeFunds_ = final ? a.freeFunds : ReckonedFreeFunds(model_, player_, year_);
        if (!final) frEvent1->ShowPrices(a.prices);
        // A shortfall of up to 0.001 counts as rounding: -0.0005 passes, -0.01 does not. bOKClick
        // tests the same limit, so the button's text and what its press does agree; change both
        // together.
        if (freeFunds_ < -0.001) {
            bOK->setText(plat::Tr("Not enough money - click to see the available options"));
            ui::SetTextColour(bOK, kAnswerRed);
        } else {
            bOK->setText(plat::Tr("Close the decision panel and begin another turn"));
            ui::SetTextColour(bOK, kOkText);
        }
        return true;
    } catch (...) {
        // A final application is all or nothing: the turn goes back to its saved state and the
        // screen stays open for another try.
        if (final) plat::RunGuardedSilently([&] { model_.SnapshotState("Load", 1); });
        Report(QStringLiteral("ProcessActions "));
        return false;
    }
}

// With enough funds the responses are applied for good and the screen closes. Otherwise the player
// either drops the upgrades and proceeds, or goes to the dialog for freeing funds and comes back
// to this screen. A final application that fails leaves the screen open.
void TfEvents::bOKClick() {
    if (freeFunds_ >= -0.001) {
        if (ProcessActions(true)) {
            // Set before done(), so that a close event from here on is accepted and not turned
            // into another request.
            closing_ = true;
            done(plat::mrOk);
        }
        return;
    }
    QString message = plat::Tr("You have not enough funds!") + kLineEnd;
    std::vector<std::string> upgraded;
    // Only a response above index 0 counts as an upgrade to drop, since index 0 is what the events
    // collected here are set back to if the player agrees.
    for (const std::string& e : Shown())
        for (const auto& [event, line] : kUpgrades)
            if (e == event && frEvent1->PageOf(e).combo->currentIndex() > 0) {
                message += plat::Tr(line) + kLineEnd;
                upgraded.push_back(e);
            }
    if (fMessageDlgQXV)
        fMessageDlgQXV->SetYesNoCaptions(plat::Tr("Minimize spendings and proceed"),
                                         plat::Tr("Free funds for current actions"));
    // Without fUtil nobody can be asked, and the answer counts as No: nothing is dropped without
    // the player's consent.
    const int answer = fUtil ? fUtil->MessageBox(message, 0, 3) : plat::mrNo;
    if (answer == plat::mrYes) {
        // The choices must be set back before the final application, which reads them afresh from
        // the frame.
        for (const std::string& e : upgraded) frEvent1->SelectResponse(e, 0);
        if (ProcessActions(true)) {
            closing_ = true;
            done(plat::mrOk);
        }
        return;
    }
    if (fEventsNoMoney) {
        // Kept for comparison after the dialog, so that the pages are touched only when the level
        // really changed.
        const int security = model_.GetValI(player_, year_, "WarOnTerror");
        fEventsNoMoney->UpdateBudget(true);
        fEventsNoMoney->exec();
        // A security level the player set in the dialog stands: the pages that choose one take it.
        const int set = model_.GetValI(player_, year_, "WarOnTerror");
        if (set != security) frEvent1->SetSecurityLevel(set);
    }
    // The responses applied again reckon the funds as the turn screen will show them; the label,
    // the button and the check at the next press all take that one figure.
    ProcessActions(false);
    if (fInputData) fInputData->RefreshScreen(vd::RefreshMode::Redraw);
    ShowFunds();
}

void TfEvents::RequestClose() {
    if (bOK->isHidden()) {
        if (fUtil) fUtil->MessageBox(plat::Tr("After all events are visited, you will be able to proceed."), 0, 4);
        return;
    }
    bOKClick();
}

// The keyboard's Escape reaches a dialog here. The base method is not called, because it would
// close the screen with the responses not yet applied.
void TfEvents::reject() {
    plat::RunGuarded([this] { RequestClose(); });
}

void TfEvents::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The event is refused first and the request handled afterwards; if that succeeds, bOKClick
    // ends the dialog itself through done().
    event->ignore();
    plat::RunGuarded([this] { RequestClose(); });
}

// The window can be shown again for a later turn. A closing_ left true would let the window
// manager close it with events unseen and responses not applied.
void TfEvents::FormShow() {
    closing_ = false;
}
