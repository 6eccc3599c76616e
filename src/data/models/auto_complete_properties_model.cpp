#include "data/models/auto_complete_properties_model.h"

#include "core/json/json_reader.h"
#include "data/models/entrance_model.h"

namespace tindaro {

AutoCompletePropertiesModel AutoCompletePropertiesModel::fromJson(const nlohmann::json& map) {
    expectObject(map, "properties");
    EntranceList entrances;
    if (const auto it = map.find("entrances"); it != map.end() && it->is_array()) {
        entrances.reserve(it->size());
        for (const auto& item : *it) {
            entrances.push_back(EntranceModel::fromJson(item));
        }
    }
    auto placeId = readOptionalString(map, "place_id");
    auto source = readString(map, "source");
    auto name = readString(map, "name");
    auto sessiontoken = readOptionalString(map, "sessiontoken");
    const auto distance = readOptionalNumber(map, "distance");
    return AutoCompletePropertiesModel(std::move(placeId), std::move(source), std::move(name),
                                       std::move(sessiontoken), distance, std::move(entrances));
}

}  // namespace tindaro
