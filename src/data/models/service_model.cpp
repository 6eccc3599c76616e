#include "data/models/service_model.h"

#include "core/json/json_reader.h"
#include "data/models/special_request_model.h"

namespace tindaro {

namespace {

std::optional<std::vector<SpecialRequest>> readRequests(const nlohmann::json& map,
                                                        Language language) {
    const auto it = map.find("requests");
    if (it == map.end() || !it->is_array()) {
        return std::nullopt;
    }
    std::vector<SpecialRequest> requests;
    for (const auto& item : *it) {
        requests.push_back(SpecialRequestModel::fromJson(item, language));
    }
    return requests;
}

std::vector<std::string> readTexts(const nlohmann::json& map, std::string_view key) {
    std::vector<std::string> texts;
    if (const auto* list = readOptionalArray(map, key)) {
        for (const auto& item : *list) {
            if (!item.is_string()) {
                throw JsonFormatError(std::string(key), "a list of texts");
            }
            texts.push_back(item.get<std::string>());
        }
    }
    return texts;
}

}  // namespace

VehicleInfoModel VehicleInfoModel::fromJson(const nlohmann::json& map) {
    expectObject(map, "vehicle_info");
    for (const char* dropped : {"name_vi_vn", "name_en_us", "color_vi_vn", "color_en_us"}) {
        readOptionalString(map, dropped);
    }
    VehicleInfoModel model;
    model.numberOfSeats = readOptionalInteger(map, "number_of_seats");
    return model;
}

ServiceModel ServiceModel::fromJson(const nlohmann::json& map, Language language) {
    expectObject(map, "service");
    ServiceModel model;
    model.requests = readRequests(map, language);
    model.id = readString(map, "_id");
    model.name = readString(map, "name");
    model.descriptionViVn = readOptionalString(map, "description_vi_vn");
    model.descriptionEnUs = readOptionalString(map, "description_en_us");
    model.iconUrl = readString(map, "icon_url");
    if (const auto* vehicle = readOptionalObject(map, "vehicle_info")) {
        model.vehicleInfo = VehicleInfoModel::fromJson(*vehicle);
    }
    model.deliveryType = readOptionalString(map, "delivery_type");
    model.defaultVehicles = readTexts(map, "default_vehicles");
    model.currency = readOptionalString(map, "currency");
    return model;
}

}  // namespace tindaro
