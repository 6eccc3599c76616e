// What a promo page asks for, by route length: the pickup as "lat"/"lng", the other stops as
// "drop_offs", never a distance, always pages of 20.

#include "data/repositories/promo_code_repository_impl.h"

#include "domain/usecases/promo_code/get_promo_code_list_use_case.h"
#include "support/async.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using Query = std::vector<std::pair<std::string, std::string>>;
using test::await;

struct PageRow {
    const char* name;
    int stops;
    std::optional<std::int64_t> orderFee;
    Query expected;
};

void PrintTo(const PageRow& row, std::ostream* out) {
    *out << row.name;
}

class PromoCodeRepositoryPageTest : public test::ModuleTest,
                                    public ::testing::WithParamInterface<PageRow> {};

TEST_P(PromoCodeRepositoryPageTest, SendsThePickupAndTheDropOffs) {
    const auto& row = GetParam();
    const auto useCase = registry.get<GetPromoCodeListUseCase>();
    const auto page =
        await(useCase->call(GetPromoCodeListParams{.serviceId = "65f1a0c0de0000000000b101",
                                                   .paymentMethod = "CASH",
                                                   .path = test::sampleRoute(row.stops),
                                                   .orderFee = row.orderFee,
                                                   .distance = 8.5,
                                                   .count = 5,
                                                   .offset = 20}));
    ASSERT_TRUE(page.isSuccess()) << (page.error() ? page.error()->what() : "");

    const auto requests = received("/api/v3/private/promotion/list");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().query, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PromoCodeRepositoryPageTest,
    ::testing::Values(
        PageRow{"no_stop",
                0,
                std::nullopt,
                {{"service_id", "65f1a0c0de0000000000b101"},
                 {"payment_method", "CASH"},
                 {"count", "20"},
                 {"offset", "20"}}},
        PageRow{"pickup_only",
                1,
                31000,
                {{"service_id", "65f1a0c0de0000000000b101"},
                 {"payment_method", "CASH"},
                 {"order_fee", "31000"},
                 {"lat", "10.772461"},
                 {"lng", "106.698055"},
                 {"count", "20"},
                 {"offset", "20"}}},
        PageRow{"one_drop_off",
                2,
                31000,
                {{"service_id", "65f1a0c0de0000000000b101"},
                 {"payment_method", "CASH"},
                 {"order_fee", "31000"},
                 {"lat", "10.772461"},
                 {"lng", "106.698055"},
                 {"drop_offs", R"([{"lat":10.779783,"lng":106.699018}])"},
                 {"count", "20"},
                 {"offset", "20"}}},
        PageRow{
            "two_drop_offs",
            3,
            31000,
            {{"service_id", "65f1a0c0de0000000000b101"},
             {"payment_method", "CASH"},
             {"order_fee", "31000"},
             {"lat", "10.772461"},
             {"lng", "106.698055"},
             {"drop_offs", R"([{"lat":10.779783,"lng":106.699018},{"lat":10.777,"lng":106.6953}])"},
             {"count", "20"},
             {"offset", "20"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindaro
