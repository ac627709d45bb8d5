// The quantities a chart can show: their names, the chart menu they sit in, how each point is
// read from the world model and which kind of chart draws them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TfFunc;

namespace charts {

// One line per region played by a person; one black line of a world quantity; or a region's
// game against the history it started from.
enum class GraphKind { Players, Single, Comparison };

// Whether a region quantity adds up to a world total, averages to a world value, or neither
// (the hint of the frame's total box).
enum class GraphHint { None, Total, Average };

struct GraphVariable {
    const char* name;         // the chart's name, title key and stored choice
    const char* menu;         // object name of the menu that holds its item; empty: not in the menu
    const char* item;         // object name of its menu item
    const char* caption;      // caption of its menu item
    GraphHint hint;
    GraphKind kind;
    // The value of region p in year y (world quantities ignore p). Comparison charts have none.
    double (*value)(TfFunc& model, int p, int y);
    bool separatorBefore;     // a rule above its menu item
};

// The 89 chart quantities in menu order, the five that no menu offers last.
const std::vector<GraphVariable>& GraphVariables();
// The quantity of that name (compared exactly); nullptr when there is none.
const GraphVariable* FindGraphVariable(std::string_view name);

// A submenu of the chart menu: its object name, caption and the object name of its parent
// (empty for the top level), in the order they are laid out.
struct GraphMenu {
    const char* name;
    const char* caption;
    const char* parent;
};
const std::vector<GraphMenu>& GraphMenus();

// The reference series that a region's comparison chart sets its game against (1900..2015),
// the game's own value, and the forecast five years after year c.
double ComparisonReference(TfFunc& model, std::string_view name, int p, int y);
double ComparisonGame(TfFunc& model, std::string_view name, int p, int y);
double ComparisonForecast(TfFunc& model, std::string_view name, int p, int c);

// The text on the frame's hidden total box for a hint.
const char* HintText(GraphHint hint);

}  // namespace charts
