#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tindaro::devserver {

/// How long a ride created on the stand-in stays in each running status.
struct OrderStages {
    std::chrono::steady_clock::duration assigning = std::chrono::seconds(20);
    std::chrono::steady_clock::duration driverComing = std::chrono::seconds(60);
    std::chrono::steady_clock::duration riding = std::chrono::seconds(120);
};

/// Every user's orders: the earlier ones seeded from the orders data file, and the ones
/// created while the server runs, kept in memory until it stops. An order created here
/// moves on like a real ride: "ASSIGNING" until a driver takes it, "ACCEPTED" while the
/// driver comes, "IN PROCESS" during the ride, then "COMPLETED", so the user can book
/// again. Seeded orders keep their status. Safe to use from every server thread.
class OrderBook {
public:
    using Clock = std::chrono::steady_clock;

    using Stages = OrderStages;

    /// {"users": {"<user id>": [<order>, ...]}}; each order has at least "_id",
    /// "service_id", "status" and "path".
    explicit OrderBook(const nlohmann::json& seed, Stages stages = {},
                       std::function<Clock::time_point()> now = Clock::now);

    /// Stores a new order of the user under a fresh "_id" and returns it as stored.
    nlohmann::json add(const std::string& userId, nlohmann::json order);
    /// The user's orders in one of `statuses`, the latest "order_time" first.
    std::vector<nlohmann::json> withStatus(const std::string& userId,
                                           const std::set<std::string>& statuses) const;
    /// One of the user's orders; another user's order is not found.
    std::optional<nlohmann::json> find(const std::string& userId, const std::string& id) const;

    /// The status of an order created `age` ago.
    std::string statusAfter(Clock::duration age) const;

private:
    struct Entry {
        nlohmann::json order;
        /// Absent for a seeded order, whose status stays.
        std::optional<Clock::time_point> createdAt;
    };

    /// The order as it stands now.
    nlohmann::json current(const Entry& entry) const;

    const Stages stages_;
    const std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Entry>> orders_;
    std::uint64_t created_ = 0;
};

}  // namespace tindaro::devserver
