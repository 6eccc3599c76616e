#include "core/bloc/cubit.h"

namespace tindaro {

CubitBase::CubitBase() = default;

CubitBase::~CubitBase() = default;

QCoro::Task<> CubitBase::counted(std::shared_ptr<CubitBase> self, QCoro::Task<> operation) {
    struct Ended {
        CubitBase& cubit;
        ~Ended() {
            --cubit.running_;
            emit cubit.operationEnded();
        }
    } ended{*self};
    co_await std::move(operation);
}

void CubitBase::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    emit closed();
}

}  // namespace tindaro
