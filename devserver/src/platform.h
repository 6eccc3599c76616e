#pragma once

#include "driver_pool.h"
#include "fee_estimator.h"
#include "gazetteer.h"
#include "order_book.h"
#include "payment_book.h"
#include "place_search.h"
#include "promo_rules.h"
#include "saved_place_book.h"
#include "service_catalog.h"

#include <nlohmann/json.hpp>
#include <string>

namespace tindaro::devserver {

/// Everything the stand-in platform knows, built from its data files: the places, the ride
/// services and their prices, promotions, drivers, payment methods, and the users' orders
/// and saved places (which change while it runs). One per server, shared by its endpoints.
class Platform {
public:
    /// `ownBaseUrl` is where the stand-in answers ("http://host:port"): it serves the pictures
    /// its data name on the platform's picture server itself.
    Platform(std::string placesApiKey, std::string geoApiKey, OrderBook::Stages orderStages,
             const std::string& ownBaseUrl);

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const std::string placesApiKey;
    const std::string geoApiKey;
    /// Search settings: {"nearby_radius_km", "nearby_limit", "autocomplete_limit"}.
    const nlohmann::json& geoSettings;

    const Gazetteer gazetteer;
    const PlaceSearch search;
    const ServiceCatalog services;
    PromoRules promos;
    const FeeEstimator fees;
    const PaymentBook payments;
    const DriverPool drivers;
    OrderBook orders;
    SavedPlaceBook savedPlaces;
};

}  // namespace tindaro::devserver
