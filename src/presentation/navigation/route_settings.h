#pragma once

#include <any>
#include <string>

namespace tindaro {

/// What a screen asks the navigator for: a route name and its one argument record (empty
/// when the route takes none).
struct RouteSettings {
    std::string name;
    std::any arguments{};
};

}  // namespace tindaro
