// Returning the model to the state it had when it was created, before another game is built;
// copying the game to go back to; and the check that each member of the model is in one of them
// or left out for a reason.
#include <cstddef>
#include <cstring>

#include "MemberPlaces.h"
#include "TfFunc.h"

// The game lies in TfFunc's two blocks, which the reset and the copy of a failed close each take
// whole: the numeric block (vd::TfFuncState, copied by rules::WholeStateCopy) and the outside
// block (vd::OutsideBlock). The members of TfFunc itself are listed below, each group with its
// reason; a member in no list and no block fails the build. So that this holds of a flag too,
// TfFunc leaves no room between its members, where a flag would move nothing: a member smaller
// than 8 bytes comes with a named room that fills its 8 bytes (`bool x_; char xRoom_[7];`, the
// room listed beside it), or is a count (raiseRefusals_), or goes in a block.
//
// The generator of the decision events: the copy holds it, so that a game put back draws what it
// would have drawn; the reset leaves it as it stands, seeded for the program.
#define VD_COPIED_APART(X) X(eventRandom_)

// What describes the program and the way it runs rather than a game: neither copied nor reset.
#define VD_PROGRAM_MEMBERS(X) \
    X(VersionText) \
    X(EventNames) \
    X(saveSlotDialog_) \
    X(processMessages_) \
    X(fileReading_) \
    X(letterHistory_) \
    X(services_) \
    X(raiseRefusals_)

// The memos of the long sums and steps: each holds the values it was made from and is taken
// only where they are the same to the bit, so that whatever game or turn the model holds, a memo
// gives what the computation gives. Neither copied nor reset.
#define VD_MEMO_MEMBERS(X) \
    X(persistentSum_) \
    X(populationSum_) \
    X(prosperityTerms_) \
    X(previewMemo_) \
    X(recalcMemo_) \
    X(pastOrders_) \
    X(pastExtracted_) \
    X(speciesLoss_)

// What this program read and wrote of the game's files, and the folder it holds open. A close
// that is undone leaves its files on the disk, so these stay true of them and are not copied.
// The reset lets the folder go and forgets the lines of the last file, which a next game whose
// folder bears the same name must not take for its own; the states written last are written anew
// by a next game before it reads them.
#define VD_FILE_MEMBERS(X) \
    X(FileLines) \
    X(heldGameFolder_) \
    X(stateWritten_) \
    X(pendingLines_)

// The numeric block of a new model is all zeros, so clearing its bytes gives exactly that state.
void TfFunc::ResetState() {
    // The numeric block comes first and the outside block after it; offsetof of a class that is
    // no plain struct is an extension of the compiler, whose layout is the one checked here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t outsideAt =
        (sizeof(vd::TfFuncState) + alignof(vd::OutsideBlock) - 1) / alignof(vd::OutsideBlock) * alignof(vd::OutsideBlock);
#define VD_PLACE(member) vd::MemberPlace{offsetof(TfFunc, member), sizeof(TfFunc::member), alignof(decltype(TfFunc::member))},
    static constexpr vd::MemberPlace kPlaces[] = {
        {0, sizeof(vd::TfFuncState), alignof(vd::TfFuncState)},
        {outsideAt, sizeof(vd::OutsideBlock), alignof(vd::OutsideBlock)},
        VD_COPIED_APART(VD_PLACE) VD_PROGRAM_MEMBERS(VD_PLACE) VD_MEMO_MEMBERS(VD_PLACE) VD_FILE_MEMBERS(VD_PLACE)};
#undef VD_PLACE
#pragma GCC diagnostic pop
    static_assert(vd::PlacesFill(kPlaces, 0, sizeof(TfFunc)),
                  "a member of TfFunc is in neither of its blocks nor in a list of members left out, or "
                  "TfFunc leaves room between its members (a member smaller than 8 bytes: see above)");
    static_assert(vd::EndsWithoutRoom<vd::TfFuncState>() && vd::EndsWithoutRoom<vd::OutsideBlock>(),
                  "a block of TfFunc ends in room for alignment, in which a member of TfFunc would go unseen: "
                  "end the block with a member of 8 bytes");

    std::memset(static_cast<void*>(static_cast<vd::TfFuncState*>(this)), 0, sizeof(vd::TfFuncState));
    static_cast<vd::OutsideBlock&>(*this) = vd::OutsideBlock();
    heldGameFolder_.reset();
    FileLines.clear();
    pendingLines_.reset();
}

TfFunc::OutsideCopy TfFunc::CopyOutsideBlock() const {
    return {*this, vd::ProgramDrawRandom(), eventRandom_};
}

// The buffers of the files last read or written (FileLines among them) are left: they hold no
// part of the game, and the next read or write fills them anew.
void TfFunc::RestoreOutsideBlock(const OutsideCopy& copy) {
    static_cast<vd::OutsideBlock&>(*this) = copy.block;
    vd::ProgramDrawRandom() = copy.draws;
    eventRandom_ = copy.events;
}
