#pragma once

#include "core/error/http_client_error.h"
#include "data/datasources/remote/http/http_client.h"
#include "data/datasources/remote/params/estimate_fee_request_body.h"
#include "data/models/estimated_fee_model.h"
#include "data/models/payment_method_model.h"
#include "data/models/service_model.h"
#include "dev_server.h"
#include "domain/entities/order_info/order_info.h"
#include "support/async.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tindaro::devserver::test {

using tindaro::test::await;

/// What the stand-in answered: the status and the decoded JSON body (absent when the body
/// was not JSON).
struct Answer {
    int status = 0;
    std::optional<nlohmann::json> body;
    bool failedWithoutResponse = false;

    /// The "description" of an error answer, "" when there is none.
    std::string description() const {
        if (!body || !body->is_object() || !body->contains("description") ||
            !(*body)["description"].is_string()) {
            return {};
        }
        return (*body)["description"].get<std::string>();
    }
};

inline constexpr const char* kUser1Token = "dev-access-token-1";
inline constexpr const char* kUser2Token = "dev-access-token-2";
inline constexpr const char* kPlacesKey = "TindaroDevPlacesKey0000000000001";
inline constexpr const char* kGeoKey = "TindaroDevGeoKey0000000000000001";

/// The stand-in platform on a free loopback port, talked to with the module's own HTTP
/// client without interceptors: each request carries exactly the headers a test gives it.
/// The module's readers need a display language, so one is registered for the test's life.
class StandInTest : public ::testing::Test {
public:
    /// The two headers of a signed-in user.
    static HttpHeaders signedIn(const std::string& token = kUser1Token) {
        return {{"Accepts-Version", "2"}, {"Authorization", "Bearer " + token}};
    }

protected:
    void SetUp() override {
        server.start();
        client = std::make_unique<HttpClient>(HttpClient::Options{.baseUrl = server.baseUrl()});
    }

    Answer send(HttpRequest request) {
        try {
            auto response = await(client->fetch(std::move(request)));
            return {response.statusCode, response.json, false};
        } catch (const HttpClientError& error) {
            if (!error.response()) {
                return {0, std::nullopt, true};
            }
            return {error.response()->statusCode, error.response()->json, false};
        }
    }

    Answer get(const std::string& path, QueryParams query = {},
               const std::string& token = kUser1Token) {
        HttpRequest request;
        request.path = path;
        request.query = std::move(query);
        request.headers = signedIn(token);
        return send(std::move(request));
    }

    Answer post(const std::string& path, nlohmann::ordered_json body,
                const std::string& token = kUser1Token, QueryParams query = {}) {
        HttpRequest request;
        request.method = "POST";
        request.path = path;
        request.query = std::move(query);
        request.headers = signedIn(token);
        request.body = std::move(body);
        return send(std::move(request));
    }

    /// The answer's body, failing the test when the status is not 200.
    nlohmann::json ok(const Answer& answer) {
        EXPECT_EQ(answer.status, 200) << answer.description();
        return answer.body.value_or(nlohmann::json());
    }

    /// A decimal text, as clients write numbers in a query.
    static std::string decimal(double value) { return std::to_string(value); }

    /// The ride services offered at a point, read with the module's reader.
    std::vector<ServiceProvider> servicesAt(double lat, double lng) {
        std::vector<ServiceProvider> services;
        const auto body =
            ok(get("/v1/order/service_types",
                   {{"lat", decimal(lat)}, {"lng", decimal(lng)}, {"delivery_type", "RIDE"}}));
        for (const auto& item : body) {
            services.push_back(ServiceModel::fromJson(item, language));
        }
        return services;
    }

    /// The entry of the services data file for a service id: {"kind", "tariff", "service"}.
    static nlohmann::json serviceEntry(const std::string& serviceId) {
        for (const auto& city : DevServer::data("services")["cities"]) {
            for (const auto& entry : city["services"]) {
                if (entry["service"]["_id"] == serviceId) {
                    return entry;
                }
            }
        }
        ADD_FAILURE() << "no service " << serviceId << " in the data";
        return {};
    }

    /// The service of a kind ("bike", "car4", "car7") offered at a point.
    ServiceProvider serviceAt(double lat, double lng, const std::string& kind) {
        for (const auto& service : servicesAt(lat, lng)) {
            if (serviceEntry(service.id)["kind"] == kind) {
                return service;
            }
        }
        ADD_FAILURE() << "no " << kind << " service at " << lat << "," << lng;
        return {};
    }

    std::vector<PaymentMethod> paymentMethods(const std::string& token = kUser1Token) {
        return PaymentMethodDataModel::fromJson(
                   ok(get("/api/v3/private/payment/customers/methods/ride", {}, token)))
            .data;
    }

    PaymentMethod paymentMethod(const std::string& code, const std::string& token = kUser1Token) {
        for (const auto& method : paymentMethods(token)) {
            if (method.code == code) {
                return method;
            }
        }
        ADD_FAILURE() << "no payment method " << code;
        return {};
    }

    /// A route through named points, pickup first.
    static OrderInfo::Path route(
        const std::vector<std::tuple<std::string, double, double>>& stops) {
        OrderInfo::Path path;
        for (const auto& [name, lat, lng] : stops) {
            path.emplace_back(name + ", Việt Nam", lat, lng, name);
        }
        return path;
    }

    /// The module's order for a route, a service and a payment method.
    static OrderInfo order(OrderInfo::Path path, const ServiceProvider& service,
                           const PaymentMethod& method,
                           std::optional<std::string> promoCode = std::nullopt) {
        return OrderInfo(std::move(promoCode), std::move(path),
                         OrderInfoParts{.service = service, .paymentMethod = method});
    }

    /// The fee estimate of the order's service, sent in the module's body form and read with
    /// the module's reader.
    EstimatedFeeData estimate(const OrderInfo& info, const std::string& token = kUser1Token) {
        const auto body = ok(post(
            "/api/v3/private/order/estimate",
            EstimateFeeRequestBody::toJson(EstimateFeeRequestParams::fromOrderInfo(info)), token));
        EXPECT_TRUE(body.is_array() && body.size() == 1U) << body.dump();
        return body.is_array() && !body.empty() ? EstimatedFeeDataModel::fromJson(body[0])
                                                : EstimatedFeeData{};
    }

    /// From now on the test talks to a stand-in of its own, started with `options`.
    void useStandIn(DevServer::Options options) {
        client.reset();
        ownServer = std::make_unique<DevServer>(std::move(options));
        ownServer->start();
        client = std::make_unique<HttpClient>(HttpClient::Options{.baseUrl = ownServer->baseUrl()});
    }

    DevServer server{DevServer::Options{}};
    std::unique_ptr<DevServer> ownServer;
    std::unique_ptr<HttpClient> client;
    /// The display language the module reads two-language texts in.
    Language language = Language::vi;
};

// Real places of the gazetteer.
inline const std::tuple<std::string, double, double> kBenThanh{"Chợ Bến Thành", 10.772522,
                                                               106.698019};
inline const std::tuple<std::string, double, double> kNhaTho{"Nhà thờ Đức Bà Sài Gòn", 10.779783,
                                                             106.699018};
inline const std::tuple<std::string, double, double> kTanSonNhat{"Sân bay Quốc tế Tân Sơn Nhất",
                                                                 10.81889, 106.65194};
inline const std::tuple<std::string, double, double> kThuDauMot{"Thủ Dầu Một", 10.9804, 106.6519};
inline const std::tuple<std::string, double, double> kPhanThiet{"Phan Thiết", 10.9289, 108.1021};
inline const std::tuple<std::string, double, double> kHoanKiem{"Hồ Hoàn Kiếm", 21.02889, 105.8525};
inline const std::tuple<std::string, double, double> kCauRong{"Cầu Rồng", 16.0612, 108.2272};

/// Reads Google's encoded polyline (precision 5) the way the format is published; written
/// apart from the server's encoder so that a shared mistake cannot hide.
inline std::vector<std::pair<double, double>> decodePolyline(const std::string& text) {
    std::vector<std::pair<double, double>> points;
    std::size_t index = 0;
    long long lat = 0;
    long long lng = 0;
    const auto next = [&]() {
        long long result = 0;
        int shift = 0;
        int b = 0;
        do {
            if (index >= text.size()) {
                throw std::out_of_range("polyline ends inside a value");
            }
            b = text[index++] - 63;
            result |= static_cast<long long>(b & 0x1F) << shift;
            shift += 5;
        } while (b >= 0x20);
        return (result & 1) != 0 ? ~(result >> 1) : (result >> 1);
    };
    while (index < text.size()) {
        lat += next();
        lng += next();
        points.emplace_back(static_cast<double>(lat) * 1e-5, static_cast<double>(lng) * 1e-5);
    }
    return points;
}

/// Haversine distance in kilometres, for checking lengths independently of the server.
inline double kilometres(std::pair<double, double> a, std::pair<double, double> b) {
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (b.first - a.first) * kRadians;
    const double dLng = (b.second - a.second) * kRadians;
    const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(a.first * kRadians) *
                                                           std::cos(b.first * kRadians) *
                                                           std::pow(std::sin(dLng / 2), 2);
    return 2 * 6371.0088 * std::asin(std::sqrt(h));
}

}  // namespace tindaro::devserver::test
