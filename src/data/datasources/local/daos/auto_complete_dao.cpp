#include "data/datasources/local/daos/auto_complete_dao.h"

#include "core/logger.h"
#include "data/datasources/local/box_names.h"
#include "data/datasources/local/box_store/box_store_error.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace tindaro {

namespace {

/// A stop's coordinates as the lookup key of the replacement rule. Its equality is exactly
/// `==` on both reals: -0.0 is folded into 0.0 (they compare equal), and a NaN, equal to
/// nothing, is never indexed.
struct Coordinates {
    double lat;
    double lng;
    bool operator==(const Coordinates&) const = default;
};

struct CoordinatesHash {
    std::size_t operator()(const Coordinates& c) const {
        const auto a = std::bit_cast<std::uint64_t>(c.lat);
        const auto b = std::bit_cast<std::uint64_t>(c.lng);
        return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ULL + (a << 6) + (a >> 2)));
    }
};

std::optional<Coordinates> coordinatesOf(const RouteStop& stop) {
    if (std::isnan(stop.lat) || std::isnan(stop.lng)) {
        return std::nullopt;
    }
    // Adding 0.0 turns -0.0 into 0.0 and leaves every other value as it is.
    return Coordinates{stop.lat + 0.0, stop.lng + 0.0};
}

}  // namespace

AutoCompleteDao::AutoCompleteDao(std::shared_ptr<BoxStore> store, std::size_t kept)
    : store_(std::move(store)), kept_(std::max<std::size_t>(kept, 1)) {
    if (!store_) {
        throw std::invalid_argument("The recent stops need a store");
    }
}

std::shared_ptr<Box<RouteStop>> AutoCompleteDao::box() const {
    return store_->box<RouteStop>(BoxNames::kRouteStopBox);
}

std::vector<std::int64_t> AutoCompleteDao::oldestBeyondKept(const Box<RouteStop>& stops,
                                                            std::size_t adding) const {
    if (stops.length() + adding <= kept_) {
        return {};
    }
    struct Age {
        Clock::TimePoint dateTime;
        std::int64_t key;
    };
    std::vector<Age> ages;
    ages.reserve(stops.length());
    stops.forEach([&](std::int64_t key, const RouteStop& stop) {
        ages.push_back({stop.dateTime, key});
    });
    const auto dropped = std::min(stops.length() + adding - kept_, ages.size());
    const auto older = [](const Age& a, const Age& b) {
        return a.dateTime != b.dateTime ? a.dateTime < b.dateTime : a.key < b.key;
    };
    std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(dropped - 1),
                     ages.end(), older);
    std::vector<std::int64_t> keys;
    keys.reserve(dropped);
    for (std::size_t i = 0; i < dropped; ++i) {
        keys.push_back(ages[i].key);
    }
    return keys;
}

QCoro::Task<std::vector<RouteStop>> AutoCompleteDao::getRouteStops() {
    const auto stops = box();
    try {
        stops->remove(oldestBeyondKept(*stops, 0));
    } catch (const BoxStoreError& error) {
        // The stops stay, all readable, and the next read tries again: the read is not
        // failed for it.
        logger().error("Error", error);
    }
    std::vector<RouteStop> values;
    values.reserve(stops->length());
    for (const auto& stop : stops->values()) {
        values.push_back(*stop);
    }
    co_return values;
}

QCoro::Task<std::int64_t> AutoCompleteDao::setRouteStop(RouteStop stop) {
    const auto stops = box();
    if (stops->holdsOwnKey(stop)) {
        const auto key = *stop.key();
        stops->put(key, stop);
        co_return key;
    }
    const auto& byCoordinates =
        stops->index<Coordinates, CoordinatesHash>("coordinates", &coordinatesOf);
    if (const auto coordinates = coordinatesOf(stop)) {
        if (const auto key = byCoordinates.first(*coordinates)) {
            stops->put(*key, stop);
            co_return *key;
        }
    }
    // The oldest stops beyond the bound go in the same write: never the new one, and never a
    // box left holding one too many.
    co_return stops->add(stop, oldestBeyondKept(*stops, 1));
}

}  // namespace tindaro
