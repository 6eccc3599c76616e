#include "data/datasources/local/daos/order_dao.h"

#include "data/datasources/local/box_names.h"

#include <stdexcept>

namespace tindaro {

OrderDao::OrderDao(std::shared_ptr<BoxStore> store) : store_(std::move(store)) {
    if (!store_) {
        throw std::invalid_argument("The order drafts need a store");
    }
}

bool OrderDao::keepsDraftsOnDevice() const {
    return store_->origin() != BoxStore::Origin::memory;
}

std::shared_ptr<Box<PendingOrder>> OrderDao::box() const {
    return store_->box<PendingOrder>(BoxNames::kPendingOrderBox);
}

QCoro::Task<std::int64_t> OrderDao::savePendingOrder(PendingOrder order) {
    const auto drafts = box();
    if (drafts->holdsOwnKey(order)) {
        const auto key = *order.storedObject.key();
        drafts->put(key, order);
        co_return key;
    }
    co_return drafts->add(order);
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
