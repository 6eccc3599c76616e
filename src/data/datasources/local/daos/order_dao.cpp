#include "data/datasources/local/daos/order_dao.h"

#include "data/datasources/local/app_database.h"

#include <stdexcept>

namespace tindaro {

OrderDao::OrderDao() = default;

OrderDao::OrderDao(std::shared_ptr<BoxStore> store) : store_(std::move(store)) {}

std::shared_ptr<Box<PendingOrder>> OrderDao::box() const {
    const auto store = store_ ? store_ : AppDatabase::store();
    return store->box<PendingOrder>(AppDatabase::kPendingOrderBox);
}

QCoro::Task<> OrderDao::savePendingOrder(PendingOrder order) {
    const auto drafts = box();
    if (drafts->holdsOwnKey(order)) {
        drafts->put(*order.storedObject.key(), order);
    } else {
        drafts->add(order);
    }
    co_return;
}

QCoro::Task<std::vector<PendingOrder>> OrderDao::getPendingOrderList() {
    std::vector<PendingOrder> drafts;
    for (const auto& draft : box()->values()) {
        drafts.push_back(*draft);
    }
    co_return drafts;
}

QCoro::Task<> OrderDao::deleteAllPendingOrder() {
    box()->clear();
    co_return;
}

}  // namespace tindaro
