// The catalogue of the decision dialog: every kind of policy decision with its title, options,
// pictures, the arguments of the two inhabitants, its lines of facts and forecasts, its cost and
// its locks, and how choosing an option shows in the model (written by rules/DecisionOptions).
#pragma once

#include "rules/DecisionKind.h"
#include "rules/DecisionOptions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TfFunc;

namespace turn::decision {

using rules::DecisionKind;

// One line of the dialog as a kind's part sets it.
struct Line {
    QString text;
    bool bold = false;
};

// What a kind's part asks of the dialog in one preparation. A line left unset keeps what it
// shows (a preparation with reset has emptied every line before).
struct View {
    QString caption;
    std::array<std::optional<Line>, 8> info;    // lInfo1..lInfo8
    std::array<std::optional<Line>, 4> pro;     // l1A..l4A, the left face in the upper bubble
    std::array<std::optional<Line>, 4> contra;  // l1B..l4B, the right face in the lower bubble
    QString picture;                            // empty: keep
    QString face1;
    QString face2;
    std::optional<QStringList> options;  // a new option list (only with reset), and its index
    int optionIndex = 0;
    bool showOptions = false;
    std::optional<bool> optionsEnabled;
    std::optional<QString> okCaption;
    std::optional<bool> okEnabled;
    bool lockChoice = false;
    std::optional<double> cost;  // a cost of the kind's own, with costAsBase
    bool costAsBase = false;
};

// The state of one use of the dialog that a kind's part reads and keeps.
using Remembered = rules::DecisionRemembered;

// Everything a kind's part works with: the model at the dialog's player and year, whether this
// is the first preparation, the option shown and the cost shown, and the view it fills.
struct KindContext {
    rules::DecisionKind kind;
    TfFunc& f;
    int p;
    int y;
    bool reset;
    int option;            // the index shown in the list (set anew by Options with reset)
    double cost;           // the cost shown on the OK button
    double gdpPerCapita;   // read when the preparation began
    Remembered& remembered;
    View& view;

    // The option list, built with reset only: the index is held to the items that exist.
    void Options(const QStringList& items, int index);
    void SetCost(bool keepAsBase, double value);
    void Info(int n, const QString& text, bool bold = false);
    void ClearInfo(std::initializer_list<int> lines);
};

using KindPart = void (*)(KindContext&);

// How choosing an option shows in the model while the dialog is open.
using Preview = rules::DecisionPreview;

struct Kind {
    rules::DecisionKind kind;
    const char* title;   // the caption (the population policy and geoengineering compose or choose their own)
    const char* opener;  // the turn-screen action that opens it, or the window that does
    int options;         // the number of options; 0 none, -1 varies with the region
    Preview preview;
    const char* key;     // the model key of a keyed kind
    KindPart part;
};

// The 34 kinds in the order of their numbers.
const std::vector<Kind>& Catalogue();
// The catalogue's entry of a kind; nullptr for a value that is no kind.
const Kind* FindKind(rules::DecisionKind kind);

// The English texts the catalogue has put on the dialog since the program started (every
// translated piece and every whole line), for the tests that check the German file.
const std::set<std::string>& UsedTexts();

}  // namespace turn::decision
