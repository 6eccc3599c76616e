#pragma once

#include "data/datasources/local/box_store/box_store.h"
#include "domain/entities/route_stop/route_stop.h"

#include <QCoro/QCoroTask>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

/// The route stops the user has used, in the "route_stop" box: the newest `kKeptStops` of
/// them. The screens offer them newest first (by `dateTime`), the home screen the first three,
/// the address screen a list to scroll; a rider who has used a hundred other places since
/// would never scroll down to the one dropped, and finds it again by typing it. Keeping the
/// box small keeps each start from decoding a history that only grows: a box filled before
/// the bound (or by a build with a larger one) is cut down on its first use.
///
/// Saving finds a stop at the same coordinates through an index on the coordinates, never by
/// walking the box. Failures propagate to the caller.
class AutoCompleteDao {
public:
    static constexpr std::size_t kKeptStops = 100;

    /// Works on `store`, which must have the box open, keeping the newest `kept` stops.
    explicit AutoCompleteDao(std::shared_ptr<BoxStore> store, std::size_t kept = kKeptStops);

    /// Every stored stop in increasing key order (oldest first); an empty list for an empty
    /// box. A box holding more than the kept number is cut down first. Each stop knows its
    /// key.
    QCoro::Task<std::vector<RouteStop>> getRouteStops();

    /// Records that the user used `stop`:
    /// 1. a stop that belongs to this box (stored or read here) is written back under its
    ///    own key;
    /// 2. else the first stored stop, in key order, whose latitude and longitude both equal
    ///    the stop's exactly (texts not compared) is replaced, under its key;
    /// 3. else the stop is appended under the next key; when the box would then hold more
    ///    than the kept number, the oldest stored stops (by `dateTime`, then key) beyond it
    ///    are removed in the same write.
    /// Gives the key the stop was written under.
    QCoro::Task<std::int64_t> setRouteStop(RouteStop stop);

private:
    std::shared_ptr<Box<RouteStop>> box() const;
    /// The keys of the oldest stops (by `dateTime`, then key) to drop so that the box holds
    /// at most the kept number once `adding` more are in.
    std::vector<std::int64_t> oldestBeyondKept(const Box<RouteStop>& stops,
                                               std::size_t adding) const;

    std::shared_ptr<BoxStore> store_;
    std::size_t kept_ = kKeptStops;
};

}  // namespace tindaro
