// The settings details box.
#include "setup/TfSettingsDetails.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <utility>

// Holds a new game's budget, resource and switch settings in its controls, with no second copy of
// them. SetDetails puts a vd::SettingsDetails into the controls and Details reads one back, the
// lists travelling as item indexes. OK and close differ only in the result code, since neither
// restores earlier values; a caller that wants the old ones back has to call SetDetails itself.
TfSettingsDetails* fSettingsDetails = nullptr;

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 250;

// The chosen entry leaves this box as its position in the list, not as text. Reordering the
// entries would change what an index means, and the static_assert in the constructor would not
// notice, as it checks only the counts.
const char* const kBudgetItems[] = {"Very low budget: -20%", "Low budget:-10%", "Standard budget",
                                    "High budget: +10%", "Very high budget: +20%"};
const char* const kFFItems[] = {"Very low fossil fuels resources (20%)", "Low fossil fuels resources (50%)",
                                "Assumed fossil fuels resources", "High fossil fuels resources (x2)",
                                "Very high fossil fuels resources (x5)", "Huge fossil fuels resources (x10)"};
const char* const kOilItems[] = {"Very low oil resources (20%)", "Low oil resources (50%)", "Assumed oil resources",
                                 "High oil resources (x2)", "Very high oil resources (x5)",
                                 "Huge oil resources (x10)"};

// N is taken from the array itself, so no count is passed. Only y varies between the lists; the
// width of 470 - 24 = 446 leaves 12 free on each side.
template <std::size_t N>
plat::ComboBox* MakeList(QWidget* parent, const char* name, const char* const (&items)[N], int y) {
    auto* combo = new plat::ComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(12, y, kWidth - 24, 26);
    for (const char* item : items) combo->addItem(QString::fromUtf8(item));
    combo->SetItemIndex(vd::kStandardItem);
    return combo;
}

}  // namespace

TfSettingsDetails::TfSettingsDetails(QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfSettingsDetails"), QSize(kWidth, kHeight)) {
    plat::ui::StartWindow(this, kWidth, QStringLiteral("Settings details"), QStringLiteral("lTitle"),
                          plat::ui::kCaptionAlone)
        .Into(iToolBar, lTitle, bMinimize, bClose);

    // Compares the lists' lengths with the constants of the settings code while compiling, so
    // adding an entry on one side only stops the build.
    static_assert(std::size(kBudgetItems) == vd::kBudgetItems && std::size(kFFItems) == vd::kReserveItems &&
                  std::size(kOilItems) == vd::kReserveItems);
    cbBudget = MakeList(this, "cbBudget", kBudgetItems, 42);
    cbSubScenarioFFReserves = MakeList(this, "cbSubScenarioFFReserves", kFFItems, 76);
    cbSubScenarioOilReserves = MakeList(this, "cbSubScenarioOilReserves", kOilItems, 110);

    lPollution = new QLabel(QStringLiteral("Pollution"), this);
    lPollution->setObjectName(QStringLiteral("lPollution"));
    lPollution->setGeometry(12, 146, 90, 24);
    chbIsTrackPollutionPersistent = new QCheckBox(QStringLiteral("Track persistent biologically active pollution"), this);
    chbIsTrackPollutionPersistent->setObjectName(QStringLiteral("chbIsTrackPollutionPersistent"));
    chbIsTrackPollutionPersistent->setGeometry(104, 146, kWidth - 116, 24);
    chbIsTrackPollutionPersistent->setChecked(true);

    lStability = new QLabel(QStringLiteral("Stability"), this);
    lStability->setObjectName(QStringLiteral("lStability"));
    lStability->setGeometry(12, 174, 90, 24);
    chbIsTerrorism = new QCheckBox(QStringLiteral("Terrorists, security forces, research bans"), this);
    chbIsTerrorism->setObjectName(QStringLiteral("chbIsTerrorism"));
    chbIsTerrorism->setGeometry(104, 174, kWidth - 116, 24);
    chbIsTerrorism->setChecked(true);

    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("OK"), QRect(12, 206, kWidth - 24, 36));

    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
}

// Reads the controls at the moment of the call, so the result does not depend on which button
// closed the box.
vd::SettingsDetails TfSettingsDetails::Details() const {
    vd::SettingsDetails d;
    d.isTerrorism = chbIsTerrorism->isChecked();
    d.isTrackPollutionPersistent = chbIsTrackPollutionPersistent->isChecked();
    d.budget = cbBudget->ItemIndex();
    d.ffReserves = cbSubScenarioFFReserves->ItemIndex();
    d.oilReserves = cbSubScenarioOilReserves->ItemIndex();
    return d;
}

void TfSettingsDetails::SetDetails(const vd::SettingsDetails& d) {
    chbIsTerrorism->setChecked(d.isTerrorism);
    chbIsTrackPollutionPersistent->setChecked(d.isTrackPollutionPersistent);
    cbBudget->SetItemIndex(d.budget);
    cbSubScenarioFFReserves->SetItemIndex(d.ffReserves);
    cbSubScenarioOilReserves->SetItemIndex(d.oilReserves);
}

// The constructor does not call this, so whoever creates the box must do it to get translated
// lists.
void TfSettingsDetails::TranslateLists() {
    for (plat::ComboBox* combo : {cbBudget, cbSubScenarioFFReserves, cbSubScenarioOilReserves})
        vd::ui::TranslateCombo(combo);
}

void TfSettingsDetails::bOKClick() { done(plat::mrOk); }

void TfSettingsDetails::FitTexts() {
    // The two headings take the room their words need in this language; the switches beside them
    // the rest, in a smaller font where their text is longer still.
    const int column = std::clamp(std::max(lPollution->sizeHint().width(), lStability->sizeHint().width()) + 4, 90, 140);
    // The clamp keeps the heading column between 90 and 140. With a widest heading of 96 it is 96
    // + 4 = 100, the switches start at 12 + 100 + 2 = 114 and are 458 - 114 = 344 wide; a heading
    // of 150 would be held to 140.
    const int right = kWidth - 12;
    for (auto [label, box] : {std::pair{lPollution, chbIsTrackPollutionPersistent}, std::pair{lStability, chbIsTerrorism}}) {
        label->setGeometry(12, label->y(), column, label->height());
        box->setGeometry(12 + column + 2, box->y(), right - (12 + column + 2), box->height());
        // Called after the geometry is set, since the text has to be fitted to the new width.
        plat::FitButton(box);
    }
}

// There is no cancel: whatever way the box is left, its values stay as set.
void TfSettingsDetails::reject() { done(plat::mrCancel); }
