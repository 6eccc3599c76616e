#pragma once

#include "core/async/start_detached.h"
#include "core/bloc/ui_state.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <memory>

namespace tindaro {

/// Base of the state holders. Keeps one current state, publishes every new state that is
/// not equal to the current one, and publishes nothing once closed. State holders are owned
/// through `std::shared_ptr`. Their operations are static coroutines that take the holder
/// as their first parameter and are started with `launch`, so each keeps its holder alive
/// to its end and, resuming after the screen went, finds it closed rather than freed.
class Cubit : public QObject, public std::enable_shared_from_this<Cubit> {
    Q_OBJECT

public:
    explicit Cubit(UIStatePtr initialState = std::make_shared<UIInitialState>());
    ~Cubit() override;

    const UIStatePtr& state() const { return state_; }
    bool isClosed() const { return closed_; }
    /// How many operations started with `launch` have not ended yet.
    int runningOperations() const { return running_; }

    /// Publishes `state` unless the holder is closed or `state` equals the current state.
    /// False when the holder is closed: nothing was published and the operation that asked
    /// should stop.
    bool publish(UIStatePtr state);

    /// Closes the holder; idempotent. Subclasses that release resources override it and
    /// call the base last.
    virtual void close();

protected:
    /// Starts `operation(holder, args...)` without waiting for it. The operation receives
    /// this holder by value, so a suspended operation keeps it alive; a member coroutine
    /// cannot be passed here, which is the point.
    template <typename Derived, typename... Params, typename... Args>
    void launch(QCoro::Task<> (*operation)(std::shared_ptr<Derived>, Params...), Args&&... args) {
        auto self = std::static_pointer_cast<Derived>(shared_from_this());
        ++running_;
        startDetached(counted(self, operation(self, std::forward<Args>(args)...)));
    }

public:
signals:
    void stateChanged(const tindaro::UIStatePtr& state);
    /// An operation started with `launch` has ended (after its last state, if any).
    void operationEnded();
    void closed();

private:
    /// Awaits `operation` (already started) and counts it as ended, however it ends.
    static QCoro::Task<> counted(std::shared_ptr<Cubit> self, QCoro::Task<> operation);

    UIStatePtr state_;
    bool closed_ = false;
    int running_ = 0;
};

}  // namespace tindaro
