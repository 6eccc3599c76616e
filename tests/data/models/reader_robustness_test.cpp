// Every JSON reader fed damaged documents must end in a value or a JsonFormatError: never a
// crash, never another exception. Deterministic seeds, a bounded number of documents.

#include "core/error/json_format_error.h"
#include "core/json/json_reader.h"
#include "data/models/auto_complete_model.h"
#include "data/models/driver_info_book_now_model.h"
#include "data/models/estimated_fee_model.h"
#include "data/models/eta_model.h"
#include "data/models/geo_reverse_model.h"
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
#include "support/json_mutator.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

using nlohmann::json;

struct Reader {
    std::string name;
    json valid;
    std::function<void(const json&)> read;
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

json feature() {
    return json::parse(
        R"({"type":"Feature","geometry":{"type":"Point","coordinates":[106.66,10.82]},
        "properties":{"place_id":"p","source":"tindaro","name":"Sân bay, Tân Bình","sessiontoken":"s",
        "distance":12,"entrances":[{"name":"Ga quốc nội","short_name":"GQN","coordinate":[10.81,106.66]}]}})");
}

std::vector<Reader> readers() {
    return {
        {"route stop",
         json::parse(
             R"({"address":"a, b","short_address":"a","lat":10.7,"lng":106.7,"mobile":"0901234567","name":"n","remarks":"r"})"),
         [](const json& d) { RouteStopModel::fromJson(d); }},
        {"autocomplete", json{{"source_list", {"tindaro"}}, {"features", {feature(), feature()}}},
         [](const json& d) { AutoCompleteModel::fromJson(d); }},
        {"reverse geocoding", json{{"data", feature()}},
         [](const json& d) { GeoReverseModel::fromJson(d); }},
        {"nearby", json{{"source", "geo"}, {"items", {feature()}}},
         [](const json& d) { NearByModel::fromJson(d); }},
        {"place detail",
         json::parse(
             R"({"name":"n","formatted_address":"a, b","geometry":{"location":{"lat":10.7,"lng":106.7}},"types":["x"]})"),
         [](const json& d) { PlaceDetailModel::fromJson(d); }},
        {"saved place",
         json::parse(
             R"({"address":"a","address_detail":"d","code":"c","contact_name":"n","contact_number":"0901234567",
            "count":1,"created_at":1.5,"location":{"type":"Point","coordinates":[106.7,10.8]},"type":"favorite_location",
            "name":"Nhà","sort":0,"updated_at":2.5,"user_id":"u"})"),
         [](const json& d) { SavePlaceModel::fromJson(d); }},
        {"server error", json{{"code", "E1"}, {"title", "t"}, {"description", "d"}},
         [](const json& d) { HttpErrorModel::fromJson(d); }},
        {"created order",
         json::parse(R"({"order":{"_id":"o1","service_id":"s1","status":"ASSIGNING"}})"),
         [](const json& d) { CreateOrderResponseModel::fromJson(d); }},
        {"order detail",
         json::parse(
             R"({"payment_method":"CASH","path":[{"address":"a, b","short_address":"a","lat":10.7,"lng":106.7}]})"),
         [](const json& d) { OrderDetailModel::fromJson(d); }},
        {"eta", json{{"eta", 4.5}}, [](const json& d) { EtaModel::fromJson(d); }},
        {"nearby driver", json{{"_id", "d1"}, {"lat", 10.7}, {"lng", 106}},
         [](const json& d) { NearByDriverModel::fromJson(d); }},
        {"book-now driver",
         json::parse(
             R"({"driver_avatar":"https://a/b.png","driver_namne":"Trần Bình","driver_plate_number":"51F-123.45","driver_rating":4.9,"driver_vehicle_model":"Vision","id":"sup-1"})"),
         [](const json& d) { DriverInfoBookNowModel::fromJson(d); }},
        {"service",
         json::parse(
             R"({"_id":"s1","name":"Xe máy","description_vi_vn":"d","description_en_us":"d","icon_url":"https://i/x.png",
            "vehicle_info":{"number_of_seats":2},"delivery_type":"RIDE","default_vehicles":["v1"],"currency":"VND",
            "requests":[{"_id":"r1","name_vi_vn":"Thú cưng","name_en_us":"Pet","type":"BOOLEAN","service_id":"s1",
            "description_vi_vn":"x","description_en_us":"x","price":10000,"description_url":"https://d"}]})"),
         [](const json& d) { ServiceModel::fromJson(d, Language::vi); }},
        {"fee estimate",
         json::parse(
             R"({"service_id":"s1","error":{"code":"E","title":"t","description":"d"},"data":{"currency":"VND","total_pay":52000,
            "polylines":"_p~iF~ps|U_ulLnnqC","total_balance":100000.5,"is_postpaid":false,"is_child_account":false,"discount":0,
            "total_fee":52000,"subtotal_price":52000,"total_price":52000,"promo_error_message":"","distance":5.2}})"),
         [](const json& d) { EstimatedFeeDataModel::fromJson(d); }},
        {"payment methods",
         json::parse(
             R"({"data":[{"name_vi_vn":"Thẻ","name_en_us":"Card","code":"VISA","is_default":false,"description_vi_vn":null,
            "description_en_us":null,"icon_url":"https://i/c.png","enable":true,"short_name_vi_vn":"Thẻ","short_name_en_us":"Card",
            "method_id":"m1","method_type":"card","extra_data":{"card_type":"VISA","card_number":"4111111111111234","is_linked":true,"ref_id":"r"}}]})"),
         [](const json& d) { PaymentMethodDataModel::fromJson(d); }},
        {"promo code",
         json::parse(
             R"({"_id":"p1","content_en_us":"c","content_vi_vn":"c","count":1,"description":"d","description_vi_vn":"d",
            "end_time":1798761600,"estimated_discount":20000,"image_url":"https://i/p.png","is_html_content":false,"max_use":10,
            "max_use_per_user":1,"remaining_use":1,"start_time":1765000000,"type":"PERCENT","valid":true,"value":20})"),
         [](const json& d) { PromoCodeModel::fromJson(d); }},
    };
}

class ReaderRobustnessTest : public ::testing::TestWithParam<Reader> {};

TEST_P(ReaderRobustnessTest, DamagedDocumentsEndInAValueOrAFormatError) {
    const auto& reader = GetParam();
    ASSERT_NO_THROW(reader.read(reader.valid)) << "the seed document must be valid";
    constexpr int kDocuments = 1500;
    int refused = 0;
    for (int seed = 1; seed <= kDocuments; ++seed) {
        test::JsonMutator mutator(static_cast<std::uint64_t>(seed));
        const auto text = mutator.mutate(reader.valid);
        try {
            reader.read(parseJson(text, "document"));
        } catch (const JsonFormatError&) {
            ++refused;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "seed " << seed << ": " << error.what() << "\n" << text;
        }
    }
    // The damage must actually reach the readers, or this test proves nothing.
    EXPECT_GT(refused, kDocuments / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ReaderRobustnessTest, ::testing::ValuesIn(readers()), [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

}  // namespace
}  // namespace tindaro
