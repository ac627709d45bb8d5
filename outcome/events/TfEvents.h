// The events screen: the events of the turn in the player's region, one row each, with the
// events that could have happened below; a row opens its page in the response frame, and the
// confirm button applies the responses for good once every event was seen and the money is there.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <QStringList>

#include <map>
#include <string>

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class TfFunc;
class TfrEvent;

namespace plat {
class PictureButton;
}

class TfEvents : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfEvents(TfFunc& model, QWidget* parent = nullptr);

    static constexpr int kWidth = 995;

    struct Row {
        QFrame* panel = nullptr;      // p<Event>
        QLabel* icon = nullptr;       // i<Event>
        QLabel* caption = nullptr;    // l<Event>
        QLabel* probability = nullptr;  // l<Event>Prob, on the rows that show one
        QLabel* answer = nullptr;     // l<Event>A
    };

    // Builds the turn's event lists: every human region asked about every event, the lists
    // filled and the turn's state saved in snapshot slot 1. With show, also lays out the screen
    // and returns true when there is a row to show. Errors are reported; the result is then false.
    bool PrepareEventsList(bool show);
    // The part of the preparation after the lists are built: the possible events, the frame and
    // the layout. True when there is something to show. The covered events happened within a
    // greater one of the list (a nuclear accident in a nuclear war): they are not listed among
    // the events that did not happen.
    bool ShowPreparedLists(const std::vector<std::string>& covered = {});
    void DisplayEventsList();
    void PreparePanel(const std::string& event, bool occurred, bool show);
    void ActionClick(QWidget* sender);
    void CheckConfirmVis();
    void FitHeight();
    void bOKClick();
    // Applies the chosen responses from the turn's snapshot; false after an error, which is
    // reported (a final application that fails loads the snapshot back).
    bool ProcessActions(bool final);
    // A request to close the screen (the window manager's close or the keyboard): the same end
    // as the confirm button once every event was seen, else refused with a word why.
    void RequestClose();

    Row& RowOf(const std::string& event) { return rows_.at(event); }
    const QStringList& VisitedEvents() const { return visited_; }
    const QStringList& PossibleEvents() const { return possible_; }
    int UnrealisedCount() const { return unrealised_; }
    double FreeFunds() const { return freeFunds_; }
    QWidget* SelectedRow() const { return selectedRow_; }

    QLabel* iToolBar;
    QLabel* lCaption;
    QLabel* Image1;
    QToolButton* bMinimize;
    QScrollArea* sbEvents;
    QWidget* pList;
    QFrame* pHeader1;
    QFrame* pHeader2;
    QLabel* Label4;
    QLabel* Label5;
    TfrEvent* frEvent1;
    QFrame* pConfirm;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lAvailableFunds;
    QLabel* iBudget;
    plat::PictureButton* bOK;
    QLabel* lTemperatureRise;
    QLabel* lSeaLevelRise;
    QLabel* lOceanAcidity;
    QLabel* lMassExtinction;

protected:
    void FormShow() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeRow(const std::string& event, int index);
    const std::vector<std::string>& Shown() const;
    bool IsShown(const std::string& event) const;
    void ColourRow(Row& row, bool occurred, bool selected);
    void ShowFunds();
    void LayOut();

    TfFunc& model_;
    std::map<std::string, Row> rows_;
    int player_ = 0;
    int year_ = 0;
    int listHeight_ = 0;
    int unrealised_ = 0;
    double freeFunds_ = 0;
    bool closing_ = false;
    // Each event's chance on the turn as it opened, before any response: the chance with which
    // the turn's events were drawn.
    std::map<std::string, double> chances_;
    QStringList possible_;
    QStringList visited_;
    QWidget* selectedRow_ = nullptr;
};

extern TfEvents* fEvents;
