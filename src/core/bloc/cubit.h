#pragma once

#include "core/async/start_detached.h"
#include "core/bloc/ui_state.h"

#include <QCoro/QCoroTask>

#include <QMetaObject>
#include <QObject>
#include <memory>
#include <utility>
#include <variant>

namespace tindaro {

/// What every state holder has, whatever its states: a life that ends with `close`, and
/// operations that keep the holder alive to their end. State holders are owned through
/// `std::shared_ptr`. Their operations are static coroutines that take the holder as their
/// first parameter and are started with `launch`, so each keeps its holder alive to its end
/// and, resuming after the screen went, finds it closed rather than freed.
class CubitBase : public QObject, public std::enable_shared_from_this<CubitBase> {
    Q_OBJECT

public:
    ~CubitBase() override;

    bool isClosed() const { return closed_; }
    /// How many operations started with `launch` have not ended yet.
    int runningOperations() const { return running_; }

    /// Closes the holder; idempotent. Subclasses that release resources override it and
    /// call the base last.
    virtual void close();

protected:
    CubitBase();

    /// Starts `operation(holder, args...)` without waiting for it. The operation receives
    /// this holder by value, so a suspended operation keeps it alive; a member coroutine
    /// cannot be passed here, which is the point.
    template <typename Derived, typename... Params, typename... Args>
    void launch(QCoro::Task<> (*operation)(std::shared_ptr<Derived>, Params...), Args&&... args) {
        auto self = std::static_pointer_cast<Derived>(shared_from_this());
        ++running_;
        startDetached(counted(self, operation(self, std::forward<Args>(args)...)));
    }

signals:
    /// A new state was published. `state` points at the publishing holder's own
    /// `Cubit<...>::State`; listeners connect through `Cubit::listen`, which gives it back
    /// typed.
    void published(const std::shared_ptr<const void>& state);
    /// An operation started with `launch` has ended (after its last state, if any).
    void operationEnded();
    void closed();

private:
    /// Awaits `operation` (already started) and counts it as ended, however it ends.
    static QCoro::Task<> counted(std::shared_ptr<CubitBase> self, QCoro::Task<> operation);

    bool closed_ = false;
    int running_ = 0;
};

/// A state holder whose states are `States...`, the first being its initial state. It keeps
/// one current state and publishes every new state that is not equal to the current one,
/// in order, to its listeners; once closed it publishes nothing. A listener gets the state
/// as a `std::variant`, so visiting it names every kind the holder can publish.
template <typename... States>
class Cubit : public CubitBase {
public:
    using State = std::variant<States...>;

    const State& state() const { return *state_; }

    /// Calls `listener(const State&)` with every state published from now on, for as long
    /// as `context` lives.
    template <typename Listener>
    QMetaObject::Connection listen(const QObject* context, Listener listener) const {
        return QObject::connect(
            this, &CubitBase::published, context,
            [listener = std::move(listener)](const std::shared_ptr<const void>& state) {
                // Only this class publishes, and always its own State.
                listener(*static_cast<const State*>(state.get()));
            });
    }

protected:
    Cubit() : state_(std::make_shared<const State>()) {}

    /// Publishes `state` unless the holder is closed or `state` equals the current state.
    /// False when the holder is closed: nothing was published and the operation that asked
    /// should stop.
    bool publish(State state) {
        if (isClosed()) {
            return false;
        }
        if (state == *state_) {
            return true;
        }
        // Listeners get their own reference: one that publishes again does not change the
        // state the others are being told about.
        state_ = std::make_shared<const State>(std::move(state));
        const std::shared_ptr<const void> told = state_;
        emit published(told);
        return true;
    }

private:
    std::shared_ptr<const State> state_;
};

/// Visits a state with one lambda per kind: `std::visit(Overloaded{[](const A&) {...},
/// [](const B&) {...}}, state)`.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

}  // namespace tindaro
