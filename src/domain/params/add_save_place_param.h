#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// The body that adds a saved place. A default-made one is where the add-place screen
/// starts: a "favorite_location" with empty name, address and location.
class AddSavePlaceParams {
public:
    /// Seven keys in a fixed order; absent values as null.
    nlohmann::ordered_json toJson() const;

    std::string name;
    std::optional<std::string> address = std::string();
    std::string type = "favorite_location";
    /// [longitude, latitude].
    std::vector<double> location;
    std::optional<std::string> addressDetail;
    std::optional<std::string> contactName;
    std::optional<std::string> contactNumber;
};

}  // namespace tindaro
