// The shipped scenarios against the stand-in platform: what a scenario promises, the
// platform grants.
#include "scenario.h"
#include "support/async.h"
#include "support/module_fixture.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

using ShippedScenarioTest = test::ModuleTest;

TEST_F(ShippedScenarioTest, ThePreparedOrdersPromoCodeIsOneThePlatformAccepts) {
    const auto scenario = host::Scenario::load(":/host/scenarios/prepared-order.json");
    const auto code = scenario.createOrderRequest().at("promo_code").get<std::string>();
    auto& api = *registry.get<ApiServices>();
    auto order = test::pricedOrder(api, 2);
    ASSERT_TRUE(order.estimatedFee);
    order.promoCode = code;
    const auto fees = test::await(api.estimateFee(EstimateFeeRequestParams::fromOrderInfo(order)));
    ASSERT_FALSE(fees.empty());
    ASSERT_TRUE(fees.front().data);
    order.estimatedFee = *fees.front().data;
    EXPECT_FALSE(order.hasInvalidPromoCode()) << order.estimatedFee->promoErrorMessage.value_or("");
    EXPECT_LT(order.estimatedFee->totalPrice, order.estimatedFee->subtotalPrice) << "discounted";
}

}  // namespace
}  // namespace tindaro
