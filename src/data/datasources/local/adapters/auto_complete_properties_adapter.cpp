#include "data/datasources/local/adapters/auto_complete_properties_adapter.h"

#include "data/datasources/local/box_store/adapter_registry.h"

namespace tindaro {

BoxValue::Record AutoCompletePropertiesAdapter::write(const AutoCompleteProperties& value,
                                                      const AdapterRegistry& registry) const {
    BoxValue::List entrances;
    entrances.reserve(value.entrances.size());
    for (const auto& entrance : value.entrances) {
        entrances.push_back(registry.writeNested(entrance));
    }
    return {.typeId = kTypeId,
            .fields = {{0, BoxValue::orNull(value.placeId)},
                       {1, value.source},
                       {2, value.name},
                       {3, BoxValue::orNull(value.sessiontoken)},
                       {4, BoxValue::orNull(value.distance)},
                       {5, BoxValue::fromTimePoint(value.dateTime)},
                       {6, std::move(entrances)}}};
}

AutoCompleteProperties AutoCompletePropertiesAdapter::read(const RecordReader& record,
                                                           const AdapterRegistry& registry) const {
    EntranceList entrances;
    if (const auto* items = record.optionalList(6, "entrances")) {
        entrances.reserve(items->size());
        const auto where = record.describe(6, "entrances") + " item";
        for (const auto& item : *items) {
            entrances.push_back(registry.readNested<Entrance>(item, where));
        }
    }
    AutoCompleteProperties properties(
        record.optionalText(0, "placeId"), record.requiredText(1, "source"),
        record.requiredText(2, "name"), record.optionalText(3, "sessiontoken"),
        record.optionalNumber(4, "distance"), std::move(entrances));
    // A record without a time stamp keeps the time of reading, as a new value would.
    if (const auto stamp = record.optionalDateTime(5, "dateTime")) {
        properties.dateTime = *stamp;
    }
    return properties;
}

}  // namespace tindaro
