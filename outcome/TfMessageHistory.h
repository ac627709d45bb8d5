// The letters window: the greeting of a young woman of the player's region, her account of her
// parents' lives, and her death notice when a catastrophe kills her; with the letter-writer
// table that the final score turns into life stories.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <QStringList>

#include <array>
#include <random>

class QLabel;
class TfFunc;

namespace plat {
class PictureButton;
}

namespace vd {
class LetterHistory;
}

class TfMessageHistory : public plat::SkinnedWindow {
    Q_OBJECT

public:
    static constexpr int kCultures = 8;
    static constexpr int kWriters = 10;
    static constexpr int kWidth = 780;
    static constexpr int kHeight = 350;
    static constexpr int kLines = 12;

    explicit TfMessageHistory(TfFunc& model, QWidget* parent = nullptr);

    // Every writer free again.
    void ResetHistory();
    // Chooses a writer not used yet of the player's culture (any culture in world play), records
    // her and composes her letter. False, with nothing recorded, when every writer it could
    // choose has written already; the window then has no letter to show.
    bool PrepareGreeting(int player, int year);
    // When the latest letter writer of the player's cultures is alive, she dies of the cause and
    // her notice is composed: true. False leaves the texts as they were (the signature cleared).
    bool PrepareDeathNotice(int player, int year, const QString& cause);
    // Form 1: the translated first name; any other form: the addressed form.
    QString GetCharacterName(int culture, int index, int form) const;
    // "H_<culture>_<index>"; the pictures are <key>.jpg and <key>g.jpg (grey).
    static QString PortraitKey(int culture, int index);
    // The English first name of a writer.
    static const char* FirstName(int culture, int index);
    // The death code of a cause: F, V, W, N, T, S, or X for any other cause.
    static QString DeathCode(const QString& cause);

    // A letter or notice is composed and waiting to be shown.
    bool HasLetter() const { return hasLetter_; }
    // Shows the composed letter modally; nothing when none is waiting.
    void ShowLetter();

    // The letters' own generator, seeded once from the system's entropy: never the model's.
    static std::mt19937& Random();

    vd::LetterHistory& History() const;

    QStringList LetterLines;
    // The picture file the portrait shows.
    const QString& PortraitName() const { return portraitName_; }

    QLabel* iBackground;
    QLabel* lCaption;
    QLabel* iPortrait;
    QLabel* iText;
    QLabel* iDead;
    std::array<QLabel*, kLines> lT{};
    QLabel* lTest;
    QLabel* lSignature;
    plat::PictureButton* bOK;

protected:
    void FormShow() override;
    void FitTexts() override;
    // Over the background, the four-way move cursor in the band a press drags by, the default one
    // below it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cultures whose writers the player meets: the region's, or all eight in world play.
    std::vector<int> Cultures(int player) const;
    void ComposeHistory(int player, int year);
    void AddWrapped(const QStringList& items);
    void LayOutLetter();
    void LayOutNotice();
    int TextWidth(const QString& text) const;
    // The writer's colour picture, on her letters and on the notice of her death.
    void SetPortrait(int culture, int index);

    TfFunc& model_;
    QString portraitName_;
    bool hasLetter_ = false;
    bool notice_ = false;
};

extern TfMessageHistory* fMessageHistory;
