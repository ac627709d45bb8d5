// The trial computation of the build and trade dialogs: amounts tried out in the world model and
// taken back again, and the search for the largest amount the free funds pay for.
//
// How a dialog uses it:
//
//   rules::DialogTrial trial(model);            // saves snapshot slot 1 of the current player's year
//   model.ExtractionBuilt(p, y, kind) += 10;   // trial amounts go straight into the model's fields
//   trial.Recalculate();                       // Recalculate(player, year, false)
//   double free = trial.FreeFunds();           // FreeBudget, or ElectricityGap / LiquidsGap
//   trial.Restore();                           // slot 1 loaded back and recalculated
//
// The destructor restores too, so a search that ends with an error (a vd::ModelError from the
// model) leaves no trial amount behind. Trial amounts accumulate from step to step until the
// restore. Slot 1 is shared with the turn screen and the events screen: a dialog never returns
// to its caller with a trial amount in the model.
//
// A dialog that saved slot 1 itself when it was prepared (and may hold a preview in the model
// since) starts a trial with DialogTrial::FromSavedState, which first loads slot 1 back, so the
// trial is measured on the state without the preview.
//
// SearchMaximum is the search that every "largest number the funds allow" of these dialogs runs:
// each step adds about 1/divisor of what the remaining money buys at the current unit price, at
// least one unit; the search stops once the money spent exceeds the free funds, and its result is
// one less than the units added by then. A step of more than one unit may overdraw by more than
// one unit, so a dialog still tests the funds at OK. A search that asks to narrow goes on from
// there by halving between the last amount the funds covered and the first they did not, and so
// ends on the largest amount they cover.
//
// The fields dialog recomputes the whole year as its controls move, which steps the year's gases
// and climate and the world's prices as well: slot 1 holds only the player's year, so such a
// dialog keeps a WholeStateCopy to put every bit back on Cancel.
#pragma once


#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class TfFunc;

namespace vd {
struct TfFuncState;
}

namespace rules {

class DialogTrial {
public:
    enum Start { SaveState, FromSavedState };

    // SaveState takes snapshot slot 1 of the model's current player and year; FromSavedState
    // loads slot 1 back (the state the dialog saved) and recalculates first.
    explicit DialogTrial(TfFunc& model, Start start = SaveState);
    // Restores the model unless Restore ran already.
    ~DialogTrial();
    DialogTrial(const DialogTrial&) = delete;
    DialogTrial& operator=(const DialogTrial&) = delete;

    TfFunc& Model() const { return model_; }
    int Player() const { return player_; }
    int Year() const { return year_; }

    // Brings the derived quantities up to date after trial amounts were written.
    void Recalculate();
    // What the region may still spend this year, with the trial amounts in the model.
    double FreeFunds() const;
    // Electricity and liquid-fuel supply minus demand (negative: a shortage).
    int32_t ElectricityGap() const;
    int32_t LiquidsGap() const;
    int32_t LiquidsSupply() const;
    int32_t LiquidsDemand() const;

    // Loads slot 1 back and recalculates: nothing of the trial amounts remains.
    void Restore();

private:
    TfFunc& model_;
    int player_;
    int year_;
    bool restored_ = false;
};

// One search for the largest amount the free funds allow.
struct MaximumSearch {
    // The share of what the remaining money buys that each step adds: 100 adds a hundredth.
    int divisor = 3;
    // The price of the next unit in the model's state at that moment (after the units added so
    // far); must be above 0.
    std::function<double()> unitCost;
    // Writes `step` more trial units into the model (`done` units are in already).
    std::function<void(int32_t done, int32_t step)> add;
    // What those `step` units cost together; unset: step times the unit cost of the step.
    std::function<double(int32_t done, int32_t step, double unitCost)> costOf;
    // The money available after a recalculation; unset: the free funds.
    std::function<double()> budget;
    // What `total` units cost together; when set it replaces the running sum of the steps' costs
    // (a price that holds for every unit: total times the price, in one multiplication).
    std::function<double(int32_t total)> costOfTotal;
    // After the first step the funds do not cover, halve the range down to the largest amount
    // they cover. `add` then also takes steps back (a negative step), and the amount's cost comes
    // from costOfTotal, or from costOf or the unit price with that negative step.
    bool narrow = false;
    // No more units than this are ever tried: a step that would pass it ends the search on the
    // amount reached, all of it covered.
    int32_t limit = std::numeric_limits<int32_t>::max();
    // Steps at most (0: no bound); the search then ends on the amount reached, all of it covered.
    int maxSteps = 0;
};

// Runs the search inside the trial (the caller restores the trial afterwards): free := budget;
// spent := 0; n := 0; repeat: c := unit cost; step := max(1, round(round((free - spent) / c) /
// divisor)); add the step; spent += its cost; n += step; recalculate; free := budget; until
// free - spent < 0. Returns n - 1, or with `narrow` the largest amount the funds cover.
int32_t SearchMaximum(DialogTrial& trial, const MaximumSearch& search);

// A copy of the model's whole numeric state, put back bit for bit by Restore.
//
// A copy holds the pages of the state that hold more than zeros, one after another: the state's
// pages that a game never reached take no room in it. The copies live in buffers that the program
// keeps from one copy to the next (a copy gives its buffer back when it ends), so a dialog that
// copies the state at every opening writes into memory it has used before instead of fresh
// memory, whose first touch costs far more than the copy itself; the first copy into fresh
// memory reads the model alone. Copying and restoring write only the pages whose bytes differ.
class WholeStateCopy {
public:
    explicit WholeStateCopy(const TfFunc& model);
    ~WholeStateCopy();
    WholeStateCopy(const WholeStateCopy&) = delete;
    WholeStateCopy& operator=(const WholeStateCopy&) = delete;

    // Copies the model's state again, in place of what this copy held.
    void Take(const TfFunc& model);
    void Restore(TfFunc& model) const;

    // Gives the buffers that no copy holds back to the system: the next copy then takes fresh
    // memory, as the first one of a run does (for measuring that first use).
    static void ReleaseBuffers();

    struct Buffer;

private:
    Buffer* buffer_;
};

}  // namespace rules
