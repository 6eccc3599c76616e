#pragma once

#include "data/datasources/local/box_store/typed_adapter.h"
#include "domain/entities/route_stop/route_stop.h"

namespace tindaro {

/// `RouteStop` records, type id 3, nine fields: 0 address, 1 shortAddress (texts, required),
/// 2 lat, 3 lng (reals, required), 4 dateTime (date-time, written only), 5 remarks, 6 name,
/// 7 mobile (texts or null), 8 entrances (list of `Entrance` records, or null).
///
/// The time stamp is not read back: a stop read from a box carries the moment it was read,
/// like any newly built stop. Absent remarks, name, mobile and entrances stay absent (not
/// empty). The record key is not part of the record.
class RouteStopAdapter : public TypedAdapter<RouteStop> {
public:
    static constexpr std::uint8_t kTypeId = 3;

    std::uint8_t typeId() const override { return kTypeId; }
    const char* typeName() const override { return "RouteStop"; }
    BoxValue::Record write(const RouteStop& value, const AdapterRegistry& registry) const override;
    RouteStop read(const RecordReader& record, const AdapterRegistry& registry) const override;
};

}  // namespace tindaro
