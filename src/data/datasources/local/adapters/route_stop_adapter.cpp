#include "data/datasources/local/adapters/route_stop_adapter.h"

#include "data/datasources/local/box_store/adapter_registry.h"

namespace tindaro {

BoxValue::Record RouteStopAdapter::write(const RouteStop& value,
                                         const AdapterRegistry& registry) const {
    BoxValue entrances;
    if (value.entrances) {
        BoxValue::List items;
        items.reserve(value.entrances->size());
        for (const auto& entrance : *value.entrances) {
            items.push_back(registry.writeNested(entrance));
        }
        entrances = BoxValue(std::move(items));
    }
    return {.typeId = kTypeId,
            .fields = {{0, value.address},
                       {1, value.shortAddress},
                       {2, value.lat},
                       {3, value.lng},
                       {4, BoxValue::fromTimePoint(value.dateTime)},
                       {5, BoxValue::orNull(value.remarks)},
                       {6, BoxValue::orNull(value.name)},
                       {7, BoxValue::orNull(value.mobile)},
                       {8, std::move(entrances)}}};
}

RouteStop RouteStopAdapter::read(const RecordReader& record,
                                 const AdapterRegistry& registry) const {
    std::optional<EntranceList> entrances;
    if (const auto* items = record.optionalList(8, "entrances")) {
        entrances.emplace();
        entrances->reserve(items->size());
        const auto where = record.describe(8, "entrances") + " item";
        for (const auto& item : *items) {
            entrances->push_back(registry.readNested<Entrance>(item, where));
        }
    }
    RouteStop stop(record.requiredText(0, "address"), record.requiredReal(2, "lat"),
                   record.requiredReal(3, "lng"), record.requiredText(1, "shortAddress"),
                   std::move(entrances), record.optionalText(7, "mobile"),
                   record.optionalText(6, "name"), record.optionalText(5, "remarks"));
    // The stored time stamp comes back, so that "newest first" still means when the user
    // used the stop, not when the store was opened. A record without one (or with a value of
    // another kind, which older readers never looked at) keeps the moment of reading.
    if (const auto& stamp = record.field(4); stamp.kind() == BoxValue::Kind::dateTime) {
        stop.dateTime =
            std::chrono::time_point_cast<Clock::TimePoint::duration>(stamp.dateTime("dateTime"));
    }
    return stop;
}

}  // namespace tindaro
