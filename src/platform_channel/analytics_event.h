#pragma once

#include "domain/entities/route_stop/route_stop.h"
#include "platform_channel/platform_channel.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// One analytics event for the host: an action, the screen it happened on and, for some,
/// data. The builders below are the module's complete list of events; a value that is not
/// available is sent as null. `track` sends it over the given host bridge without waiting.
struct AnalyticsEvent {
    std::string action;
    std::string screen;
    std::optional<nlohmann::ordered_json> data;

    void track(const PlatformChannel& platformChannel) const;

    // Home screen.
    static AnalyticsEvent homeOpened();
    static AnalyticsEvent homeSavedPlaceSelected(const RouteStop& stop);
    static AnalyticsEvent homeRecentPlaceSelected(const RouteStop& stop);
    static AnalyticsEvent homeDestinationFieldTapped();
    static AnalyticsEvent homeNewSavedPlace(const std::optional<std::string>& name,
                                            const std::optional<std::string>& address,
                                            const std::optional<std::string>& addressDetail,
                                            const std::optional<std::string>& contactName,
                                            const std::optional<std::string>& phoneNumber);
    static AnalyticsEvent homeSavedPlacesBack();

    // Add-location and confirm-destination screens.
    static AnalyticsEvent locationCurrentStop(const RouteStop* pickup, const RouteStop* dropOff);
    static AnalyticsEvent locationPickupChanged(const RouteStop& stop);
    static AnalyticsEvent locationBack();
    /// The stop's address and position are none when no stop was confirmed.
    static AnalyticsEvent locationPickupConfirmed(const std::string& note, const RouteStop* stop);

    // Booking screen.
    static AnalyticsEvent placeOrderOpened();
    static AnalyticsEvent placeOrderPaymentPicked();
    static AnalyticsEvent placeOrderPromo();
    static AnalyticsEvent placeOrderBook(const std::vector<RouteStop>& stops,
                                         std::optional<double> distance,
                                         const std::optional<std::string>& promoCode,
                                         const std::optional<std::string>& paymentMethodCode);
    static AnalyticsEvent placeOrderAddStop(const std::vector<RouteStop>& stops);
    static AnalyticsEvent placeOrderBookForOther();
    enum class BookForCancel { Back, Confirm };
    static AnalyticsEvent placeOrderBookForOtherCancel(const std::optional<std::string>& name,
                                                       const std::optional<std::string>& phone,
                                                       BookForCancel status);
    static AnalyticsEvent placeOrderBack();
};

}  // namespace tindaro
