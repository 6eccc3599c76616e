#include "data/models/special_request_model.h"

#include "core/json/json_reader.h"
#include "domain/entities/localize_string/localize_string.h"

namespace tindaro {

namespace {

std::string localized(const nlohmann::json& map, std::string_view viKey, std::string_view enKey,
                      Language language) {
    return LocalizeString{readOptionalString(map, viKey), readOptionalString(map, enKey)}.localize(
        language);
}

}  // namespace

SpecialRequestModel SpecialRequestModel::fromJson(const nlohmann::json& map, Language language) {
    expectObject(map, "special request");
    SpecialRequestModel model;
    model.id = readString(map, "_id");
    model.name = localized(map, "name_vi_vn", "name_en_us", language);
    model.iconUrl = readOptionalString(map, "icon_url");
    model.type = readOptionalString(map, "type");
    model.serviceId = readOptionalString(map, "service_id");
    model.description = localized(map, "description_vi_vn", "description_en_us", language);
    model.price = readOptionalNumber(map, "price");
    model.descriptionUrl = readOptionalString(map, "description_url");
    return model;
}

nlohmann::ordered_json SpecialRequestModel::toJson() const {
    return nlohmann::ordered_json{{"_id", id}};
}

}  // namespace tindaro
