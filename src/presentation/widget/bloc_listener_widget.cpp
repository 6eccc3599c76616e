/*
 * Turns UI states into feedback: an error state shows an error toast, and a loading state shows or
 * hides the loading dialog. Both do nothing while no context is set.
 */
#include "presentation/widget/bloc_listener_widget.h"

#include "presentation/navigation/navigator.h"
#include "presentation/widget/loading_dialog.h"
#include "presentation/widget/toast_utils.h"

namespace tindaro {

void BlocListenerWidget::react(const UIErrorState& state) {
    if (context_) {
        ToastUtil::showErrorToast(*context_, state.error.get());
    }
}

void BlocListenerWidget::react(const UILoadingState& state) {
    // Without a context the dialog is neither shown nor hidden.
    if (!context_) {
        return;
    }
    if (state.isLoading) {
        LoadingDialog::show(*context_);
    } else {
        LoadingDialog::hide();
    }
}

}  // namespace tindaro
