#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// A position on the map, in degrees.
struct LatLng {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const LatLng&) const = default;
};

/// One entrance of a place. `coordinate` is [latitude, longitude], latitude first.
struct Entrance {
    Entrance() = default;
    Entrance(std::string name, std::string shortName, std::vector<double> coordinate)
        : name(std::move(name)),
          shortName(std::move(shortName)),
          coordinate(std::move(coordinate)) {}

    std::string name;
    std::string shortName;
    std::vector<double> coordinate;
    /// This entrance is the chosen one for its stop; false on creation.
    bool selected = false;

    /// Absent with fewer than two numbers; the latitude clamped to [-90, 90] and the
    /// longitude wrapped into [-180, 180).
    std::optional<LatLng> getLatLng() const;

    bool operator==(const Entrance&) const = default;
};

/// A place's entrances, the selected one marked.
using EntranceList = std::vector<Entrance>;

}  // namespace tindaro
