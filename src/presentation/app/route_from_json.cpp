/*
 * Turns a route name plus a JSON argument into RouteSettings. argumentOf picks the argument record
 * by name and uses number, slotsOf and stopsOf to validate fields. routeFromJson then asks
 * AppRoutes::onGenerateRoutes whether the pair builds a route. Every failure surfaces as
 * std::invalid_argument prefixed with the route name.
 */
#include "presentation/app/route_from_json.h"

#include "domain/entities/for_other_booking_info/for_other_booking_info.h"
#include "presentation/app/app_routes.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/navigation/arguments/pick_address_arguments.h"

#include <stdexcept>

namespace tindaro {

namespace {

double number(const nlohmann::json& object, const char* key) {
    // Non-objects fail here too, so a null or array argument reports the first key that was asked
    // for.
    if (!object.is_object() || !object.contains(key) || !object.at(key).is_number()) {
        throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
    }
    return object.at(key).get<double>();
}

/// The stops of "stops"; a null entry is a row still to fill when `allowEmpty`.
std::vector<std::optional<RouteStop>> slotsOf(const nlohmann::json& argument, std::size_t atLeast,
                                              bool allowEmpty) {
    // Even with atLeast 0, a "stops" array must be present.
    if (!argument.is_object() || !argument.contains("stops") || !argument.at("stops").is_array() ||
        argument.at("stops").size() < atLeast) {
        throw std::invalid_argument("\"stops\" must list at least " + std::to_string(atLeast) +
                                    " stops");
    }
    std::vector<std::optional<RouteStop>> stops;
    for (const auto& stop : argument.at("stops")) {
        // When allowEmpty is false, a null entry is passed to RouteStop::create like any other
        // value.
        if (allowEmpty && stop.is_null()) {
            stops.emplace_back();
            continue;
        }
        try {
            stops.push_back(RouteStop::create(stop));
        } catch (const std::exception& error) {
            // Rewrapped because routeFromJson catches only std::invalid_argument, and this way the
            // route name gets prefixed to whatever RouteStop::create threw.
            throw std::invalid_argument(std::string("a stop: ") + error.what());
        }
    }
    return stops;
}

std::vector<RouteStop> stopsOf(const nlohmann::json& argument, std::size_t atLeast) {
    std::vector<RouteStop> stops;
    for (auto& stop : slotsOf(argument, atLeast, false)) {
        // slotsOf was called with allowEmpty false, so every slot here holds a stop.
        stops.push_back(std::move(*stop));
    }
    return stops;
}

/// The argument record `route` takes, built from JSON.
std::any argumentOf(const std::string& route, const nlohmann::json& argument) {
    if (route == RouteNames::kPickAddress) {
        PickAddressArguments arguments;
        // "pickup" is optional and keeps PickAddressArguments' default when absent, whereas "lat"
        // and "lng" are always required.
        if (argument.is_object() && argument.contains("pickup")) {
            if (!argument.at("pickup").is_boolean()) {
                throw std::invalid_argument("\"pickup\" must be true or false");
            }
            arguments.isPickup = argument.at("pickup").get<bool>();
        }
        // One after the other, so that a missing "lat" is the one told.
        const double lat = number(argument, "lat");
        const double lng = number(argument, "lng");
        arguments.latLng = MapPosition(lat, lng);
        return arguments;
    }
    if (route == RouteNames::kConfirmDestination || route == RouteNames::kBooking) {
        // Both names take the same record. At least two stops are needed, for example a pickup and
        // one destination.
        return BookingParams{.routeStops = stopsOf(argument, 2)};
    }
    if (route == RouteNames::kAddLocation) {
        AddLocationArguments arguments;
        if (argument.is_object() && argument.contains("stops")) {
            arguments.routeStops = slotsOf(argument, 0, true);
        }
        if (argument.is_object() && argument.contains("selected")) {
            // Truncated by static_cast, so 2.9 selects 2; nothing here checks it against the
            // number of stops.
            arguments.selectedIndex = static_cast<int>(number(argument, "selected"));
        }
        return arguments;
    }
    // Checked before the no-argument branch, so "/booking?order_id=" gets its own message instead
    // of being accepted with null.
    if (const auto orderId = AppRoutes::bookingLinkOrderId(route); orderId && orderId->empty()) {
        throw std::invalid_argument("the order id is empty");
    }
    // A booking link name differs from kBooking itself, so "/booking?order_id=5" lands here and
    // must have a null argument, while "/booking" took stops above.
    if (route == RouteNames::kHome || route == RouteNames::kAddSingleLocation ||
        route == RouteNames::kSavePlaceList || AppRoutes::bookingLinkOrderId(route)) {
        if (!argument.is_null()) {
            throw std::invalid_argument("it takes no argument");
        }
        return {};
    }
    if (route == RouteNames::kForOtherBooking) {
        // Optionally the person already set: {"name": "...", "phone": "..."}.
        if (argument.is_null()) {
            // An empty std::any means no argument, which the table accepts for this route as
            // optional.
            return {};
        }
        if (!argument.is_object() || !argument.contains("name") ||
            !argument.at("name").is_string() || !argument.contains("phone") ||
            !argument.at("phone").is_string()) {
            throw std::invalid_argument("\"name\" and \"phone\" must be texts");
        }
        return ForOtherBookingInfo{.name = argument.at("name").get<std::string>(),
                                   .phone = argument.at("phone").get<std::string>()};
    }
    if (route == RouteNames::kAddSavePlace) {
        // Optionally the proposed name: {"name": "..."}.
        if (argument.is_null()) {
            return {};
        }
        if (!argument.is_object() || !argument.contains("name") ||
            !argument.at("name").is_string()) {
            throw std::invalid_argument("\"name\" must be a text");
        }
        return argument.at("name").get<std::string>();
    }
    // Names the table holds but that are not listed above, such as the promo code and code-entry
    // routes, end here as well as unknown ones.
    throw std::invalid_argument(
        "it cannot be opened from outside (these can: /, /booking?order_id=..., /booking, "
        "/pick-address, /confirm-destination, /add-location, /add-single-location, "
        "/save-place-list, /add-save-place, /for-other-booking)");
}

}  // namespace

RouteSettings routeFromJson(const std::string& name, const nlohmann::json& argument) {
    RouteSettings settings{name};
    try {
        // The route built below is discarded. It is made only so the table can reject the name or
        // the argument's type.
        settings.arguments = argumentOf(name, argument);
        // The table has the last word: a name it does not hold opens nothing.
        if (!AppRoutes::onGenerateRoutes(settings)) {
            throw std::invalid_argument("no such route");
        }
    } catch (const std::invalid_argument& error) {
        // onGenerateRoutes' own std::invalid_argument errors get the same route-name prefix as
        // those from argumentOf.
        throw std::invalid_argument("Route " + name + ": " + error.what());
    }
    return settings;
}

}  // namespace tindaro
