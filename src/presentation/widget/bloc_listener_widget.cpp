#include "presentation/widget/bloc_listener_widget.h"

#include "presentation/navigation/navigator.h"
#include "presentation/widget/loading_dialog.h"
#include "presentation/widget/toast_utils.h"

namespace tindaro {

BlocListenerWidget::BlocListenerWidget(Navigator& context, const std::shared_ptr<Cubit>& cubit,
                                       Listener listener, QObject* parent)
    : QObject(parent), context_(&context), listener_(std::move(listener)) {
    connect(cubit.get(), &Cubit::stateChanged, this, &BlocListenerWidget::onState);
}

void BlocListenerWidget::onState(const UIStatePtr& state) {
    if (context_) {
        if (const auto* error = dynamic_cast<const UIErrorState*>(state.get())) {
            ToastUtil::showErrorToast(*context_, error->error.get());
        } else if (const auto* loading = dynamic_cast<const UILoadingState*>(state.get())) {
            if (loading->isLoading) {
                LoadingDialog::show(*context_);
            } else {
                LoadingDialog::hide();
            }
        }
    }
    if (listener_) {
        listener_(state);
    }
}

}  // namespace tindaro
