#include "promo_endpoints.h"

#include "dev_server.h"
#include "platform.h"
#include "query_reader.h"
#include "request_error.h"

#include <httplib.h>

namespace tindaro::devserver {

namespace {

constexpr const char* kPromotionPrefix = "/api/v3/private/promotion/";
constexpr std::int64_t kLargestPage = 100;

/// "drop_offs" is a JSON text: [{"lat": <number>, "lng": <number>}, ...].
void checkDropOffs(const std::string& text) {
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.empty()) {
        throw RequestError("Query parameter \"drop_offs\" must be a JSON list of positions");
    }
    for (const auto& stop : list) {
        if (!stop.is_object() || stop.size() != 2 || !stop.contains("lat") ||
            !stop.contains("lng") || !stop["lat"].is_number() || !stop["lng"].is_number()) {
            throw RequestError(
                "Query parameter \"drop_offs\" must hold objects {\"lat\", \"lng\"} of numbers");
        }
    }
}

}  // namespace

void PromoEndpoints::addTo(DevServer& server) {
    // The list first: a code is matched only by what the list does not take.
    server.serveAuthorized("GET", std::string(kPromotionPrefix) + "list",
                           [this](const auto& req, auto& res, const auto&) { page(req, res); });
    server.serveAuthorized("GET", std::string(kPromotionPrefix) + "(.+)",
                           [this](const auto& req, auto& res, const auto&) { one(req, res); });
}

void PromoEndpoints::page(const httplib::Request& request, httplib::Response& response) const {
    const QueryReader query(request);
    query.forbid("distance", "the promotion list is never asked by distance");
    const auto serviceId = query.nonEmptyText("service_id");
    const auto paymentMethod = query.nonEmptyText("payment_method");
    // Whole đồng, as the service takes it: "52000", never "52000.0".
    const auto orderFee = query.optionalInteger("order_fee");
    if (orderFee && *orderFee < 0) {
        throw RequestError("Query parameter \"order_fee\" must not be negative");
    }
    PromoContext context;
    if (const auto* service = platform_.services.find(serviceId)) {
        context.serviceKind = service->kind;
    }
    context.paymentMethod = paymentMethod;
    if (query.has("lat") || query.has("lng")) {
        context.cityId = platform_.services.cityAt(query.point("lat", "lng")).id;
    }
    if (const auto dropOffs = query.optionalText("drop_offs")) {
        if (!context.cityId) {
            throw RequestError("Query parameter \"drop_offs\" needs the pickup's lat and lng");
        }
        checkDropOffs(*dropOffs);
    }
    const auto count = query.integer("count");
    const auto offset = query.integer("offset");
    if (count < 1 || count > kLargestPage) {
        throw RequestError("Query parameter \"count\" must lie within [1, 100]");
    }
    if (offset < 0) {
        throw RequestError("Query parameter \"offset\" must not be negative");
    }
    replyJson(response, 200,
              platform_.promos.page(context, orderFee, static_cast<std::size_t>(offset),
                                    static_cast<std::size_t>(count)));
}

void PromoEndpoints::one(const httplib::Request& request, httplib::Response& response) const {
    const auto code = QueryReader::pathTail(request, kPromotionPrefix);
    const auto promo = platform_.promos.describe(code);
    if (!promo) {
        throw RequestError::notFound("Mã khuyến mãi \"" + code + "\" không tồn tại");
    }
    replyJson(response, 200, *promo);
}

}  // namespace tindaro::devserver
