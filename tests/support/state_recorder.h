#pragma once

#include "core/bloc/cubit.h"
#include "support/async.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

namespace tindaro::test {

/// Every state a state holder publishes from now on, in order.
template <typename CubitT>
class StateRecorder {
public:
    using State = typename CubitT::State;

    explicit StateRecorder(CubitT& cubit) {
        connection_ =
            cubit.listen(&context_, [this](const State& state) { states.push_back(state); });
    }
    ~StateRecorder() { QObject::disconnect(connection_); }
    StateRecorder(const StateRecorder&) = delete;
    StateRecorder& operator=(const StateRecorder&) = delete;

    template <typename T>
    std::vector<T> all() const {
        std::vector<T> found;
        for (const auto& state : states) {
            if (const auto* typed = std::get_if<T>(&state)) {
                found.push_back(*typed);
            }
        }
        return found;
    }

    template <typename T>
    std::size_t count() const {
        return all<T>().size();
    }

    /// The last `T` published, or none.
    template <typename T>
    std::optional<T> last() const {
        for (auto it = states.rbegin(); it != states.rend(); ++it) {
            if (const auto* typed = std::get_if<T>(&*it)) {
                return *typed;
            }
        }
        return std::nullopt;
    }

    /// Runs the event loop until `done` holds; false when it never did.
    bool waitUntil(const std::function<bool()>& done) { return spinUntil(done); }

    std::vector<State> states;

private:
    QObject context_;
    QMetaObject::Connection connection_;
};

}  // namespace tindaro::test
