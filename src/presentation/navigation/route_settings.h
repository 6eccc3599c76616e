#pragma once

#include <any>
#include <string>

namespace tindaro {

/// What a screen asks the navigator for: a route name and its one argument record (empty
/// when the route takes none).
struct RouteSettings {
    std::string name;
    std::any arguments{};

    /// The argument as a `T`, or a default `T` when it holds nothing or something else.
    template <typename T>
    T argumentOr() const {
        if (const auto* argument = std::any_cast<T>(&arguments)) {
            return *argument;
        }
        return T{};
    }
};

}  // namespace tindaro
