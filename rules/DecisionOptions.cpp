// What the decision dialog's options write into the model.
#include "rules/DecisionOptions.h"

#include "model/TfFunc.h"

#include <algorithm>

namespace rules {

namespace {

// The food requirement of a list index: with the hand-set item first, index 0 is that item (-1)
// and the others follow one place later.
int FoodRequirement(const DecisionRemembered& r, int index) { return r.manualItem ? index - 1 : index; }

}  // namespace

void WriteOption(DecisionPreview preview, const char* key, TfFunc& f, int p, int y, int index,
                 const DecisionRemembered& r, int optionCount) {
    // The list gives the index, but it is held to the options the list has all the same.
    index = std::clamp(index, 0, std::max(0, optionCount - 1));
    switch (preview) {
        case DecisionPreview::None:
            break;
        case DecisionPreview::Keyed:
            f.SetValI(p, y, key, index);
            break;
        case DecisionPreview::Population:
            f.SetPopulationPolicy(index);
            break;
        case DecisionPreview::Government:
            f.SetGovtPolicyNew(p, y, index);
            break;
        case DecisionPreview::Stimulus:
            f.SetValI(p, y, key, f.IncreaseByWealth(index));
            break;
        case DecisionPreview::Food: {
            const int requirement = FoodRequirement(r, index);
            if (requirement < 0) f.SetAgriculturalPractices(r.practices);
            f.SetAgriculturalPracticesReq(p, y, requirement);
            f.Recalculate(p, y, true);
            break;
        }
    }
}

void WriteRemembered(DecisionPreview preview, const char* key, TfFunc& f, int p, int y, const DecisionRemembered& r) {
    switch (preview) {
        case DecisionPreview::None:
            break;
        case DecisionPreview::Keyed:
        case DecisionPreview::Stimulus:
            f.SetValI(p, y, key, r.option);
            break;
        case DecisionPreview::Population:
            f.SetPopulationPolicy(r.option);
            break;
        case DecisionPreview::Government:
            f.SetGovtPolicyNew(p, y, r.option);
            break;
        case DecisionPreview::Food:
            if (r.manualItem && r.option == 0) {
                f.SetAgriculturalPractices(r.practices);
                f.SetAgriculturalPracticesReq(p, y, -1);
            } else {
                f.SetAgriculturalPracticesReq(p, y, r.option);
            }
            break;
    }
}

bool DiffersFromRemembered(DecisionPreview preview, TfFunc& f, int index, const DecisionRemembered& r) {
    if (preview == DecisionPreview::Stimulus) return f.IncreaseByWealth(index) != r.option;
    return index != r.option;
}

}  // namespace rules
