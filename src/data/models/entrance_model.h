#pragma once

#include "domain/entities/route_stop/entrance.h"

#include <nlohmann/json.hpp>

namespace tindaro {

/// JSON form of `Entrance`: "name", "short_name" (texts), "coordinate" (a list of reals,
/// latitude first), all required; `selected` starts false.
class EntranceModel : public Entrance {
public:
    static EntranceModel fromJson(const nlohmann::json& map);
};

}  // namespace tindaro
