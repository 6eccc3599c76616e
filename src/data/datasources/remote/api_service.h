#pragma once

#include "config/app_config.h"
#include "data/datasources/remote/http/http_client.h"
#include "data/datasources/remote/params/create_order_request_params.h"
#include "data/datasources/remote/params/estimate_fee_request_body.h"
#include "domain/entities/create_order_response/create_order_response.h"
#include "domain/entities/driver_info_book_now/driver_info_book_now.h"
#include "domain/entities/estimated_fee/estimated_fee_data.h"
#include "domain/entities/eta/eta.h"
#include "domain/entities/geo_location/auto_complete.h"
#include "domain/entities/near_by_driver/near_by_driver.h"
#include "domain/entities/order/order.h"
#include "domain/entities/order_detail/order_detail.h"
#include "domain/entities/payment_method/payment_method.h"
#include "domain/entities/promo_code/promo_code.h"
#include "domain/entities/save_place/place_detail.h"
#include "domain/entities/save_place/save_place.h"
#include "domain/entities/service/service_provider.h"
#include "domain/params/add_save_place_param.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// Typed client of the company's order platform (and of the arrival-time and places
/// services). Each operation is one request through the shared HTTP client and throws on
/// any failure: transport, status, an answer of the wrong kind, or a reader failure.
class ApiServices {
public:
    /// The field list the running-order list asks for, exactly as the platform expects it.
    static const char* const kOrderFields;

    virtual ~ApiServices();

    virtual QCoro::Task<std::vector<ServiceProvider>> getServiceList(double lat, double lng,
                                                                     std::string deliveryType) = 0;
    virtual QCoro::Task<std::vector<NearByDriver>> getNearByDriver(double lat, double lng,
                                                                   std::string serviceId,
                                                                   std::string token) = 0;
    virtual QCoro::Task<Eta> eta(double latA, double lngA, double latB, double lngB) = 0;
    virtual QCoro::Task<std::vector<EstimatedFeeData>> estimateFee(
        EstimateFeeRequestParams params) = 0;
    /// `conversionData` goes into the query, its null entries dropped.
    virtual QCoro::Task<CreateOrderResponse> createOrder(
        CreateOrderRequestParams params, std::optional<nlohmann::ordered_json> conversionData) = 0;
    virtual QCoro::Task<std::vector<Order>> getOrders(std::string fields, std::string status) = 0;
    virtual QCoro::Task<OrderDetail> getOrderDetail(std::string orderId) = 0;
    virtual QCoro::Task<std::vector<PaymentMethod>> getOrderPaymentMethods() = 0;
    /// Absent values are not sent; `distance` never is. The order fee goes as a whole number
    /// of đồng (the service refuses a real there).
    virtual QCoro::Task<std::vector<PromoCode>> getPromoCodePage(
        std::optional<std::string> serviceId, std::optional<std::string> paymentMethod,
        std::optional<std::int64_t> orderFee, std::optional<double> distance,
        std::optional<double> lat, std::optional<double> lng, std::optional<std::string> dropOffs,
        int count, int offset) = 0;
    virtual QCoro::Task<PromoCode> getPromoCode(std::string code) = 0;
    virtual QCoro::Task<DriverInfoBookNow> getDriverInfoBookNow(std::string code,
                                                                std::string serviceId) = 0;
    virtual QCoro::Task<std::vector<SavePlace>> getSavePlaces() = 0;
    virtual QCoro::Task<SavePlace> addSavePlace(AddSavePlaceParams params) = 0;
    /// To the Google places base when `source` is exactly "google", else to the other one.
    virtual QCoro::Task<AutoComplete> queryAutoComplete(std::string text, std::string apiKey,
                                                        std::optional<std::string> source,
                                                        double lng, double lat) = 0;
    virtual QCoro::Task<PlaceDetail> getPlaceDetail(std::string placeId, std::string apiKey,
                                                    std::optional<std::string> sessiontoken,
                                                    std::string fields,
                                                    std::optional<std::string> source,
                                                    std::optional<std::string> address) = 0;
};

/// The one implementation, over the shared client, with the API base of the environment.
class ApiServicesImpl : public ApiServices {
public:
    ApiServicesImpl(std::shared_ptr<HttpClient> client, std::shared_ptr<AppConfig> config,
                    std::string baseUrl);

    QCoro::Task<std::vector<ServiceProvider>> getServiceList(double lat, double lng,
                                                             std::string deliveryType) override;
    QCoro::Task<std::vector<NearByDriver>> getNearByDriver(double lat, double lng,
                                                           std::string serviceId,
                                                           std::string token) override;
    QCoro::Task<Eta> eta(double latA, double lngA, double latB, double lngB) override;
    QCoro::Task<std::vector<EstimatedFeeData>> estimateFee(
        EstimateFeeRequestParams params) override;
    QCoro::Task<CreateOrderResponse> createOrder(
        CreateOrderRequestParams params,
        std::optional<nlohmann::ordered_json> conversionData) override;
    QCoro::Task<std::vector<Order>> getOrders(std::string fields, std::string status) override;
    QCoro::Task<OrderDetail> getOrderDetail(std::string orderId) override;
    QCoro::Task<std::vector<PaymentMethod>> getOrderPaymentMethods() override;
    QCoro::Task<std::vector<PromoCode>> getPromoCodePage(
        std::optional<std::string> serviceId, std::optional<std::string> paymentMethod,
        std::optional<std::int64_t> orderFee, std::optional<double> distance,
        std::optional<double> lat, std::optional<double> lng, std::optional<std::string> dropOffs,
        int count, int offset) override;
    QCoro::Task<PromoCode> getPromoCode(std::string code) override;
    QCoro::Task<DriverInfoBookNow> getDriverInfoBookNow(std::string code,
                                                        std::string serviceId) override;
    QCoro::Task<std::vector<SavePlace>> getSavePlaces() override;
    QCoro::Task<SavePlace> addSavePlace(AddSavePlaceParams params) override;
    QCoro::Task<AutoComplete> queryAutoComplete(std::string text, std::string apiKey,
                                                std::optional<std::string> source, double lng,
                                                double lat) override;
    QCoro::Task<PlaceDetail> getPlaceDetail(std::string placeId, std::string apiKey,
                                            std::optional<std::string> sessiontoken,
                                            std::string fields, std::optional<std::string> source,
                                            std::optional<std::string> address) override;

private:
    HttpRequest request(std::string method, std::string path) const;
    std::string placesBase(const std::optional<std::string>& source) const;

    std::shared_ptr<HttpClient> client_;
    std::shared_ptr<AppConfig> config_;
    std::string baseUrl_;
};

}  // namespace tindaro
