// The module's reaction to a created order, against the stand-in host: the host is told,
// and the module closes at once, whether or not the host ever answers.

#include "presentation/blocs/booking/order_created_reaction.h"

#include "injector/injector.h"
#include "stand_in_host.h"
#include "support/async.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

using host::Fault;
using host::Scenario;
using host::StandInHost;

TEST(OrderCreatedReactionTest, TellsTheHostAndClosesWithoutWaitingForItsAnswer) {
    struct Case {
        const char* name;
        std::optional<Fault> fault;
    };
    const PaymentMethod wallet{.nameViVn = "Ví", .code = "WALLET", .enable = true};
    for (const auto& c :
         {Case{"the host answers", std::nullopt}, Case{"the host never answers", Fault::never()},
          Case{"the host fails", Fault::error("BUSY", "Busy")}}) {
        SCOPED_TRACE(c.name);
        const auto host = std::make_shared<StandInHost>(Scenario());
        host->setFault("onCreateOrderSuccess", c.fault);
        const OrderCreatedReaction react(makePlatformChannel(
            StandInHost::makeBinding(host), DeploymentSettings::kDefaultHostCallTimeout));

        react(CreateOrderSuccess("ord-7", wallet));

        // Nothing ran the event loop: the message is on its way and the module is closed.
        const auto calls = host->callsTo("onCreateOrderSuccess");
        ASSERT_EQ(calls.size(), 1U);
        const auto message = nlohmann::json::parse(std::get<std::string>(calls.front().argument));
        EXPECT_EQ(message["order_id"], "ord-7");
        EXPECT_EQ(message["payment_method"], "WALLET");
        EXPECT_EQ(message["payment"]["code"], "WALLET");
        EXPECT_EQ(host->moduleClosedCount(), 1);

        // Let an answering host finish here rather than inside a later test.
        if (!c.fault || c.fault->kind != Fault::Kind::Never) {
            EXPECT_TRUE(test::spinUntil([&] { return host->unansweredCalls() == 0; }));
        }
    }
}

TEST(OrderCreatedReactionTest, NeedsTheHostBridge) {
    EXPECT_THROW(OrderCreatedReaction(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace tindaro
