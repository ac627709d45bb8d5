// The figures of the turn screen: the controls of the Society, Energy, Food and Pollution sheets
// and of the five side panels, and the rules that turn the model's state into their texts,
// colours and visibility.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;
class TfFunc;

namespace turn {

// The parents the screen gives: the five side panels pG_Society .. pG_Info (195 x 103 each)
// and the four detail sheets tsEconomy, tsEnergy, tsFood, tsPollution (about 978 x 410).
struct FigurePages {
    QWidget* society;
    QWidget* energy;
    QWidget* food;
    QWidget* pollution;
    QWidget* info;
    QWidget* economySheet;
    QWidget* energySheet;
    QWidget* foodSheet;
    QWidget* pollutionSheet;
};

// The screen's actions by name (aBuild1, aResearch1, aBorrow, ...); nullptr for an unknown name.
using ActionByName = std::function<QAction*(const QString& name)>;

// Creates every control of the sheets and side panels on the given parents, each with its
// objectName. A button that carries an action follows the action's caption, enabled state and
// visibility; clicking it triggers the action. The changing pictures (iSM, iEM, iFM, iGovt,
// iPopulation, iWelfare, iOutlook, iR, iWind, iClimate, iNemesis) are empty picture labels that
// the screen fills; the space-defence panel pSpaceDefences sits on the Society sheet, hidden.
// The price buttons jab0EnergyTrade .. jab3EnergyTrade carry no action: the screen connects
// their click. The Info panel gets the energy-mix picture iStat and its legend (sE_..., lE_...).
// std::logic_error when a needed action is unknown.
void BuildFigurePages(const FigurePages& pages, const ActionByName& action);

// Brings every figure of the sheets, the side panels and the budget column in line with the
// model's state of player p in year y, finding the controls by objectName under `screen`.
// std::logic_error when a control is missing.
void ShowFigures(QWidget& screen, TfFunc& model, int p, int y);

// The status of the space defences (asteroid scenario).
void ShowSpaceDefences(QWidget& screen, TfFunc& model, int p, int y);

}  // namespace turn
