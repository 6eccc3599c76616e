#include "data/datasources/remote/api_service.h"

#include "core/extensions/iterable_extensions.h"
#include "data/datasources/remote/remote_answer.h"
#include "data/models/auto_complete_model.h"
#include "data/models/driver_info_book_now_model.h"
#include "data/models/estimated_fee_model.h"
#include "data/models/eta_model.h"
#include "data/models/near_by_driver_model.h"
#include "data/models/order_model.h"
#include "data/models/payment_method_model.h"
#include "data/models/place_detail_model.h"
#include "data/models/promo_code_model.h"
#include "data/models/save_place_model.h"
#include "data/models/service_model.h"

namespace tindaro {

namespace {

using Kind = RemoteAnswer::Kind;

/// Reads every item of a list answer with `Reader::fromJson` (given `extra` after the
/// item), as the entity type.
template <typename Entity, typename Reader, typename... Extra>
std::vector<Entity> readList(const HttpResponse& response, std::string_view what,
                             const Extra&... extra) {
    const auto& list = RemoteAnswer::body(response, Kind::List, what);
    std::vector<Entity> items;
    items.reserve(list.size());
    for (const auto& item : list) {
        items.push_back(Reader::fromJson(item, extra...));
    }
    return items;
}

/// A query value of the host's conversion data, as the platform reads it.
std::optional<std::string> queryText(const nlohmann::ordered_json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_float()) {
        return numberText(value.get<double>());
    }
    return value.dump();  // integers, booleans; nested values as their JSON text
}

}  // namespace

const char* const ApiServices::kOrderFields =
    "tracking_link,path,service_id,total_fee,request_fee,total_pay,total_price,currency,status,_id,"
    "order_time,distance,store_id,surge_rate,distance_fee,stop_fee,special_request_price,vat_fee,"
    "item_fee,item_discount,item_vat_fee,discount,partner_fee,partner_discount,user_main_account,"
    "user_bonus_account,supplier_id,store_name,surcharge,requests,supplier_payment_response_"
    "transid,"
    "notify_package_return,return_time,group_id,child_ids,max_cod,supplier_subtotal_price,accept_"
    "time,create_time,complete_time,pay_by_balance,pay_by_cash,commission_fee,liability,collect_"
    "cash_for_qel,supplier_special_request_price,supplier_stoppoint_price,supplier_distance_price,"
    "supplier_total_price,supplier_total_price_before_accept,hours_of_rental,child_rent_ids,"
    "booking_"
    "description";

ApiServices::~ApiServices() = default;

ApiServicesImpl::ApiServicesImpl(std::shared_ptr<HttpClient> client,
                                 std::shared_ptr<AppConfig> config, std::string baseUrl)
    : client_(std::move(client)), config_(std::move(config)), baseUrl_(std::move(baseUrl)) {}

HttpRequest ApiServicesImpl::request(std::string method, std::string path) const {
    HttpRequest request;
    request.method = std::move(method);
    request.baseUrl = baseUrl_;
    request.path = std::move(path);
    return request;
}

std::string ApiServicesImpl::placesBase(const std::optional<std::string>& source) const {
    return source == "google" ? config_->environment->googlePlacesBaseUrl
                              : config_->environment->placesBaseUrl;
}

QCoro::Task<std::vector<ServiceProvider>> ApiServicesImpl::getServiceList(
    double lat, double lng, std::string deliveryType) {
    auto call = request("GET", "/v1/order/service_types");
    call.query = {{"lat", RemoteAnswer::real(lat)},
                  {"lng", RemoteAnswer::real(lng)},
                  {"delivery_type", std::move(deliveryType)}};
    const Language language = config_->language;
    const auto response = co_await client_->fetch(std::move(call));
    co_return readList<ServiceProvider, ServiceModel>(response, "services", language);
}

QCoro::Task<std::vector<NearByDriver>> ApiServicesImpl::getNearByDriver(double lat, double lng,
                                                                        std::string serviceId,
                                                                        std::string token) {
    auto call = request("GET", "/v1/order/nearby_suppliers");
    call.query = {{"lat", RemoteAnswer::real(lat)},
                  {"lng", RemoteAnswer::real(lng)},
                  {"service_id", std::move(serviceId)},
                  {"token", std::move(token)}};
    const auto response = co_await client_->fetch(std::move(call));
    co_return readList<NearByDriver, NearByDriverModel>(response, "nearby drivers");
}

QCoro::Task<Eta> ApiServicesImpl::eta(double latA, double lngA, double latB, double lngB) {
    auto call = request("GET", config_->environment->etaUrl);
    call.query = {{"lat_a", RemoteAnswer::real(latA)},
                  {"lng_a", RemoteAnswer::real(lngA)},
                  {"lat_b", RemoteAnswer::real(latB)},
                  {"lng_b", RemoteAnswer::real(lngB)}};
    const auto response = co_await client_->fetch(std::move(call));
    co_return EtaModel::fromJson(RemoteAnswer::body(response, Kind::Object, "eta"));
}

QCoro::Task<std::vector<EstimatedFeeData>> ApiServicesImpl::estimateFee(
    EstimateFeeRequestParams params) {
    auto call = request("POST", "/api/v3/private/order/estimate");
    call.body = EstimateFeeRequestBody::toJson(params);
    const auto response = co_await client_->fetch(std::move(call));
    co_return readList<EstimatedFeeData, EstimatedFeeDataModel>(response, "fee estimates");
}

QCoro::Task<CreateOrderResponse> ApiServicesImpl::createOrder(
    CreateOrderRequestParams params, std::optional<nlohmann::ordered_json> conversionData) {
    auto call = request("POST", "/api/v3/private/order/create");
    if (conversionData && conversionData->is_object()) {
        for (const auto& [key, value] : conversionData->items()) {
            RemoteAnswer::addIfPresent(call.query, key, queryText(value));
        }
    }
    call.body = params.toJson();
    const auto response = co_await client_->fetch(std::move(call));
    co_return CreateOrderResponseModel::fromJson(
        RemoteAnswer::body(response, Kind::Object, "created order"));
}

QCoro::Task<std::vector<Order>> ApiServicesImpl::getOrders(std::string fields, std::string status) {
    auto call = request("GET", "/api/v3/public/order/list");
    call.query = {{"fields", std::move(fields)}, {"status", std::move(status)}};
    const auto response = co_await client_->fetch(std::move(call));
    co_return readList<Order, OrderModel>(response, "orders");
}

QCoro::Task<OrderDetail> ApiServicesImpl::getOrderDetail(std::string orderId) {
    auto call =
        request("GET", "/api/v3/private/order/detail/" + RemoteAnswer::pathSegment(orderId));
    const auto response = co_await client_->fetch(std::move(call));
    co_return OrderDetailModel::fromJson(
        RemoteAnswer::body(response, Kind::Object, "order detail"));
}

QCoro::Task<std::vector<PaymentMethod>> ApiServicesImpl::getOrderPaymentMethods() {
    auto call = request("GET", "/api/v3/private/payment/customers/methods/ride");
    const auto response = co_await client_->fetch(std::move(call));
    co_return PaymentMethodDataModel::fromJson(
        RemoteAnswer::body(response, Kind::Object, "payment methods"))
        .data;
}

QCoro::Task<std::vector<PromoCode>> ApiServicesImpl::getPromoCodePage(
    std::optional<std::string> serviceId, std::optional<std::string> paymentMethod,
    std::optional<std::int64_t> orderFee, std::optional<double> distance, std::optional<double> lat,
    std::optional<double> lng, std::optional<std::string> dropOffs, int count, int offset) {
    const auto real = [](std::optional<double> value) -> std::optional<std::string> {
        return value ? std::optional(RemoteAnswer::real(*value)) : std::nullopt;
    };
    auto call = request("GET", "/api/v3/private/promotion/list");
    RemoteAnswer::addIfPresent(call.query, "service_id", serviceId);
    RemoteAnswer::addIfPresent(call.query, "payment_method", paymentMethod);
    RemoteAnswer::addIfPresent(
        call.query, "order_fee",
        orderFee ? std::optional(std::to_string(*orderFee)) : std::optional<std::string>());
    RemoteAnswer::addIfPresent(call.query, "distance", real(distance));
    RemoteAnswer::addIfPresent(call.query, "lat", real(lat));
    RemoteAnswer::addIfPresent(call.query, "lng", real(lng));
    RemoteAnswer::addIfPresent(call.query, "drop_offs", dropOffs);
    call.query.emplace_back("count", std::to_string(count));
    call.query.emplace_back("offset", std::to_string(offset));
    const auto response = co_await client_->fetch(std::move(call));
    co_return readList<PromoCode, PromoCodeModel>(response, "promo codes");
}

QCoro::Task<PromoCode> ApiServicesImpl::getPromoCode(std::string code) {
    auto call = request("GET", "/api/v3/private/promotion/" + RemoteAnswer::pathSegment(code));
    const auto response = co_await client_->fetch(std::move(call));
    co_return PromoCodeModel::fromJson(RemoteAnswer::body(response, Kind::Object, "promo code"));
}

QCoro::Task<DriverInfoBookNow> ApiServicesImpl::getDriverInfoBookNow(std::string code,
                                                                     std::string serviceId) {
    auto call =
        request("GET", "/api/v3/private/supplier/booknow-code/" + RemoteAnswer::pathSegment(code));
    call.query = {{"service_id", std::move(serviceId)}};
    const auto response = co_await client_->fetch(std::move(call));
    co_return DriverInfoBookNowModel::fromJson(
        RemoteAnswer::body(response, Kind::Object, "book-now driver"));
}

QCoro::Task<std::vector<SavePlace>> ApiServicesImpl::getSavePlaces() {
    auto call = request("GET", "/api/v3/private/user-place");
    const auto response = co_await client_->fetch(std::move(call));
    co_return readList<SavePlace, SavePlaceModel>(response, "saved places");
}

QCoro::Task<SavePlace> ApiServicesImpl::addSavePlace(AddSavePlaceParams params) {
    auto call = request("POST", "/api/v3/private/user-place");
    call.body = params.toJson();
    const auto response = co_await client_->fetch(std::move(call));
    co_return SavePlaceModel::fromJson(RemoteAnswer::body(response, Kind::Object, "saved place"));
}

QCoro::Task<AutoComplete> ApiServicesImpl::queryAutoComplete(std::string text, std::string apiKey,
                                                             std::optional<std::string> source,
                                                             double lng, double lat) {
    auto call = request("GET", placesBase(source) + "/v2/autocomplete");
    call.query = {{"text", std::move(text)}, {"api_key", std::move(apiKey)}};
    RemoteAnswer::addIfPresent(call.query, "source", source);
    call.query.emplace_back("focus.point.lon", RemoteAnswer::real(lng));
    call.query.emplace_back("focus.point.lat", RemoteAnswer::real(lat));
    const auto response = co_await client_->fetch(std::move(call));
    co_return AutoCompleteModel::fromJson(
        RemoteAnswer::body(response, Kind::Object, "autocomplete"));
}

QCoro::Task<PlaceDetail> ApiServicesImpl::getPlaceDetail(std::string placeId, std::string apiKey,
                                                         std::optional<std::string> sessiontoken,
                                                         std::string fields,
                                                         std::optional<std::string> source,
                                                         std::optional<std::string> address) {
    auto call = request("GET", placesBase(source) + "/v2/detail");
    call.query = {{"place_id", std::move(placeId)}, {"api_key", std::move(apiKey)}};
    RemoteAnswer::addIfPresent(call.query, "sessiontoken", sessiontoken);
    call.query.emplace_back("fields", std::move(fields));
    RemoteAnswer::addIfPresent(call.query, "source", source);
    RemoteAnswer::addIfPresent(call.query, "address", address);
    const auto response = co_await client_->fetch(std::move(call));
    co_return PlaceDetailModel::fromJson(
        RemoteAnswer::body(response, Kind::Object, "place detail"));
}

}  // namespace tindaro
