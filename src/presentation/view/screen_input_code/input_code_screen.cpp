#include "presentation/view/screen_input_code/input_code_screen.h"

#include "config/app_config.h"
#include "core/async/start_detached.h"
#include "injector/service_registry.h"
#include "presentation/blocs/booking/booking_state.h"
#include "presentation/blocs/booking/order_created_reaction.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/route.h"
#include "presentation/view/screen_booking/input_code_arguments.h"
#include "presentation/view/screen_input_code/driver_confirm_sheet.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/loading_dialog.h"
#include "presentation/widget/route_stops_widget.h"
#include "presentation/widget/toast_utils.h"
#include "utils/input_validator.h"
#include "utils/number_utils.h"

namespace tindaro {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

InputCodeScreen::InputCodeScreen(Navigator& navigator, Route& route,
                                 PlatformChannelPtr platformChannel)
    : Screen(navigator, route), platformChannel_(std::move(platformChannel)) {
    if (const auto* arguments = std::any_cast<InputCodeArguments>(&settings().arguments)) {
        orderInfo_ = arguments->orderInfo;
    }
}

void InputCodeScreen::initState() {
    if (!orderInfo_) {
        close();
        return;
    }
    cubit_ = scope().get<BookingCubit>();
    connect(cubit_.get(), &Cubit::stateChanged, this, &InputCodeScreen::onState);
    cubit_->updateOrderInfo(orderInfo_);
}

void InputCodeScreen::dispose() {
    if (cubit_) {
        disconnect(cubit_.get(), nullptr, this, nullptr);
    }
    LoadingDialog::hide();
}

// --- The order summary ---------------------------------------------------------------------

QString InputCodeScreen::serviceIcon() const {
    return orderInfo_ && orderInfo_->service ? text(orderInfo_->service->iconUrl) : QString();
}

QString InputCodeScreen::serviceName() const {
    return orderInfo_ && orderInfo_->service ? text(orderInfo_->service->name) : QString();
}

QVariantList InputCodeScreen::routeRows() const {
    if (!orderInfo_ || !orderInfo_->path) {
        return {};
    }
    return RouteStopsWidget::rows(*orderInfo_->path);
}

QString InputCodeScreen::paymentIcon() const {
    return orderInfo_ && orderInfo_->paymentMethod ? text(orderInfo_->paymentMethod->iconUrl)
                                                   : QString();
}

QString InputCodeScreen::paymentName() const {
    if (!orderInfo_ || !orderInfo_->paymentMethod) {
        return {};
    }
    const auto language = injector().get<AppConfig>()->language;
    return text(orderInfo_->paymentMethod->getDisplayName(language));
}

QString InputCodeScreen::priceText() const {
    const auto* fee =
        orderInfo_ && orderInfo_->estimatedFee ? orderInfo_->estimatedFee.get() : nullptr;
    return text(NumberUtils::formatCurrency(fee ? fee->totalPrice : 0.0,
                                            fee ? fee->currency : std::string()));
}

// --- The code ------------------------------------------------------------------------------

QString InputCodeScreen::codeCharacters(const QString& typed) {
    // A longer paste keeps its first four characters, as the boxes would.
    return digitsAndPlus(typed, kCodeLength);
}

QString InputCodeScreen::onCodeEdited(const QString& typed) {
    const auto kept = codeCharacters(typed);
    if (kept == code_) {
        return kept;
    }
    code_ = kept;
    if (code_.size() == kCodeLength) {
        const auto serviceId =
            orderInfo_ && orderInfo_->service ? orderInfo_->service->id : std::string();
        cubit_->getDriverInfoBookNow(code_.toStdString(), serviceId);
    } else {
        description_.clear();
    }
    emit codeChanged();
    return kept;
}

// --- Reactions -----------------------------------------------------------------------------

void InputCodeScreen::onState(const UIStatePtr& state) {
    if (const auto* loading = dynamic_cast<const UILoadingState*>(state.get())) {
        if (loading->isLoading) {
            LoadingDialog::show(navigator());
        } else {
            LoadingDialog::hide();
        }
    } else if (const auto* found = dynamic_cast<const GetDriverInfoBookNowSuccess*>(state.get())) {
        openSheet(found->driver);
    } else if (const auto* refused = dynamic_cast<const GetDriverInfoBookNowError*>(state.get())) {
        description_ = ToastUtil::serverDescription(refused->error.get());
        emit codeChanged();
    } else if (const auto* created = dynamic_cast<const CreateOrderSuccess*>(state.get())) {
        const OrderCreatedReaction react(platformChannel_);
        react(*created);
    } else if (const auto* failed = dynamic_cast<const UIErrorState*>(state.get())) {
        startDetached(showError(this, ToastUtil::errorMessage(failed->error.get())));
    }
}

void InputCodeScreen::openSheet(const DriverInfoBookNow& driver) {
    closeSheet();
    driver_ = driver;
    sheet_ = DriverConfirmSheet::show(
        navigator(), driver,
        {.onConfirm = [this] { confirmDriver(); }, .onDismiss = [this] { notMyDriver(); }});
}

bool InputCodeScreen::sheetShown() const {
    const auto sheet = sheet_.lock();
    return sheet && sheet->isActive();
}

void InputCodeScreen::closeSheet() {
    if (const auto sheet = sheet_.lock(); sheet && sheet->isActive()) {
        navigator().removeRoute(sheet.get());
    }
    sheet_.reset();
}

void InputCodeScreen::confirmDriver() {
    if (!driver_ || closing_) {
        return;
    }
    // The driver belongs to this placement only: the booking screen's order (shared with
    // this screen) is left without him, whatever happens next.
    auto placed = std::make_shared<OrderInfo>(*orderInfo_);
    placed->booknowSupplierId = driver_->id;
    cubit_->updateOrderInfo(std::move(placed));
    cubit_->onBookTap();
}

void InputCodeScreen::notMyDriver() {
    closeSheet();
    code_.clear();
    description_.clear();
    emit codeChanged();
    emit codeReset();
}

QCoro::Task<> InputCodeScreen::showError(QPointer<InputCodeScreen> self, QString message) {
    auto shown =
        DialogUtils::showPrimaryDialog(message, self->navigator(),
                                       [self] {
                                           // Back to the booking screen: the sheet and this screen
                                           // go with the dialog.
                                           if (!self || !self->mounted() || self->closing_) {
                                               return;
                                           }
                                           self->closing_ = true;
                                           self->closeSheet();
                                           self->close();
                                       },
                                       qtTrId("agree"), {.dismissible = false});
    co_await std::move(shown);
}

void InputCodeScreen::onCloseTap() {
    if (closing_) {
        return;
    }
    closing_ = true;
    navigator().closeKeyboard();
    closeSheet();
    close();
}

}  // namespace tindaro
