#include "domain/entities/geo_location/auto_complete_properties.h"

namespace tindaro {

AutoCompleteProperties::AutoCompleteProperties(std::optional<std::string> placeId,
                                               std::string source, std::string name,
                                               std::optional<std::string> sessiontoken,
                                               std::optional<double> distance,
                                               EntranceList entrances)
    : placeId(std::move(placeId)),
      source(std::move(source)),
      name(std::move(name)),
      sessiontoken(std::move(sessiontoken)),
      distance(distance),
      entrances(std::move(entrances)) {}

bool AutoCompleteProperties::operator==(const AutoCompleteProperties& other) const {
    return placeId == other.placeId && source == other.source && name == other.name &&
           sessiontoken == other.sessiontoken && distance == other.distance && entrances == other.entrances;
}

}  // namespace tindaro
