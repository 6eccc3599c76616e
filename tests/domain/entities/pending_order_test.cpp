#include "domain/entities/pending_order/pending_order.h"

#include <gtest/gtest.h>
#include <functional>

namespace tindaro {
namespace {

RouteStop stop(const std::string& name) {
    return RouteStop(name + ", Quận 1", 10.77, 106.70, name);
}

TEST(PendingOrderTest, EqualByValueTheRecordKeyAside) {
    const auto pickup = stop("Chợ Bến Thành");
    const auto dropOff = stop("Nhà hát Thành phố");
    const PendingOrder draft{
        .serviceId = "bike",
        .serviceName = "Xe máy",
        .paymentMethodCode = "CASH",
        .totalPrice = 32000.0,
        .currency = "VND",
        .promoCode = "SALE50",
        .path = {pickup, dropOff},
        .createdAt = 1'700'000'000'000,
    };
    struct Case {
        const char* name;
        std::function<void(PendingOrder&)> change;
        bool equal;
    };
    const std::vector<Case> cases{
        {"unchanged", [](PendingOrder&) {}, true},
        {"stored under a key",
         [](PendingOrder& d) { d.storedObject.attachToBox(std::make_shared<int>(0), 4); }, true},
        {"stops swapped",
         [&](PendingOrder& d) {
             d.path = {dropOff, pickup};
         },
         false},
        {"a stop with a note for the driver",
         [](PendingOrder& d) { d.path.front().remarks = "Cổng sau"; }, false},
        {"a stop fewer", [](PendingOrder& d) { d.path.pop_back(); }, false},
        {"service id", [](PendingOrder& d) { d.serviceId = "car"; }, false},
        {"service name", [](PendingOrder& d) { d.serviceName = "Ô tô"; }, false},
        {"payment method", [](PendingOrder& d) { d.paymentMethodCode = "WALLET"; }, false},
        {"total price", [](PendingOrder& d) { d.totalPrice = 32000.5; }, false},
        {"currency", [](PendingOrder& d) { d.currency = "USD"; }, false},
        {"promo code removed", [](PendingOrder& d) { d.promoCode.reset(); }, false},
        {"created a millisecond later", [](PendingOrder& d) { d.createdAt += 1; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto other = draft;
        c.change(other);
        EXPECT_EQ(other == draft, c.equal);
        EXPECT_EQ(draft == other, c.equal);
    }
}

}  // namespace
}  // namespace tindaro
