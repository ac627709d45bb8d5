// What choosing an option of the decision dialog writes into the model: the live preview of the
// option shown, and the option the dialog found, written back when the player closes it without
// choosing.
#pragma once

class TfFunc;

namespace rules {

// How choosing an option shows in the model while the dialog is open: not at all, as the value
// of a model key, as the population or government policy, as the level of a stimulus package
// (the key's value grows with the region's wealth), or as the farming intensity required.
enum class DecisionPreview { None, Keyed, Population, Government, Stimulus, Food };

// What the dialog found when it was first prepared.
struct DecisionRemembered {
    int option = 0;           // the model's option
    double practices = 0;     // the food policy: the farming intensity then
    bool manualItem = false;  // the food policy: the list begins with the intensity set by hand
};

// Writes option `index` (held to the `optionCount` options the list has) of player p in year y;
// `key` is the model key of a keyed or stimulus preview.
void WriteOption(DecisionPreview preview, const char* key, TfFunc& f, int p, int y, int index,
                 const DecisionRemembered& r, int optionCount);
// Writes the remembered option back.
void WriteRemembered(DecisionPreview preview, const char* key, TfFunc& f, int p, int y, const DecisionRemembered& r);
// Whether the option shown differs from the remembered one in what it writes.
bool DiffersFromRemembered(DecisionPreview preview, TfFunc& f, int index, const DecisionRemembered& r);

}  // namespace rules
