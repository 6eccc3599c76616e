#include "platform_channel/analytics_event.h"

#include "core/async/start_detached.h"
#include "core/extensions/iterable_extensions.h"
#include "core/json/json_writer.h"
#include "platform_channel/platform_channel.h"

namespace tindaro {

namespace {

using nlohmann::ordered_json;

constexpr const char* kHome = "Screen_Tindaro_Home";
constexpr const char* kLocation = "Screen_Tindaro_Location";
constexpr const char* kPlaceOrder = "Screen_Tindaro_PlaceOrder";

/// "<prefix>_address", "<prefix>_lat", "<prefix>_lng" of a stop, or nulls without one.
void addStop(ordered_json& data, const std::string& prefix, const RouteStop* stop) {
    data[prefix + "_address"] = stop ? ordered_json(stop->address) : ordered_json();
    data[prefix + "_lat"] = stop ? ordered_json(stop->lat) : ordered_json();
    data[prefix + "_lng"] = stop ? ordered_json(stop->lng) : ordered_json();
}

const RouteStop* stopAt(const std::vector<RouteStop>& stops, std::size_t index) {
    return index < stops.size() ? &stops[index] : nullptr;
}

/// "stp_address", "stp_lat", "stp_lng": each one array text over stops [first, last).
void addStopArrays(ordered_json& data, const std::vector<RouteStop>& stops, std::size_t first,
                   std::size_t last) {
    std::vector<std::string> addresses;
    std::vector<double> lats;
    std::vector<double> lngs;
    for (std::size_t i = first; i < last && i < stops.size(); ++i) {
        addresses.push_back(stops[i].address);
        lats.push_back(stops[i].lat);
        lngs.push_back(stops[i].lng);
    }
    data["stp_address"] = IterableExtension::toArrayString(addresses);
    data["stp_lat"] = IterableExtension::toArrayString(lats);
    data["stp_lng"] = IterableExtension::toArrayString(lngs);
}

AnalyticsEvent selectDropoff(const char* type, const RouteStop& stop) {
    ordered_json data{{"type", type}};
    addStop(data, "droppoff", &stop);
    data["category_address"] = orNull(stop.name);
    return {"Tindaro_Home_select_dropoff", kHome, data};
}

}  // namespace

void AnalyticsEvent::track(const PlatformChannel& platformChannel) const {
    startDetached(platformChannel.trackEvent(action, screen, data));
}

AnalyticsEvent AnalyticsEvent::homeOpened() {
    return {kHome, kHome, std::nullopt};
}

AnalyticsEvent AnalyticsEvent::homeSavedPlaceSelected(const RouteStop& stop) {
    return selectDropoff("saved_place", stop);
}

AnalyticsEvent AnalyticsEvent::homeRecentPlaceSelected(const RouteStop& stop) {
    return selectDropoff("recommend", stop);
}

AnalyticsEvent AnalyticsEvent::homeDestinationFieldTapped() {
    return {"Tindaro_Home_select_dropoff", kHome,
            ordered_json{{"type", "manual_input"}, {"category_address", nullptr}}};
}

AnalyticsEvent AnalyticsEvent::homeNewSavedPlace(const std::optional<std::string>& name,
                                                 const std::optional<std::string>& address,
                                                 const std::optional<std::string>& addressDetail,
                                                 const std::optional<std::string>& contactName,
                                                 const std::optional<std::string>& phoneNumber) {
    return {"Tindaro_Home_new_saved_places", kHome,
            ordered_json{{"name", orNull(name)},
                         {"address", orNull(address)},
                         {"address_detail", orNull(addressDetail)},
                         {"contact_name", orNull(contactName)},
                         {"phone_number", orNull(phoneNumber)}}};
}

AnalyticsEvent AnalyticsEvent::homeSavedPlacesBack() {
    return {"Tindaro_Home_saved_places_back", kHome, std::nullopt};
}

AnalyticsEvent AnalyticsEvent::locationCurrentStop(const RouteStop* pickup,
                                                   const RouteStop* dropOff) {
    ordered_json data = ordered_json::object();
    addStop(data, "pickup", pickup);
    addStop(data, "droppoff", dropOff);
    return {kLocation, kLocation, data};
}

AnalyticsEvent AnalyticsEvent::locationPickupChanged(const RouteStop& stop) {
    ordered_json data = ordered_json::object();
    addStop(data, "pickup", &stop);
    return {"Tindaro_Location_change_pickup", kLocation, data};
}

AnalyticsEvent AnalyticsEvent::locationBack() {
    return {"Tindaro_Location_back_btn", kLocation, std::nullopt};
}

AnalyticsEvent AnalyticsEvent::locationPickupConfirmed(const std::string& note,
                                                       const RouteStop* stop) {
    ordered_json data{{"note_location", note}};
    addStop(data, "pickup", stop);
    return {"Tindaro_Location_confirm_pickup", kLocation, data};
}

AnalyticsEvent AnalyticsEvent::placeOrderOpened() {
    return {kPlaceOrder, kPlaceOrder, std::nullopt};
}

AnalyticsEvent AnalyticsEvent::placeOrderPaymentPicked() {
    return {"Tindaro_PlaceOrder_payment", kPlaceOrder, std::nullopt};
}

AnalyticsEvent AnalyticsEvent::placeOrderPromo() {
    return {"Tindaro_PlaceOrder_promo", kPlaceOrder, std::nullopt};
}

AnalyticsEvent AnalyticsEvent::placeOrderBook(const std::vector<RouteStop>& stops,
                                              std::optional<double> distance,
                                              const std::optional<std::string>& promoCode,
                                              const std::optional<std::string>& paymentMethodCode) {
    ordered_json data = ordered_json::object();
    addStop(data, "droppoff", stopAt(stops, 1));
    addStop(data, "pickup", stopAt(stops, 0));
    data["distance"] = orNull(distance);
    data["promo_code"] = orNull(promoCode);
    data["payment_method"] = orNull(paymentMethodCode);
    if (stops.size() > 2) {
        addStopArrays(data, stops, 1, stops.size() - 1);
    }
    return {"Tindaro_PlaceOrder_book_btn", kPlaceOrder, data};
}

AnalyticsEvent AnalyticsEvent::placeOrderAddStop(const std::vector<RouteStop>& stops) {
    ordered_json data = ordered_json::object();
    addStopArrays(data, stops, 0, stops.size());
    return {"Tindaro_PlaceOrder_add_stp", kPlaceOrder, data};
}

AnalyticsEvent AnalyticsEvent::placeOrderBookForOther() {
    return {"Tindaro_PlaceOrder_bookfor", kPlaceOrder, std::nullopt};
}

AnalyticsEvent AnalyticsEvent::placeOrderBookForOtherCancel(const std::optional<std::string>& name,
                                                            const std::optional<std::string>& phone,
                                                            BookForCancel status) {
    return {"Tindaro_PlaceOrder_bookfor_cancel", kPlaceOrder,
            ordered_json{{"bookfor_name", orNull(name)},
                         {"bookfor_phone", orNull(phone)},
                         {"action_status", status == BookForCancel::Back ? "back" : "confirm"}}};
}

AnalyticsEvent AnalyticsEvent::placeOrderBack() {
    return {"Tindaro_PlaceOrder_back_btn", kPlaceOrder, std::nullopt};
}

}  // namespace tindaro
