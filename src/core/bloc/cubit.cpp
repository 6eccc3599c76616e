#include "core/bloc/cubit.h"

namespace tindaro {

Cubit::Cubit(UIStatePtr initialState) : state_(std::move(initialState)) {}

Cubit::~Cubit() = default;

bool Cubit::publish(UIStatePtr state) {
    if (closed_) {
        return false;
    }
    if (!state || *state == *state_) {
        return true;
    }
    state_ = std::move(state);
    emit stateChanged(state_);
    return true;
}

QCoro::Task<> Cubit::counted(std::shared_ptr<Cubit> self, QCoro::Task<> operation) {
    struct Ended {
        Cubit& cubit;
        ~Ended() {
            --cubit.running_;
            emit cubit.operationEnded();
        }
    } ended{*self};
    co_await std::move(operation);
}

void Cubit::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    emit closed();
}

}  // namespace tindaro
