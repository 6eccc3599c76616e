// Every reader of an answer from the platform, the geo and places services and the
// arrival-time service, fed one JSON document. A reader may refuse a document only with the
// module's own error; any other exception, a crash or undefined behaviour is a finding.
#include "config/app_config.h"
#include "config/env/deployment_settings.h"
#include "config/language.h"
#include "core/error/error.h"
#include "core/json/json_reader.h"
#include "data/models/auto_complete_model.h"
#include "data/models/auto_complete_properties_model.h"
#include "data/models/driver_info_book_now_model.h"
#include "data/models/entrance_model.h"
#include "data/models/estimated_fee_model.h"
#include "data/models/eta_model.h"
#include "data/models/feature_model.h"
#include "data/models/geo_reverse_model.h"
#include "data/models/geometry_model.h"
#include "data/models/http_error_model.h"
#include "data/models/near_by_driver_model.h"
#include "data/models/near_by_model.h"
#include "data/models/order_model.h"
#include "data/models/payment_method_model.h"
#include "data/models/place_detail_model.h"
#include "data/models/promo_code_model.h"
#include "data/models/route_stop_model.h"
#include "data/models/save_place_model.h"
#include "data/models/service_model.h"
#include "data/models/special_request_model.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using tindaro::Json;

template <typename Read>
void attempt(Read read) {
    try {
        read();
    } catch (const tindaro::Error&) {
        // Refused as the module refuses a malformed answer.
    }
}

template <typename Model>
void readAs(const Json& document) {
    attempt([&] { static_cast<void>(Model::fromJson(document)); });
}

template <typename Model>
void readInLanguages(const Json& document) {
    for (const auto language : {tindaro::Language::vi, tindaro::Language::en}) {
        attempt([&] { static_cast<void>(Model::fromJson(document, language)); });
    }
}

/// The settings whose endpoints the configuration's environment takes.
std::optional<tindaro::DeploymentSettings>& fuzzSettings() {
    static std::optional<tindaro::DeploymentSettings> settings;
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The host's configuration names an environment; its endpoints come from the settings.
    const auto environment = Json{{"apiBaseUrl", "http://127.0.0.1:1"},
                                  {"geoBaseUrl", "http://127.0.0.1:1/geo"},
                                  {"googlePlacesBaseUrl", "http://127.0.0.1:1/g"},
                                  {"placesBaseUrl", "http://127.0.0.1:1/p"},
                                  {"etaUrl", "http://127.0.0.1:1/eta"}};
    const Json settings{
        {"environments", {{"prod", environment}, {"uat", environment}, {"stg", environment}}},
        {"placesApiKey", "fuzz-places-key"},
        {"geoApiKey", "fuzz-geo-key"}};
    fuzzSettings() = tindaro::DeploymentSettings::parse(settings.dump());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json document;
    try {
        document = tindaro::parseJson(text, "fuzz input");
    } catch (const tindaro::Error&) {
        return 0;
    }
    using namespace tindaro;
    readAs<AutoCompleteModel>(document);
    readAs<AutoCompletePropertiesModel>(document);
    readAs<CreateOrderResponseModel>(document);
    readAs<DriverInfoBookNowModel>(document);
    readAs<EntranceModel>(document);
    readAs<EstimatedFeeDataModel>(document);
    readAs<EstimatedFeeModel>(document);
    readAs<EtaModel>(document);
    readAs<FeatureModel>(document);
    readAs<GeoReverseModel>(document);
    readAs<GeometryModel>(document);
    readAs<HttpErrorModel>(document);
    readAs<NearByDriverModel>(document);
    readAs<NearByModel>(document);
    readAs<OrderDetailModel>(document);
    readAs<OrderModel>(document);
    readAs<PaymentMethodDataModel>(document);
    readAs<PaymentMethodModel>(document);
    readAs<PlaceDetailModel>(document);
    readAs<PromoCodeModel>(document);
    readAs<RouteStopModel>(document);
    readAs<SavePlaceModel>(document);
    readAs<VehicleInfoModel>(document);
    readInLanguages<ServiceModel>(document);
    readInLanguages<SpecialRequestModel>(document);
    // The host's configuration is read by the same strict readers.
    try {
        static_cast<void>(AppConfig::create(document, *fuzzSettings(), DeviceInfo{}));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
