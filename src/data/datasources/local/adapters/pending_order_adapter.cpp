#include "data/datasources/local/adapters/pending_order_adapter.h"

#include "data/datasources/local/box_store/adapter_registry.h"

#include <stdexcept>

namespace tindaro {

BoxValue::Record PendingOrderAdapter::write(const PendingOrder& value,
                                            const AdapterRegistry& registry) const {
    BoxValue::List path;
    path.reserve(value.path.size());
    for (const auto& stop : value.path) {
        path.push_back(registry.writeNested(stop));
    }
    return {.typeId = kTypeId,
            .fields = {{0, value.serviceId},
                       {1, value.serviceName},
                       {2, value.paymentMethodCode},
                       {3, value.totalPrice},
                       {4, value.currency},
                       {5, BoxValue::orNull(value.promoCode)},
                       {6, std::move(path)},
                       {7, value.createdAt}}};
}

PendingOrder PendingOrderAdapter::read(const RecordReader& record,
                                       const AdapterRegistry& registry) const {
    const auto& items = record.requiredList(6, "path");
    std::vector<RouteStop> path;
    path.reserve(items.size());
    const auto where = record.describe(6, "path") + " item";
    for (const auto& item : items) {
        path.push_back(registry.readNested<RouteStop>(item, where));
    }
    return PendingOrder{
        .serviceId = record.requiredText(0, "serviceId"),
        .serviceName = record.requiredText(1, "serviceName"),
        .paymentMethodCode = record.requiredText(2, "paymentMethodCode"),
        .totalPrice = record.requiredNumber(3, "totalPrice"),
        .currency = record.requiredText(4, "currency"),
        .promoCode = record.optionalText(5, "promoCode"),
        .path = std::move(path),
        .createdAt = record.optionalInteger(7, "createdAt").value_or(0),
    };
}

PendingOrder PendingOrderAdapter::independentCopy(const PendingOrder& value,
                                                  const AdapterRegistry& registry) const {
    PendingOrder copy = value;
    const auto& stops = registry.adapterFor<RouteStop>();
    for (auto& stop : copy.path) {
        stop = stops.independentCopy(stop, registry);
        stop.detachFromBox();
    }
    return copy;
}

}  // namespace tindaro
