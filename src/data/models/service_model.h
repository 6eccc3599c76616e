#pragma once

#include "config/language.h"
#include "domain/entities/service/service_provider.h"
#include "domain/entities/vehicle_info/vehicle_info.h"

#include <nlohmann/json.hpp>

namespace tindaro {

/// JSON form of `VehicleInfo`: "number_of_seats" (an integer); the four name and colour
/// texts are checked and not kept. Every key optional.
class VehicleInfoModel : public VehicleInfo {
public:
    static VehicleInfoModel fromJson(const nlohmann::json& map);
};

/// JSON form of `ServiceProvider`. A "requests" value that is not a list means the
/// service offers none (the server sends an object there at times); "default_vehicles"
/// missing means an empty list.
class ServiceModel : public ServiceProvider {
public:
    /// Special requests named in `language`.
    static ServiceModel fromJson(const nlohmann::json& map, Language language);
};

}  // namespace tindaro
