#pragma once

namespace tindaro {

/// Whether the stop under the map pin can be confirmed now. Compares by `enabled`, so a
/// disabled button followed directly by an enabled one reaches the screen.
struct ConfirmBtnState {
    bool enabled = false;
    bool operator==(const ConfirmBtnState&) const = default;
};

}  // namespace tindaro
