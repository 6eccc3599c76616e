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

QCoro::Task<> OrderDao::savePendingOrder(PendingOrderPtr order) {
    if (!order) {
        throw std::invalid_argument("savePendingOrder without a draft");
    }
    const auto drafts = box();
    if (drafts->holdsOwnKey(*order)) {
        drafts->put(*order->storedObject.key(), *order);
    } else {
        drafts->add(*order);
    }
    co_return;
}

QCoro::Task<std::vector<PendingOrderPtr>> OrderDao::getPendingOrderList() {
    co_return box()->values();
}

QCoro::Task<> OrderDao::deleteAllPendingOrder() {
    box()->clear();
    co_return;
}

}  // namespace tindaro
