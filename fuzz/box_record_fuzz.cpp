// The bytes of one stored record, as the device store reads them back: decoded, then read
// as each kind of value the module stores. Damaged bytes may only be refused with the
// store's own errors. A record that decodes must encode to bytes that decode to it again.
#include "data/datasources/local/adapters/auto_complete_properties_adapter.h"
#include "data/datasources/local/adapters/entrance_adapter.h"
#include "data/datasources/local/adapters/geometry_adapter.h"
#include "data/datasources/local/adapters/pending_order_adapter.h"
#include "data/datasources/local/adapters/route_stop_adapter.h"
#include "data/datasources/local/box_store/adapter_registry.h"
#include "data/datasources/local/box_store/box_codec.h"
#include "data/datasources/local/box_store/record_format_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

const tindaro::AdapterRegistry& registry() {
    static const auto adapters = [] {
        auto made = std::make_unique<tindaro::AdapterRegistry>();
        made->registerAdapter(std::make_shared<tindaro::AutoCompletePropertiesAdapter>());
        made->registerAdapter(std::make_shared<tindaro::RouteStopAdapter>());
        made->registerAdapter(std::make_shared<tindaro::GeometryAdapter>());
        made->registerAdapter(std::make_shared<tindaro::PendingOrderAdapter>());
        made->registerAdapter(std::make_shared<tindaro::EntranceAdapter>());
        return made;
    }();
    return *adapters;
}

template <typename T>
void readAs(const tindaro::BoxValue::Record& record) {
    try {
        static_cast<void>(registry().read<T>(record, "fuzz"));
    } catch (const tindaro::RecordFormatError&) {
    }
}

/// Fields in strictly increasing number, here and in every nested record.
bool isInWritersOrder(const tindaro::BoxValue::Record& record);

bool isInWritersOrder(const tindaro::BoxValue& value) {
    using Kind = tindaro::BoxValue::Kind;
    if (value.kind() == Kind::record) {
        return isInWritersOrder(value.record("fuzz"));
    }
    if (value.kind() == Kind::list) {
        for (const auto& item : value.list("fuzz")) {
            if (!isInWritersOrder(item)) {
                return false;
            }
        }
    }
    return true;
}

bool isInWritersOrder(const tindaro::BoxValue::Record& record) {
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        if (i > 0 && record.fields[i].number <= record.fields[i - 1].number) {
            return false;
        }
        if (!isInWritersOrder(record.fields[i].value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tindaro::BoxValue::Record record;
    try {
        record = tindaro::BoxCodec::decode(bytes);
    } catch (const tindaro::RecordFormatError&) {
        return 0;
    }
    // Writers put fields in increasing number; readers also take other orders. A record
    // in the writers' order must come back unchanged from being written and read again.
    // Compared as bytes: a NaN real is never equal to itself, yet keeps its bits.
    if (isInWritersOrder(record)) {
        const auto written = tindaro::BoxCodec::encode(record);
        if (tindaro::BoxCodec::encode(tindaro::BoxCodec::decode(written)) != written) {
            std::abort();
        }
    }
    readAs<tindaro::AutoCompleteProperties>(record);
    readAs<tindaro::RouteStop>(record);
    readAs<tindaro::Geometry>(record);
    readAs<tindaro::PendingOrder>(record);
    readAs<tindaro::Entrance>(record);
    return 0;
}
