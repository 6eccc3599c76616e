#pragma once

#include "data/datasources/local/box_store/typed_adapter.h"
#include "domain/entities/geo_location/auto_complete_properties.h"

namespace tindaro {

/// `AutoCompleteProperties` records, type id 0: 0 placeId (text or null), 1 source (text,
/// required), 2 name (text, required), 3 sessiontoken (text or null), 4 distance (number or
/// null), 5 dateTime (date-time), 6 entrances (list of `Entrance` records).
///
/// Field 5 is the time stamp, read back as such. It has always been written as the
/// date-time, so reading it as anything else (an entrance list, say) would make every record
/// ever written unreadable; a date-time is also what a later release would expect to find
/// there. The entrances therefore take a field of their own, 6, added after the first
/// six: a record without it (as the first writers made them) reads with no entrances, and a
/// reader that does not know field 6 skips it.
class AutoCompletePropertiesAdapter : public TypedAdapter<AutoCompleteProperties> {
public:
    static constexpr std::uint8_t kTypeId = 0;

    std::uint8_t typeId() const override { return kTypeId; }
    const char* typeName() const override { return "AutoCompleteProperties"; }
    BoxValue::Record write(const AutoCompleteProperties& value,
                           const AdapterRegistry& registry) const override;
    AutoCompleteProperties read(const RecordReader& record,
                                const AdapterRegistry& registry) const override;
};

}  // namespace tindaro
