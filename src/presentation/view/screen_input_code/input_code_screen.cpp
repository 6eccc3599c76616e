/*
 * Runs the code-entry step on top of a booking in progress, working on the BookingCubit taken from
 * the route's scope. The constructor fills the order summary, and initState either closes at once
 * (no order) or subscribes to the cubit and saves the order as pending. A complete code starts a
 * driver lookup, and a found driver opens a DriverConfirmSheet whose buttons call back into
 * confirmDriver or notMyDriver. Later states drive the loading overlay, refusals, errors and the
 * placed order. closing_ keeps the close button and the error dialog from closing the screen
 * twice.
 */
#include "presentation/view/screen_input_code/input_code_screen.h"

#include "core/async/start_detached.h"
#include "presentation/blocs/booking/order_created_reaction.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/route.h"
#include "presentation/view/screen_input_code/driver_confirm_sheet.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/loading_dialog.h"
#include "presentation/widget/qt_text.h"
#include "presentation/widget/route_stops_widget.h"
#include "presentation/widget/toast_utils.h"
#include "utils/input_validator.h"
#include "utils/number_utils.h"

namespace tindaro {

InputCodeScreen::InputCodeScreen(Navigator& navigator, Route& route,
                                 PlatformChannelPtr platformChannel, Language language)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      language_(language),
      cubit_(route.scope().get<BookingCubit>()) {
    // The summary is filled here so the view has values before any state arrives.
    if (const auto& order = cubit_->orderInfo()) {
        showOrder(*order);
    }
}

void InputCodeScreen::initState() {
    if (!cubit_->orderInfo()) {
        // Nothing is being booked yet: there is no order to give a driver.
        close();
        return;
    }
    // From here on every cubit state reaches onState; nothing before this point is replayed.
    cubit_->listen(this, [this](const BookingCubit::State& state) { onState(state); });
    cubit_->savePendingOrder();
}

void InputCodeScreen::dispose() {
    // Hides the loading overlay so it does not outlive the screen when the screen goes away
    // mid-request.
    LoadingDialog::hide();
}

// --- The order summary ---------------------------------------------------------------------

void InputCodeScreen::showOrder(const OrderInfo& order) {
    // Each missing part blanks its field; a missing fee is still formatted, as 0.0 with an empty
    // currency.
    const auto& service = order.service;
    const auto& method = order.paymentMethod;
    const auto& fee = order.estimatedFee;
    assign(serviceIcon_, service ? qtText(service->iconUrl) : QString(),
           &InputCodeScreen::serviceIconChanged);
    assign(serviceName_, service ? qtText(service->name) : QString(),
           &InputCodeScreen::serviceNameChanged);
    assign(routeRows_, RouteStopsWidget::rows(order.path), &InputCodeScreen::routeRowsChanged);
    assign(paymentIcon_, method ? qtText(method->iconUrl) : QString(),
           &InputCodeScreen::paymentIconChanged);
    assign(paymentName_, method ? qtText(method->getDisplayName(language_)) : QString(),
           &InputCodeScreen::paymentNameChanged);
    assign(priceText_,
           qtText(NumberUtils::formatCurrency(fee ? fee->totalPrice : 0.0,
                                              fee ? fee->currency : std::string())),
           &InputCodeScreen::priceTextChanged);
}

// --- The code ------------------------------------------------------------------------------

QString InputCodeScreen::codeCharacters(const QString& typed) {
    // A longer paste keeps its first four characters, as the boxes would.
    return digitsAndPlus(typed, kCodeLength);
}

QString InputCodeScreen::onCodeEdited(const QString& typed) {
    const auto kept = codeCharacters(typed);
    // When the filtered text matches what is held, there is no lookup and no signal. For example,
    // a letter typed after "12" filters back to "12".
    if (kept == code_) {
        return kept;
    }
    code_ = kept;
    // Only a full code looks the driver up. "12+4" is sent with the order's service id, or an
    // empty id when the order or its service is missing.
    if (code_.size() == kCodeLength) {
        const auto& order = cubit_->orderInfo();
        const auto serviceId = order && order->service ? order->service->id : std::string();
        cubit_->getDriverInfoBookNow(code_.toStdString(), serviceId);
    } else {
        // A code shortened below four characters clears any earlier refusal reason.
        setDescription({});
    }
    emit codeChanged();
    return kept;
}

void InputCodeScreen::setDescription(QString description) {
    assign(description_, std::move(description), &InputCodeScreen::descriptionChanged);
}

// --- Reactions -----------------------------------------------------------------------------

void InputCodeScreen::onState(const BookingCubit::State& state) {
    // Summary updates are applied even while another route covers this screen.
    if (const auto* booking = std::get_if<BookingState>(&state)) {
        showOrder(booking->orderInfo);
        return;
    }
    // Every other state is acted on only while this screen is the top route, and is dropped
    // otherwise.
    if (!isOnTop()) {
        return;
    }
    std::visit(Overloaded{
                   [](const UIInitialState&) {},
                   [this](const UILoadingState& loading) {
                       if (loading.isLoading) {
                           LoadingDialog::show(navigator());
                       } else {
                           LoadingDialog::hide();
                       }
                   },
                   [](const BookingState&) {},
                   [this](const GetDriverInfoBookNowSuccess& found) { openSheet(found.driver); },
                   [this](const GetDriverInfoBookNowError& refused) {
                       // A refused code shows its reason under the field, not in a dialog.
                       setDescription(ToastUtil::serverDescription(refused.error.get()));
                   },
                   [this](const CreateOrderSuccess& created) {
                       // The placed order's follow-up is left to OrderCreatedReaction, given this
                       // screen's platform channel.
                       const OrderCreatedReaction react(platformChannel_);
                       react(created);
                   },
                   [this](const UIErrorState& failed) {
                       showError(ToastUtil::errorMessage(failed.error.get()));
                   },
                   [this](const HasOnGoingOrderState&) {
                       // The dialog is not awaited; its action closes the whole module through the
                       // platform channel.
                       startDetached(DialogUtils::showOnGoingOrderDialog(
                           navigator(), [platformChannel = platformChannel_] {
                               platformChannel->closeModule();
                           }));
                   },
                   [](const EstimatedFeeError&) {},
                   [](const PickupLocationNotSupport&) {},
                   [](const GetOrderDetailSuccess&) {},
               },
               state);
}

void InputCodeScreen::openSheet(const DriverInfoBookNow& driver) {
    // Any earlier sheet goes first, so a second lookup replaces the sheet instead of stacking one.
    // driver_ keeps the record that confirmDriver will book with.
    closeSheet();
    driver_ = driver;
    // sheet_ is weak, so this screen never keeps the sheet's route alive by itself.
    sheet_ = DriverConfirmSheet::show(
        navigator(), driver,
        {.onConfirm = [this] { confirmDriver(); }, .onDismiss = [this] { notMyDriver(); }});
}

bool InputCodeScreen::sheetShown() const {
    const auto sheet = sheet_.lock();
    // A route that still exists but is off the stack counts as not shown.
    return sheet && sheet->isActive();
}

void InputCodeScreen::closeSheet() {
    // The route is removed only while still active; the weak handle is dropped either way.
    if (const auto sheet = sheet_.lock(); sheet && sheet->isActive()) {
        navigator().removeRoute(sheet.get());
    }
    sheet_.reset();
}

void InputCodeScreen::confirmDriver() {
    // A confirm tap with no looked-up driver, or after closing has begun, is ignored.
    if (!driver_ || closing_) {
        return;
    }
    // The driver goes with this placement only: the booking's draft is left without him,
    // whatever happens next.
    cubit_->bookWithDriver(driver_->id);
}

void InputCodeScreen::notMyDriver() {
    closeSheet();
    // Code and reason are cleared before codeReset, so the view empties its field and refocuses it
    // on a blank code.
    code_.clear();
    setDescription({});
    emit codeChanged();
    emit codeReset();
}

void InputCodeScreen::showError(const QString& message) {
    // The dialog has one way out, its button: then back to the booking screen, the sheet and
    // this screen going with the dialog.
    whenDone(DialogUtils::showPrimaryDialog(message, navigator(), [] {}, qtTrId("agree"),
                                            {.dismissible = false}),
             [this](const std::any&) {
                 // The dialog may finish after the close button already began closing; this guard
                 // stops a second close.
                 if (closing_) {
                     return;
                 }
                 closing_ = true;
                 closeSheet();
                 close();
             });
}

void InputCodeScreen::onCloseTap() {
    if (closing_) {
        return;
    }
    closing_ = true;
    // The keyboard is closed before the routes are removed.
    navigator().closeKeyboard();
    closeSheet();
    close();
}

}  // namespace tindaro
