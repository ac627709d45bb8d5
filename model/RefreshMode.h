// How far a refresh of the turn screen goes once the model has changed.
#pragma once

namespace vd {

// Each mode does what the one before it does, and more. The headless driver refreshes with the
// same modes at the same moments, so that its model computes what the screen's would.
enum class RefreshMode : int {
    // The model recalculated; nothing drawn (right after the new turn opened).
    Recalculate = 0,
    // Recalculated, the screen drawn and the snapshot of what it shows taken: while a dialog
    // previews a change and when it closes.
    Redraw = 1,
    // Redrawn, and a restore point stored: after a command changed the model.
    Commit = 2,
};

}  // namespace vd
