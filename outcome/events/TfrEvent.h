// The event response frame: one page per event with its picture, its response list, the extra
// controls of the nuclear and plague pages and the consequence lines of the chosen response.
#pragma once

#include "rules/events/EventCatalogue.h"

#include <QFrame>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QStackedWidget;
class TfFunc;

namespace plat {
class ComboBox;
}

class TfrEvent : public QFrame {
    Q_OBJECT

public:
    explicit TfrEvent(TfFunc& model, QWidget* parent = nullptr);

    static constexpr int kWidth = 991;
    static constexpr int kHeight = 181;
    // The top of a page's label of the actions (l<Event>A1).
    static constexpr int kActionsTop = 13;

    // The controls of one page; the extras are null on pages without them.
    struct Page {
        const vd::events::EventInfo* info = nullptr;
        QWidget* page = nullptr;
        QLabel* picture = nullptr;
        QLabel* actions = nullptr;         // l<Event>A1
        plat::ComboBox* combo = nullptr;   // cb<Event>A1
        std::vector<QLabel*> lines;        // l<Event>1 ..
        plat::ComboBox* warOnTerror = nullptr;
        QCheckBox* ban = nullptr;
        QCheckBox* lobby = nullptr;
    };

    // Rebuilds the lists that depend on the model, sets the extra controls from it, selects every
    // page's first response and writes every page's lines, for the current player and year.
    void PrepareActions();
    // Shows the page of the event (one of the 44 identifiers).
    void ShowEventPage(const std::string& event);
    // The handler of a page (cb<Event>A1Change): its lines for the response chosen, the related
    // pages brought in line when it is the page shown, then the events screen's refresh.
    void PageChanged(const std::string& event);

    // The player's choices on every page, by event.
    vd::events::Choices CurrentChoices() const;
    vd::events::PageChoice ChoiceOf(const std::string& event) const;
    // Selects a response by its position without running the page's handler.
    void SelectResponse(const std::string& event, int position);
    // Puts every page's security list at the level (0..5) set outside the pages, in the
    // money-shortage dialog: the responses apply the lists' level, which would otherwise undo it.
    void SetSecurityLevel(int level);
    // Gives every page its picture, Images/Ev_<Event>.jpg, when the page is first shown (a page
    // whose picture was set otherwise keeps it): most pages never are in a game.
    void LoadPictures();
    // The prices of the responses that cost money, as the events screen's application of the
    // choices took them (the money-shortage dialog may change them): when they changed, every
    // page writes its lines again.
    void ShowPrices(const vd::events::ResponsePrices& prices);

    // The top of consequence line `line` (1..count) of a page of `count` lines: the last line
    // stands at the same place on every page.
    static int LineTop(int line, int count);
    Page& PageOf(const std::string& event) { return pages_.at(event); }
    const std::string& CurrentEvent() const { return currentEvent_; }
    int Player() const { return player_; }
    int Year() const { return year_; }

    // Called at the end of every page handler: the events screen refreshes the shown event's row.
    std::function<void(const std::string& currentEvent)> onResponseChanged;

    QStackedWidget* pcAction;
    QWidget* tsStart;
    QLabel* lAction;

private:
    void MakePage(const vd::events::EventInfo& info);
    void WriteLines(const std::string& event);
    void Synchronise(const std::string& event);
    void FillCombo(plat::ComboBox* combo, const std::vector<std::string>& options);
    void SetCheck(QCheckBox* box, bool checked, bool enabled);

    TfFunc& model_;
    std::map<std::string, Page> pages_;
    std::string currentEvent_;
    int player_ = 0;
    int year_ = 0;
    bool synchronising_ = false;
    vd::events::ResponsePrices prices_;
};
