#pragma once

#include "data/datasources/local/box_store/typed_adapter.h"
#include "domain/entities/route_stop/entrance.h"

namespace tindaro {

/// `Entrance` records, type id 5: 0 name (text), 1 shortName (text), 2 coordinate (list of
/// reals, latitude first), 3 selected (bool); all required. The selected flag is kept so a
/// stop read back still has the entrance the user chose.
class EntranceAdapter : public TypedAdapter<Entrance> {
public:
    static constexpr std::uint8_t kTypeId = 5;

    std::uint8_t typeId() const override { return kTypeId; }
    const char* typeName() const override { return "Entrance"; }
    BoxValue::Record write(const Entrance& value, const AdapterRegistry& registry) const override;
    Entrance read(const RecordReader& record, const AdapterRegistry& registry) const override;
};

}  // namespace tindaro
