#include "presentation/widget/dialog_utils.h"

#include "presentation/navigation/navigator.h"
#include "presentation/navigation/route.h"
#include "presentation/widget/primary_dialog.h"

namespace tindaro {

namespace {

RoutePtr dialogRoute(PrimaryDialog::Content content, bool barrierDismissible,
                     bool backDismissible) {
    auto route = std::make_shared<Route>(
        RouteSettings{"dialog"}, Route::Kind::Popup, Route::viewFile("PrimaryDialogView.qml"),
        [content = std::move(content)](Navigator& navigator,
                                       Route& self) -> std::unique_ptr<QObject> {
            return std::make_unique<PrimaryDialog>(navigator, self, content);
        });
    route->setBarrierDismissible(barrierDismissible);
    route->setBackDismissible(backDismissible);
    return route;
}

}  // namespace

QCoro::Task<std::any> DialogUtils::showPrimaryDialog(const QString& message, Navigator& context,
                                                     std::function<void()> onPositiveTap,
                                                     const QString& positiveTitle,
                                                     PrimaryDialogOptions options) {
    PrimaryDialog::Content content{
        .message = message,
        .positiveTitle = positiveTitle,
        .onPositiveTap = std::move(onPositiveTap),
        .title = options.title.value_or(QString()),
        .headerImage = options.headerImage.value_or(QString()),
        .negativeTitle = options.negativeTitle.value_or(QString()),
        .onNegativeTap = std::move(options.onNegativeTap),
    };
    return context.push(dialogRoute(std::move(content), options.dismissible, options.dismissible));
}

QCoro::Task<std::any> DialogUtils::showServiceNotSupportDialog(
    Navigator& context, std::function<void()> onChangeLocation) {
    // Only a tap outside is refused; the back gesture still closes it.
    PrimaryDialog::Content content{
        .message = qtTrId("content_popup_support_service"),
        .positiveTitle = qtTrId("change_location"),
        .onPositiveTap = std::move(onChangeLocation),
        .title = qtTrId("title_popup_support_service"),
    };
    return context.push(dialogRoute(std::move(content), false, true));
}

QCoro::Task<std::any> DialogUtils::showOnGoingOrderDialog(Navigator& context,
                                                          std::function<void()> onGotIt) {
    return showPrimaryDialog(
        qtTrId("please_complete_current_order"), context, std::move(onGotIt), qtTrId("got_it"),
        {.dismissible = false, .title = qtTrId("cannot_book_order_this_time")});
}

}  // namespace tindaro
