// The decision dialog: every policy decision of the game as a small scene, with its facts and
// forecasts, its options previewed live in the model, two inhabitants arguing for and against
// it, the cost on the OK button, the funds check on OK and the remembered option put back on
// any other close.
#pragma once

#include "platform/ui/SkinnedWindow.h"
#include "turn/DecisionCatalogue.h"

#include <array>
#include <functional>

class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class ComboBox;
class PictureButton;
}  // namespace plat

class TfDecision : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfDecision(TfFunc& model, QWidget* parent = nullptr);

    static constexpr int kWidth = 978;
    static constexpr int kHeight = 512;

    // Prepares the dialog for a decision kind. Callers pass reset and the cost their command
    // will book (0 for the kinds that work their cost out themselves); the dialog prepares
    // itself again without reset after every change of option. A kind that is none leaves the
    // dialog as it was and raises std::invalid_argument.
    void PrepareDecision(rules::DecisionKind kind, bool reset, double cost);
    // The cost on the OK button; kept as the committed part of the cost when asked.
    void SetCost(bool keepAsBase, double value);
    void UpdateOKCaption();
    double GetCost() const { return cost_; }
    // The index of the option shown (0 for a kind without options).
    int GetOption() const;
    rules::DecisionKind Kind() const { return kind_; }
    // Leaves OK (or the close button) as the only way out: the list is disabled and Cancel
    // hidden.
    void LockChoice();
    // The modal showing; its modal result.
    int ShowModal() { return exec(); }

    // Run after every live change of the food policy, so that the fields dialog behind shows it.
    void SetFieldsViewRefresh(std::function<void()> refresh) { fieldsViewRefresh_ = std::move(refresh); }

    QLabel* iToolBar;
    QLabel* lCaption;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* iBkg;
    QLabel* i1;
    plat::ComboBox* cbOptions;
    std::array<QLabel*, 8> lInfo{};  // lInfo1..lInfo8
    QLabel* iFace1;
    QLabel* iDialog1;
    std::array<QLabel*, 4> lA{};  // l1A..l4A
    QLabel* iFace2;
    QLabel* iDialog2;
    std::array<QLabel*, 4> lB{};  // l1B..l4B
    QLabel* iOK;
    plat::PictureButton* bOK;
    QLabel* iCancel;
    plat::PictureButton* bCancel;

    // The picture files of the face speaking for the decision (1) and of the one against it (2).
    const QString& FaceName(int side) const { return side == 1 ? face1_ : face2_; }

    // Closing: anything but OK puts the remembered option back; OK is refused while the new
    // money needed cannot be found (the player may borrow or withdraw the shortfall).
    void done(int result) override;

protected:
    void FormShow() override;

private:
    void cbOptionsChange(int index);
    void Apply(const turn::decision::View& view);
    void LayoutSpeech();
    // The funds check of a close with OK; true when the dialog may close.
    bool FundsAllowClose();
    void RefreshTurnScreen();

    TfFunc& model_;
    rules::DecisionKind kind_{};  // no kind until the first preparation
    int player_ = 1;
    int year_ = 0;
    double gdpPerCapita_ = 0;
    double cost_ = 0;
    double baseCost_ = 0;
    double freeFunds_ = 0;
    turn::decision::Remembered remembered_;
    std::function<void()> fieldsViewRefresh_;
    QString face1_;
    QString face2_;
};

extern TfDecision* fDecision;
