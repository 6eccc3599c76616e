#include "order_book.h"

#include <gtest/gtest.h>

namespace tindaro::devserver {
namespace {

using namespace std::chrono_literals;
using Clock = OrderBook::Clock;

const std::set<std::string> kRunning{"PAYING", "ASSIGNING", "ACCEPTED", "IN PROCESS"};

nlohmann::json seed() {
    return {{"users",
             {{"u1",
               {{{"_id", "seeded-running"},
                 {"service_id", "s"},
                 {"status", "IN PROCESS"},
                 {"path", nlohmann::json::array()},
                 {"order_time", 1}}}}}}};
}

/// A book whose clock the test moves.
struct SteeredBook {
    Clock::time_point now = Clock::time_point{} + 1h;
    OrderBook book{seed(), OrderBook::Stages{10s, 20s, 30s}, [this] { return now; }};
};

TEST(OrderBookTest, ACreatedOrderGoesThroughTheRunningStatusesAndFinishes) {
    SteeredBook steered;
    const auto id =
        steered.book
            .add("u1", {{"service_id", "s"}, {"status", "ASSIGNING"}, {"order_time", 2}})["_id"]
            .get<std::string>();
    struct Case {
        Clock::duration after;
        const char* status;
    };
    const std::vector<Case> cases{{0s, "ASSIGNING"},  {9s, "ASSIGNING"},   {10s, "ACCEPTED"},
                                  {29s, "ACCEPTED"},  {30s, "IN PROCESS"}, {59s, "IN PROCESS"},
                                  {60s, "COMPLETED"}, {24h, "COMPLETED"}};
    const auto createdAt = steered.now;
    for (const auto& c : cases) {
        steered.now = createdAt + c.after;
        EXPECT_EQ(steered.book.find("u1", id)->at("status"), c.status)
            << std::chrono::duration_cast<std::chrono::seconds>(c.after).count() << " s";
        const auto running = steered.book.withStatus("u1", kRunning);
        const bool listed = std::ranges::any_of(
            running, [&](const nlohmann::json& order) { return order["_id"] == id; });
        EXPECT_EQ(listed, std::string(c.status) != "COMPLETED") << c.status;
    }
}

TEST(OrderBookTest, SeededOrdersKeepTheirStatus) {
    SteeredBook steered;
    steered.now += 1000h;
    EXPECT_EQ(steered.book.find("u1", "seeded-running")->at("status"), "IN PROCESS");
    EXPECT_EQ(steered.book.withStatus("u1", kRunning).size(), 1U);
}

}  // namespace
}  // namespace tindaro::devserver
