// The final score: the window that ends a game, with its ending, the scores, the life histories
// of the letter writers, the contentment and the statistics of every year; the contest strip and
// the pictures of its tabs; and the offer of an archive for evaluation.
#pragma once

#include "outcome/ContestPackage.h"
#include "outcome/ResultsWindow.h"

#include <QStringList>

#include <array>

class QScrollArea;

namespace plat {
class PictureButton;
}

class TfFinalScore : public outcome::ResultsWindow {
    Q_OBJECT

public:
    explicit TfFinalScore(TfFunc& model, QWidget* parent = nullptr);

    // Fills every tab for the current player and the game the model holds.
    void Prepare();

    // Life histories.
    void ShowPortraits(int player);
    void BuildLifeStory(int player, int culture, int index, int portrait);
    void SelectPortrait(int n);

    // Contest package.
    void CollectContestCodes();
    void DrawContestCode();
    void SaveScreenshots();

    void bCloseClick();
    void bSaveGameFilesClick();
    void ShowSaveGameFiles();

    int FPlayer = 1;
    int FPlayers = 1;
    int FYear = 0;
    int FLastYear = 0;
    std::array<bool, 5> FTabSaved{};
    bool FArchiveDone = true;
    int FSelectedPortrait = 0;
    std::array<QString, 10> FPortraitKey;
    std::array<QStringList, 10> FStory;
    outcome::contest::Codes FContestCode;

    // Histories tab.
    QScrollArea* sbPortraits;
    std::array<QFrame*, 10> pPortrait{};
    std::array<QLabel*, 10> lPortrait{};
    std::array<QLabel*, 10> iPortrait{};
    std::array<QLabel*, 10> iPortraitD{};
    std::array<QLabel*, 12> lT{};
    QLabel* lTest;

    QLabel* iCode;
    QLabel* iSaveGameFiles;
    plat::PictureButton* bSaveGameFiles;

protected:
    int StatsPlayer() const override { return FPlayer; }
    int Players() const override { return FPlayers; }
    int LastSliderYear() const override { return FLastYear; }
    void LeavingTab(QWidget* page) override;
    void AfterScores() override;
    void AfterTabSwitch(QWidget* page) override;
    void FormShow() override;

private:
    void BuildHistoriesTab();
    int TabIndex(QWidget* page) const;
    QString TabPicture(int k) const;
    bool SaveTab(int k);
    void ShowGreyPortrait(int n);
    void mousePressOnPortrait(QObject* watched);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfFinalScore* fFinalScore;
