#include "route_opener.h"

#include "presentation/navigation/route_names.h"
#include "presentation/view/screen_booking/booking_params.h"
#include "presentation/view/screen_pick_address/pick_address_arguments.h"

#include <stdexcept>

namespace tindaro::app {

namespace {

double number(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object.at(key).is_number()) {
        throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
    }
    return object.at(key).get<double>();
}

}  // namespace

std::any routeArgument(const std::string& route, const nlohmann::json& argument) {
    if (route == RouteNames::kPickAddress) {
        PickAddressArguments arguments;
        arguments.isPickup = argument.value("pickup", true);
        arguments.latLng = MapPosition(number(argument, "lat"), number(argument, "lng"));
        return arguments;
    }
    if (route == RouteNames::kConfirmDestination) {
        if (!argument.is_object() || !argument.contains("stops") ||
            !argument.at("stops").is_array() || argument.at("stops").size() < 2) {
            throw std::invalid_argument("\"stops\" must list at least two stops");
        }
        std::vector<RouteStopPtr> stops;
        for (const auto& stop : argument.at("stops")) {
            try {
                stops.push_back(RouteStop::create(stop));
            } catch (const std::exception& error) {
                throw std::invalid_argument(std::string("a stop: ") + error.what());
            }
        }
        return BookingParams{.routeStops = std::move(stops)};
    }
    throw std::invalid_argument("the runner cannot open " + route +
                                " directly (it opens /pick-address and /confirm-destination)");
}

}  // namespace tindaro::app
