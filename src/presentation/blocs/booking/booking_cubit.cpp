#include "presentation/blocs/booking/booking_cubit.h"

#include "core/async/start_detached.h"
#include "core/error/http_client_error.h"
#include "core/events/pending_order_created_event.h"
#include "domain/usecases/location/location_params.h"
#include "domain/usecases/order/create_order_use_case.h"
#include "domain/usecases/order/delete_pending_orders_use_case.h"
#include "domain/usecases/order/estimate_fee_request_params.h"
#include "domain/usecases/order/estimate_fee_use_case.h"
#include "domain/usecases/order/get_driver_info_book_now_use_case.h"
#include "domain/usecases/order/get_eta_use_case.h"
#include "domain/usecases/order/get_on_going_orders_use_case.h"
#include "domain/usecases/order/get_order_detail_use_case.h"
#include "domain/usecases/order/get_service_list_use_case.h"
#include "domain/usecases/order/save_pending_order_use_case.h"
#include "domain/usecases/payment/get_order_payment_method_use_case.h"
#include "domain/usecases/payment/save_last_use_payment_use_case.h"
#include "domain/usecases/special_request/get_special_request_tooltip_seen_use_case.h"
#include "domain/usecases/special_request/increase_special_request_tooltip_seen_use_case.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/home/home_state.h"

#include <QString>
#include <algorithm>

namespace tindaro {

namespace {

bool sameCodeIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).toLower() == QString::fromStdString(b).toLower();
}

}  // namespace

// Every coroutine below starts by holding the state holder (`self`): a screen that goes
// away while a request runs must not free the object the request resumes into.

BookingCubit::BookingCubit(UseCases useCases, std::shared_ptr<AppConfig> appConfig,
                           std::shared_ptr<EventBus> eventBus)
    : EventBusMixin(std::move(eventBus)),
      useCases_(std::move(useCases)),
      appConfig_(std::move(appConfig)) {}

void BookingCubit::close() {
    cancelSubscriptions();
    Cubit::close();
}

bool BookingCubit::publishIfOpen(UIStatePtr state) {
    if (isClosed()) {
        return false;
    }
    publish(std::move(state));
    return true;
}

bool BookingCubit::emitCurrentState() {
    return publishIfOpen(
        std::make_shared<BookingState>(orderInfo_, paymentMethods_, showSpecialRequestTooltip_));
}

bool BookingCubit::emitLoading(bool isLoading) {
    return publishIfOpen(std::make_shared<UILoadingState>(isLoading));
}

void BookingCubit::init(OrderInfo::PathPtr routeStops, PendingOrderPtr pendingOrder) {
    startDetached(runInit(std::move(routeStops), std::move(pendingOrder)));
}

void BookingCubit::getOnGoingOrders() {
    startDetached(runGetOnGoingOrders());
}

void BookingCubit::getOrderDetail(std::string orderId) {
    startDetached(runGetOrderDetail(std::move(orderId)));
}

void BookingCubit::updateRouteStops(OrderInfo::PathPtr routeStops) {
    startDetached(runUpdateRouteStops(std::move(routeStops)));
}

void BookingCubit::onSwitchTap() {
    startDetached(runSwitch());
}

void BookingCubit::setSelectedMethod(std::string code) {
    startDetached(runSetSelectedMethod(std::move(code)));
}

void BookingCubit::removePromoCode() {
    if (!orderInfo_) {
        return;
    }
    orderInfo_->promoCode.reset();
    startDetached(estimateFee());
}

void BookingCubit::applyRequest(std::vector<SpecialRequest> requests) {
    if (!orderInfo_) {
        return;
    }
    if (!requests.empty()) {
        showSpecialRequestTooltip_ = false;
    }
    orderInfo_->requests = std::make_shared<std::vector<SpecialRequest>>(std::move(requests));
    if (emitCurrentState()) {
        startDetached(estimateFee());
    }
}

void BookingCubit::updateOrderInfo(std::shared_ptr<OrderInfo> orderInfo) {
    orderInfo_ = std::move(orderInfo);
    if (emitCurrentState()) {
        startDetached(savePendingOrder());
    }
}

void BookingCubit::updateForOtherBookingInfo(std::shared_ptr<ForOtherBookingInfo> info) {
    if (!orderInfo_) {
        return;
    }
    orderInfo_->forOtherBooking = std::move(info);
    emitCurrentState();
}

void BookingCubit::removeForOtherBookingInfo() {
    updateForOtherBookingInfo(nullptr);
}

void BookingCubit::onBookTap() {
    startDetached(runBook());
}

void BookingCubit::getDriverInfoBookNow(std::string code, std::string serviceId) {
    startDetached(runGetDriverInfoBookNow(std::move(code), std::move(serviceId)));
}

QCoro::Task<> BookingCubit::runInit(OrderInfo::PathPtr routeStops, PendingOrderPtr pendingOrder) {
    const auto self = sharedAs<BookingCubit>();
    if (!routeStops) {
        routeStops = std::make_shared<std::vector<RouteStopPtr>>();
    }
    if (!routeStops->empty() && routeStops->front()) {
        routeStops->front()->mobile = appConfig_->userId;
        routeStops->front()->name = appConfig_->userName;
    }
    // A resumed order keeps its own code; otherwise the host's code goes to this booking
    // and no later one.
    std::optional<std::string> promoCode;
    if (pendingOrder && pendingOrder->promoCode) {
        promoCode = pendingOrder->promoCode;
    } else {
        promoCode = appConfig_->getPendingPromoCode();
    }
    orderInfo_ = std::make_shared<OrderInfo>(std::move(promoCode), routeStops);

    co_await specialRequestSeen();
    if (!emitCurrentState()) {
        co_return;
    }
    // (No conditional expressions around co_await here: g++ 12 evaluates both arms.)
    std::optional<std::string> preferredServiceId;
    if (pendingOrder) {
        preferredPaymentCode_ = pendingOrder->paymentMethodCode;
        preferredServiceId = pendingOrder->serviceId;
    }
    co_await getServiceList(std::move(preferredServiceId));
    if (isClosed()) {
        co_return;
    }
    co_await getDefaultPaymentMethod();
    if (isClosed()) {
        co_return;
    }
    co_await estimateFee();
    if (isClosed()) {
        co_return;
    }
    co_await getEta();
}

QCoro::Task<> BookingCubit::specialRequestSeen() {
    const auto self = sharedAs<BookingCubit>();
    const auto seen = co_await useCases_.getSpecialRequestTooltipSeen->call();
    if (seen.isFailed() || !seen.data()) {
        co_return;
    }
    if (*seen.data() > kTooltipShowings) {
        showSpecialRequestTooltip_ = false;
    } else {
        startDetached(useCases_.increaseSpecialRequestTooltipSeen->call());
    }
}

QCoro::Task<> BookingCubit::getServiceList(std::optional<std::string> preferredServiceId) {
    const auto self = sharedAs<BookingCubit>();
    if (!orderInfo_ || orderInfo_->path->empty() || !orderInfo_->path->front()) {
        publishIfOpen(std::make_shared<UIErrorState>(std::make_shared<PlainError>("")));
        co_return;
    }
    const auto& pickup = *orderInfo_->path->front();
    if (!emitLoading(true)) {
        co_return;
    }
    const auto services =
        co_await useCases_.getServiceList->call(LocationParams{pickup.lat, pickup.lng});
    if (!emitLoading(false)) {
        co_return;
    }
    if (services.isFailed() || !services.data()) {
        if (services.error()) {
            publishIfOpen(std::make_shared<UIErrorState>(services.error()));
        }
        co_return;
    }
    if (services.data()->empty()) {
        publishIfOpen(std::make_shared<PickupLocationNotSupport>());
        co_return;
    }
    auto offered = *services.data();
    if (preferredServiceId) {
        const auto preferred =
            std::ranges::find(offered, *preferredServiceId, &ServiceProvider::id);
        if (preferred != offered.end()) {
            offered = {*preferred};
        }
    }
    orderInfo_->service = std::make_shared<ServiceProvider>(offered.front());
    orderInfo_->validateRequests();
    emitCurrentState();
}

QCoro::Task<> BookingCubit::getDefaultPaymentMethod() {
    const auto self = sharedAs<BookingCubit>();
    const auto methods = co_await useCases_.getOrderPaymentMethod->call();
    if (methods.isFailed() || !methods.data()) {
        if (methods.error()) {
            publishIfOpen(std::make_shared<UIErrorState>(methods.error()));
        }
        co_return;
    }
    paymentMethods_ = *methods.data();
    if (orderInfo_) {
        if (preferredPaymentCode_) {
            for (const auto& method : *paymentMethods_) {
                if (sameCodeIgnoringCase(method.code, *preferredPaymentCode_)) {
                    orderInfo_->paymentMethod = std::make_shared<PaymentMethod>(method);
                }
            }
        }
        if (!orderInfo_->paymentMethod && !paymentMethods_->empty()) {
            const auto flagged =
                std::ranges::find(*paymentMethods_, true, &PaymentMethod::isDefault);
            orderInfo_->paymentMethod = std::make_shared<PaymentMethod>(
                flagged != paymentMethods_->end() ? *flagged : paymentMethods_->front());
        }
    }
    emitCurrentState();
}

QCoro::Task<> BookingCubit::runSetSelectedMethod(std::string code) {
    const auto self = sharedAs<BookingCubit>();
    preferredPaymentCode_ = code;
    startDetached(useCases_.saveLastUsePayment->call(code));
    if (!paymentMethods_) {
        co_await getDefaultPaymentMethod();
        co_return;
    }
    const auto exact = std::ranges::find(*paymentMethods_, code, &PaymentMethod::code);
    if (exact == paymentMethods_->end() || !orderInfo_) {
        // Not in the list as typed: reload, matching without regard to letter case.
        startDetached(getDefaultPaymentMethod());
        co_return;
    }
    orderInfo_->paymentMethod = std::make_shared<PaymentMethod>(*exact);
    if (emitCurrentState()) {
        startDetached(estimateFee());
    }
}

QCoro::Task<> BookingCubit::estimateFee() {
    const auto self = sharedAs<BookingCubit>();
    const auto order = orderInfo_;
    if (order && order->path->size() > 1 && order->service) {
        if (!emitLoading(true)) {
            co_return;
        }
        auto request = EstimateFeeRequestParams::fromOrderInfo(*order);
        const auto fees = co_await useCases_.estimateFee->call(std::move(request));
        if (!emitLoading(false)) {
            co_return;
        }
        if (fees.isFailed() || !fees.data()) {
            if (fees.error()) {
                publishIfOpen(std::make_shared<UIErrorState>(fees.error()));
            }
            co_return;
        }
        // The answer is written into the order as it is now: when two fee requests overlap,
        // the one that finishes last decides.
        std::string serviceId;
        if (order->service) {
            serviceId = order->service->id;
        }
        const auto entry = std::ranges::find(*fees.data(), serviceId, &EstimatedFeeData::serviceId);
        if (entry != fees.data()->end()) {
            if (entry->error) {
                order->estimatedFee.reset();
                if (!publishIfOpen(std::make_shared<EstimatedFeeError>(*entry->error))) {
                    co_return;
                }
            } else if (entry->data) {
                order->estimatedFee = std::make_shared<EstimatedFee>(*entry->data);
                startDetached(savePendingOrder());
            }
        }
    }
    emitCurrentState();
}

QCoro::Task<> BookingCubit::getEta() {
    const auto self = sharedAs<BookingCubit>();
    const auto order = orderInfo_;
    if (!order || order->path->empty() || !order->service) {
        co_return;
    }
    if (!emitLoading(true)) {
        co_return;
    }
    // Arguments are built before co_await: g++ 12 destroys a braced temporary inside a
    // co_await expression twice.
    GetEtaParams params{order->path->front(), order->service->id};
    const auto eta = co_await useCases_.getEta->call(std::move(params));
    if (!emitLoading(false)) {
        co_return;
    }
    if (eta.isSuccess() && eta.data()) {
        order->eta = eta.data()->eta;
        emitCurrentState();
    }
}

QCoro::Task<> BookingCubit::savePendingOrder() {
    const auto self = sharedAs<BookingCubit>();
    std::optional<PendingOrder> pending;
    if (orderInfo_) {
        pending = orderInfo_->toPendingOrder();
    }
    if (!pending) {
        // Nothing worth resuming: whatever was stored before is out of date too.
        co_await useCases_.deletePendingOrders->call();
        co_return;
    }
    const auto saved =
        co_await useCases_.savePendingOrder->call(std::make_shared<PendingOrder>(*pending));
    if (saved.isSuccess()) {
        fireEvent(std::make_shared<PendingOrderCreatedEvent>());
    }
}

QCoro::Task<> BookingCubit::runUpdateRouteStops(OrderInfo::PathPtr routeStops) {
    const auto self = sharedAs<BookingCubit>();
    if (!orderInfo_ || !routeStops) {
        co_return;
    }
    const auto& path = *orderInfo_->path;
    const bool pickupMoved = !routeStops->empty() && !path.empty() && routeStops->front() &&
                             path.front() &&
                             (routeStops->front()->lat != path.front()->lat ||
                              routeStops->front()->lng != path.front()->lng);
    orderInfo_->path = std::move(routeStops);
    if (pickupMoved) {
        std::optional<std::string> currentServiceId;
        if (orderInfo_->service) {
            currentServiceId = orderInfo_->service->id;
        }
        co_await getServiceList(std::move(currentServiceId));
        if (isClosed()) {
            co_return;
        }
    }
    startDetached(estimateFee());
    startDetached(getEta());
}

QCoro::Task<> BookingCubit::runSwitch() {
    const auto self = sharedAs<BookingCubit>();
    if (!orderInfo_ || orderInfo_->path->size() <= 2) {
        co_return;
    }
    std::swap((*orderInfo_->path)[1], (*orderInfo_->path)[2]);
    if (!emitCurrentState()) {
        co_return;
    }
    co_await estimateFee();
    if (isClosed()) {
        co_return;
    }
    co_await getEta();
}

QCoro::Task<> BookingCubit::runGetOrderDetail(std::string orderId) {
    const auto self = sharedAs<BookingCubit>();
    const auto detail = co_await useCases_.getOrderDetail->call(std::move(orderId));
    if (detail.isSuccess() && detail.data()) {
        preferredPaymentCode_ = detail.data()->paymentMethod;
        publishIfOpen(std::make_shared<GetOrderDetailSuccess>(*detail.data()));
    }
}

QCoro::Task<> BookingCubit::runGetOnGoingOrders() {
    const auto self = sharedAs<BookingCubit>();
    const auto orders = co_await useCases_.getOnGoingOrders->call();
    if (orders.isSuccess() && orders.data() && !orders.data()->empty()) {
        publishIfOpen(std::make_shared<HasOnGoingOrderState>());
    }
}

QCoro::Task<> BookingCubit::runBook() {
    const auto self = sharedAs<BookingCubit>();
    const auto order = orderInfo_;
    if (!order || !order->isValid()) {
        co_return;
    }
    if (order->forOtherBooking) {
        order->setForOtherBookingToPickupStop();
    }
    if (!emitLoading(true)) {
        co_return;
    }
    const auto created = co_await useCases_.createOrder->call(*order);
    if (!emitLoading(false)) {
        co_return;
    }
    if (created.isSuccess() && created.data()) {
        std::optional<PaymentMethod> method;
        if (order->paymentMethod) {
            method = *order->paymentMethod;
        }
        if (publishIfOpen(std::make_shared<CreateOrderSuccess>(created.data()->id, method))) {
            startDetached(useCases_.deletePendingOrders->call());
        }
        co_return;
    }
    if (created.error()) {
        publishIfOpen(std::make_shared<UIErrorState>(created.error()));
    }
}

QCoro::Task<> BookingCubit::runGetDriverInfoBookNow(std::string code, std::string serviceId) {
    const auto self = sharedAs<BookingCubit>();
    if (!emitLoading(true)) {
        co_return;
    }
    GetDriverInfoBookNowParams params{std::move(code), std::move(serviceId)};
    const auto driver = co_await useCases_.getDriverInfoBookNow->call(std::move(params));
    if (!emitLoading(false)) {
        co_return;
    }
    if (driver.isSuccess() && driver.data()) {
        publishIfOpen(std::make_shared<GetDriverInfoBookNowSuccess>(*driver.data()));
    } else if (std::dynamic_pointer_cast<const HttpClientError>(driver.error())) {
        publishIfOpen(std::make_shared<GetDriverInfoBookNowError>(driver.error()));
    }
}

}  // namespace tindaro
