#pragma once

#include "core/clock.h"
#include "domain/entities/route_stop/route_stop.h"
#include "domain/entities/stored_object/stored_object.h"

#include <optional>
#include <string>

namespace tindaro {

/// What the places services say about one place result.
struct AutoCompleteProperties : public StoredObject {
    AutoCompleteProperties() = default;
    AutoCompleteProperties(std::optional<std::string> placeId, std::string source, std::string name,
                           std::optional<std::string> sessiontoken, std::optional<double> distance,
                           EntranceList entrances);

    std::optional<std::string> placeId;
    /// Which provider produced the result.
    std::string source;
    /// The place's full address line.
    std::string name;
    std::optional<std::string> sessiontoken;
    std::optional<double> distance;
    /// The moment of construction.
    Clock::TimePoint dateTime = Clock::now();
    /// Empty when the place has none.
    EntranceList entrances;

    bool haveEntrance() const { return !entrances.empty(); }

    /// By what the services said about the place; the store's record key and the
    /// construction time are bookkeeping and do not count.
    bool operator==(const AutoCompleteProperties& other) const;
};

}  // namespace tindaro
