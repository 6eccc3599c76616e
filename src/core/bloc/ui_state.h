#pragma once

#include "core/error/error.h"

namespace tindaro {

// The state kinds every state holder may publish. Each holder publishes a `std::variant` of
// its own kinds (see `Cubit`); two states are equal when they are of the same kind and their
// values are equal.

/// Where every holder starts.
struct UIInitialState {
    bool operator==(const UIInitialState&) const = default;
};

/// A request started (`isLoading`) or ended.
struct UILoadingState {
    bool isLoading = false;
    bool operator==(const UILoadingState&) const = default;
};

/// A load finished with `data`.
template <typename T>
struct UIDataLoadedState {
    T data;
    bool operator==(const UIDataLoadedState&) const = default;
};

/// A request failed. Compares by its error object: every failed request creates a new error,
/// so a failure that directly follows another one is still published and still gets its
/// toast.
struct UIErrorState {
    ErrorPtr error;
    bool operator==(const UIErrorState&) const = default;
};

}  // namespace tindaro
