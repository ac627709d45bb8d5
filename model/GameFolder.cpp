// The game folder held open while a game runs.
#include "TfFunc.h"

void TfFunc::HoldGameFolder() {
    heldGameFolder_.reset();
    heldGameFolder_ = std::make_unique<plat::HeldFolder>(GameFolder());
}

void TfFunc::CheckGameFolder() const {
    if (heldGameFolder_) heldGameFolder_->Check();
}
