#pragma once

#include "config/language.h"
#include "domain/entities/special_request/special_request.h"

#include <nlohmann/json.hpp>

namespace tindaro {

/// JSON form of `SpecialRequest`. The name and description are taken in the display
/// language only: with Vietnamese shown and no "name_vi_vn", the name is "" even when an
/// English one is given. Reading needs `AppConfig` in the service registry.
class SpecialRequestModel : public SpecialRequest {
public:
    /// Name and description in `language`.
    static SpecialRequestModel fromJson(const nlohmann::json& map, Language language);

    /// What a request body carries for a chosen request: its id alone, as {"_id": id}.
    nlohmann::ordered_json toJson() const;
};

}  // namespace tindaro
