#pragma once

#include <any>
#include <memory>
#include <string>

namespace tindaro {

class RouteScope;

/// What a screen asks the navigator for: a route name and its one argument record (empty
/// when the route takes none), and the scope of the route that opens it when the new route
/// belongs to the same flow and shares its state holders.
struct RouteSettings {
    std::string name;
    std::any arguments{};
    /// The opener's scope: state holders the new route does not make itself come from it.
    std::shared_ptr<RouteScope> openerScope{};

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
