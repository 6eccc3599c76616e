#pragma once

#include "data/datasources/local/box_store/box_store.h"
#include "domain/entities/pending_order/pending_order.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <vector>

namespace tindaro {

/// Unfinished order drafts, in the "pending_order" box. Failures propagate to the caller.
class OrderDao {
public:
    /// Works on `store`, which must have the box open.
    explicit OrderDao(std::shared_ptr<BoxStore> store);

    /// Whether the drafts outlive this run: not when the store could not use its file and
    /// keeps everything in memory.
    bool keepsDraftsOnDevice() const;

    /// Writes a draft that belongs to this box back under its own key, else appends it under
    /// the next key. Gives the key it was written under.
    QCoro::Task<std::int64_t> savePendingOrder(PendingOrder order);
    /// Every stored draft in increasing key order; an empty list for an empty box. Each draft
    /// knows its key.
    QCoro::Task<std::vector<PendingOrder>> getPendingOrderList();
    /// Removes every draft.
    QCoro::Task<> deleteAllPendingOrder();

private:
    std::shared_ptr<Box<PendingOrder>> box() const;

    std::shared_ptr<BoxStore> store_;
};

}  // namespace tindaro
