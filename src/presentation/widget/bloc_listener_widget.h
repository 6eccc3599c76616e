#pragma once

#include "core/bloc/cubit.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace tindaro {

class Navigator;

/// Makes failures and loading look the same on every screen: an error state of the state
/// holder becomes an error toast, a loading state shows or hides the loading overlay, and
/// then the screen's own listener (if any) sees the state.
class BlocListenerWidget : public QObject {
    Q_OBJECT

public:
    using Listener = std::function<void(const UIStatePtr&)>;

    BlocListenerWidget(Navigator& context, const std::shared_ptr<Cubit>& cubit,
                       Listener listener = {}, QObject* parent = nullptr);

private:
    void onState(const UIStatePtr& state);

    QPointer<Navigator> context_;
    Listener listener_;
};

}  // namespace tindaro
