#pragma once

#include "core/bloc/ui_state.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <variant>

namespace tindaro {

class Navigator;

/// Makes failures and loading look the same on every screen: an error state of the state
/// holder becomes an error toast, a loading state shows or hides the loading overlay, and
/// then the screen's own listener sees the state. Listens for as long as it lives.
class BlocListenerWidget : public QObject {
public:
    /// `listener` is called with every `CubitT::State` after the shared reaction.
    template <typename CubitT, typename Listener>
    BlocListenerWidget(Navigator& context, const std::shared_ptr<CubitT>& cubit, Listener listener,
                       QObject* parent = nullptr)
        : QObject(parent), context_(&context) {
        cubit->listen(this, [this, listener = std::move(listener)](
                                const typename CubitT::State& state) {
            std::visit([this](const auto& kind) { react(kind); }, state);
            listener(state);
        });
    }

private:
    void react(const UIErrorState& state);
    void react(const UILoadingState& state);
    template <typename Other>
    void react(const Other& /*state*/) {}

    QPointer<Navigator> context_;
};

}  // namespace tindaro
