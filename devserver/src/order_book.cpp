#include "order_book.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace tindaro::devserver {

OrderBook::OrderBook(const nlohmann::json& seed, Stages stages,
                     std::function<Clock::time_point()> now)
    : stages_(stages), now_(std::move(now)) {
    if (!seed.contains("users") || !seed["users"].is_object()) {
        throw std::runtime_error("orders: the data needs an object \"users\"");
    }
    for (const auto& [user, orders] : seed["users"].items()) {
        for (const auto& order : orders) {
            for (const char* key : {"_id", "service_id", "status", "path", "order_time"}) {
                if (!order.contains(key)) {
                    throw std::runtime_error("orders: an order of " + user + " needs \"" + key +
                                             "\"");
                }
            }
            orders_[user].push_back({order, std::nullopt});
        }
    }
}

nlohmann::json OrderBook::add(const std::string& userId, nlohmann::json order) {
    std::lock_guard lock(mutex_);
    // Shaped like the platform's ids (24 hex digits), and never like a seeded one.
    char id[32];
    std::snprintf(id, sizeof id, "66f1c0de%016llx", static_cast<unsigned long long>(++created_));
    order["_id"] = id;
    orders_[userId].push_back({order, now_()});
    return order;
}

std::string OrderBook::statusAfter(Clock::duration age) const {
    if (age < stages_.assigning) {
        return "ASSIGNING";
    }
    age -= stages_.assigning;
    if (age < stages_.driverComing) {
        return "ACCEPTED";
    }
    age -= stages_.driverComing;
    return age < stages_.riding ? "IN PROCESS" : "COMPLETED";
}

nlohmann::json OrderBook::current(const Entry& entry) const {
    auto order = entry.order;
    if (entry.createdAt) {
        order["status"] = statusAfter(now_() - *entry.createdAt);
    }
    return order;
}

std::vector<nlohmann::json> OrderBook::withStatus(const std::string& userId,
                                                  const std::set<std::string>& statuses) const {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::json> found;
    if (const auto it = orders_.find(userId); it != orders_.end()) {
        for (const auto& entry : it->second) {
            auto order = current(entry);
            if (statuses.contains(order["status"].get<std::string>())) {
                found.push_back(std::move(order));
            }
        }
    }
    std::ranges::stable_sort(found, [](const auto& a, const auto& b) {
        return a["order_time"].template get<std::int64_t>() >
               b["order_time"].template get<std::int64_t>();
    });
    return found;
}

std::optional<nlohmann::json> OrderBook::find(const std::string& userId,
                                              const std::string& id) const {
    std::lock_guard lock(mutex_);
    if (const auto it = orders_.find(userId); it != orders_.end()) {
        for (const auto& entry : it->second) {
            if (entry.order["_id"] == id) {
                return current(entry);
            }
        }
    }
    return std::nullopt;
}

}  // namespace tindaro::devserver
