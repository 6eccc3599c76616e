/*
 * Drives the booking screen. It holds the draft order, the payment methods and the tooltip flag,
 * and republishes them together as one `BookingState` after each change. `init` builds the draft
 * and then, in order, loads the service list, picks a payment method, estimates the fee and
 * fetches the ETA. Edits to stops, payment, promo code or requests rerun the fee and ETA. Answers
 * are dropped when they return after the draft was replaced (`draftGeneration_`) or after a newer
 * fee request (`feeGeneration_`). Placing an order copies the draft and sets `placing_`; a timeout
 * or connection error triggers a check of ongoing orders before a failure is reported.
 */
#include "presentation/blocs/booking/booking_cubit.h"

#include "core/async/bounded_wait.h"
#include "core/async/start_detached.h"
#include "core/debug_text.h"
#include "core/error/http_client_error.h"
#include "core/events/pending_order_created_event.h"
#include "core/logger.h"
#include "domain/params/estimate_fee_request_params.h"
#include "domain/params/location_params.h"
#include "domain/usecases/order/create_order_use_case.h"
#include "domain/usecases/order/delete_pending_orders_use_case.h"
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

#include <QString>
#include <algorithm>

namespace tindaro {

namespace {

// Compares after lowering both strings through `QString`, so "cash" and "CASH" match.
bool sameCodeIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).toLower() == QString::fromStdString(b).toLower();
}

}  // namespace

// Every operation is a static coroutine that receives the state holder (`self`) and holds
// it to its end: a screen that goes away while a request runs must not free the object the
// request resumes into. After close, `publish` refuses and the operation stops.

BookingCubit::BookingCubit(UseCases useCases, std::shared_ptr<AppConfig> appConfig,
                           std::shared_ptr<EventBus> eventBus)
    : EventBusMixin(std::move(eventBus)),
      useCases_(std::move(useCases)),
      appConfig_(std::move(appConfig)) {}

void BookingCubit::close() {
    // Subscriptions are cancelled before the cubit closes, so no event reaches a closed cubit.
    cancelSubscriptions();
    Cubit::close();
}

// Without a draft nothing is published, yet true is returned while the cubit is open. Callers use
// the result only to decide whether to go on.
bool BookingCubit::emitCurrentState() {
    if (!orderInfo_) {
        return !isClosed();
    }
    return publish(BookingState{*orderInfo_, paymentMethods_, showSpecialRequestTooltip_});
}

bool BookingCubit::emitLoading(bool isLoading) {
    return publish(UILoadingState{isLoading});
}

void BookingCubit::init(std::vector<RouteStop> routeStops,
                        std::optional<PendingOrder> pendingOrder) {
    launch(&BookingCubit::runInit, std::move(routeStops), std::move(pendingOrder));
}

void BookingCubit::getOnGoingOrders() {
    launch(&BookingCubit::runGetOnGoingOrders);
}

void BookingCubit::getOrderDetail(std::string orderId) {
    launch(&BookingCubit::runGetOrderDetail, std::move(orderId));
}

void BookingCubit::updateRouteStops(std::vector<RouteStop> routeStops) {
    launch(&BookingCubit::runUpdateRouteStops, std::move(routeStops));
}

void BookingCubit::onSwitchTap() {
    launch(&BookingCubit::runSwitch);
}

void BookingCubit::setSelectedMethod(std::string code) {
    launch(&BookingCubit::runSetSelectedMethod, std::move(code));
}

void BookingCubit::removePromoCode() {
    // Without a draft there is nothing to edit, and no request is made.
    if (!orderInfo_) {
        return;
    }
    orderInfo_->promoCode.reset();
    // The fee is repriced without the code; `estimateFee` publishes the state at its end.
    launch(&BookingCubit::estimateFee);
}

void BookingCubit::applyRequest(std::vector<SpecialRequest> requests) {
    if (!orderInfo_) {
        return;
    }
    // Picking any request hides the tooltip for good; an empty list leaves the flag unchanged.
    if (!requests.empty()) {
        showSpecialRequestTooltip_ = false;
    }
    orderInfo_->requests = std::move(requests);
    if (emitCurrentState()) {
        launch(&BookingCubit::estimateFee);
    }
}

void BookingCubit::updateOrderInfo(OrderInfo orderInfo) {
    orderInfo_ = std::move(orderInfo);
    // Incrementing the generation voids every service, fee and ETA answer still in flight for the
    // old draft.
    ++draftGeneration_;
    if (emitCurrentState()) {
        // The draft is stored only when the state went out, that is, while the cubit is open.
        launch(&BookingCubit::storePendingOrder);
    }
}

void BookingCubit::savePendingOrder() {
    if (emitCurrentState()) {
        launch(&BookingCubit::storePendingOrder);
    }
}

void BookingCubit::updateForOtherBookingInfo(std::optional<ForOtherBookingInfo> info) {
    if (!orderInfo_) {
        return;
    }
    orderInfo_->forOtherBooking = std::move(info);
    emitCurrentState();
}

void BookingCubit::removeForOtherBookingInfo() {
    updateForOtherBookingInfo(std::nullopt);
}

void BookingCubit::onBookTap() {
    // Checked here to avoid launching at all, and again inside `runBook`, where the flag is set.
    if (placing_) {
        return;
    }
    launch(&BookingCubit::runBook, std::optional<std::string>());
}

void BookingCubit::bookWithDriver(std::optional<std::string> supplierId) {
    if (placing_) {
        return;
    }
    launch(&BookingCubit::runBook, std::move(supplierId));
}

void BookingCubit::getDriverInfoBookNow(std::string code, std::string serviceId) {
    launch(&BookingCubit::runGetDriverInfoBookNow, std::move(code), std::move(serviceId));
}

QCoro::Task<> BookingCubit::runInit(Self self, std::vector<RouteStop> routeStops,
                                    std::optional<PendingOrder> pendingOrder) {
    // The pickup stop's contact is always the signed-in user.
    if (!routeStops.empty()) {
        routeStops.front().mobile = self->appConfig_->userId;
        routeStops.front().name = self->appConfig_->userName;
    }
    // A resumed order keeps its own code; otherwise the host's code goes to this booking
    // and no later one.
    std::optional<std::string> promoCode;
    if (pendingOrder && pendingOrder->promoCode) {
        promoCode = pendingOrder->promoCode;
    } else {
        promoCode = self->appConfig_->getPendingPromoCode();
    }
    // The draft starts from the stops and the chosen promo code only; service, payment, fee and
    // ETA are filled in by the steps below.
    self->orderInfo_.emplace(std::move(promoCode), std::move(routeStops));
    ++self->draftGeneration_;

    // Awaited before the first publish, so the first `BookingState` already carries the tooltip
    // flag.
    co_await specialRequestSeen(self);
    if (!self->emitCurrentState()) {
        co_return;
    }
    // (No conditional expressions around co_await here: g++ 12 evaluates both arms.)
    std::optional<std::string> preferredServiceId;
    // A resumed order's payment code and service become preferences that the later steps honour
    // when they are offered.
    if (pendingOrder) {
        self->preferredPaymentCode_ = pendingOrder->paymentMethodCode;
        preferredServiceId = pendingOrder->serviceId;
    }
    co_await getServiceList(self, std::move(preferredServiceId));
    if (self->isClosed()) {
        co_return;
    }
    co_await getDefaultPaymentMethod(self);
    if (self->isClosed()) {
        co_return;
    }
    co_await estimateFee(self);
    if (self->isClosed()) {
        co_return;
    }
    co_await getEta(self);
}

QCoro::Task<> BookingCubit::specialRequestSeen(Self self) {
    const auto seen = co_await self->useCases_.getSpecialRequestTooltipSeen->call();
    if (seen.isFailed() || !seen.data()) {
        co_return;
    }
    // While the stored count is at most `kTooltipShowings`, the count is incremented in the
    // background and the flag is left as it is; above it, the tooltip is hidden.
    if (*seen.data() > kTooltipShowings) {
        self->showSpecialRequestTooltip_ = false;
    } else {
        startDetached(self->useCases_.increaseSpecialRequestTooltipSeen->call());
    }
}

QCoro::Task<> BookingCubit::getServiceList(Self self,
                                           std::optional<std::string> preferredServiceId) {
    // Without a pickup there is nowhere to ask about, so an error with an empty message is
    // published.
    if (!self->orderInfo_ || self->orderInfo_->path.empty()) {
        self->publish(UIErrorState{std::make_shared<PlainError>("")});
        co_return;
    }
    // Captured before the await so the answer can be matched to the draft it was asked for.
    const auto draft = self->draftGeneration_;
    const LocationParams pickup{self->orderInfo_->path.front().lat,
                                self->orderInfo_->path.front().lng};
    if (!self->emitLoading(true)) {
        co_return;
    }
    const auto services = co_await self->useCases_.getServiceList->call(pickup);
    if (!self->emitLoading(false)) {
        co_return;
    }
    if (services.isFailed() || !services.data()) {
        if (services.error()) {
            self->publish(UIErrorState{services.error()});
        }
        co_return;
    }
    // Checked before the draft generation, so "not supported" is published even for a replaced
    // draft.
    if (services.data()->empty()) {
        self->publish(PickupLocationNotSupport{});
        co_return;
    }
    if (draft != self->draftGeneration_) {
        // The draft was replaced meanwhile: these services were asked for another one.
        co_return;
    }
    // The preferred service wins if it is offered; otherwise the first is taken. For example, with
    // [A, B, C], "B" selects B and "Z" selects A.
    auto offered = *services.data();
    if (preferredServiceId) {
        const auto preferred =
            std::ranges::find(offered, *preferredServiceId, &ServiceProvider::id);
        if (preferred != offered.end()) {
            offered = {*preferred};
        }
    }
    self->orderInfo_->service = offered.front();
    self->orderInfo_->validateRequests();
    self->emitCurrentState();
}

QCoro::Task<> BookingCubit::getDefaultPaymentMethod(Self self) {
    const auto methods = co_await self->useCases_.getOrderPaymentMethod->call();
    if (methods.isFailed() || !methods.data()) {
        if (methods.error()) {
            self->publish(UIErrorState{methods.error()});
        }
        co_return;
    }
    self->paymentMethods_ = *methods.data();
    if (self->orderInfo_) {
        if (self->preferredPaymentCode_) {
            // The loop does not stop at a match, so if several codes match ignoring case, the last
            // one is used. With no match, any method already on the draft stays.
            for (const auto& method : *self->paymentMethods_) {
                if (sameCodeIgnoringCase(method.code, *self->preferredPaymentCode_)) {
                    self->orderInfo_->paymentMethod = method;
                }
            }
        }
        // The fallback is the method flagged as default, else the first in the list.
        if (!self->orderInfo_->paymentMethod && !self->paymentMethods_->empty()) {
            const auto flagged =
                std::ranges::find(*self->paymentMethods_, true, &PaymentMethod::isDefault);
            self->orderInfo_->paymentMethod = flagged != self->paymentMethods_->end()
                                                  ? *flagged
                                                  : self->paymentMethods_->front();
        }
    }
    self->emitCurrentState();
}

QCoro::Task<> BookingCubit::runSetSelectedMethod(Self self, std::string code) {
    // Stored first so that any reload below applies this code.
    self->preferredPaymentCode_ = code;
    startDetached(self->useCases_.saveLastUsePayment->call(code));
    // With no list loaded yet, the load picks the method by the stored code, and no fee is
    // estimated here.
    if (!self->paymentMethods_) {
        co_await getDefaultPaymentMethod(self);
        co_return;
    }
    const auto exact = std::ranges::find(*self->paymentMethods_, code, &PaymentMethod::code);
    // Reached also when there is no draft; the reload then stores the list and publishes nothing.
    if (exact == self->paymentMethods_->end() || !self->orderInfo_) {
        // Not in the list as typed: reload, matching without regard to letter case.
        startDetached(getDefaultPaymentMethod(self));
        co_return;
    }
    self->orderInfo_->paymentMethod = *exact;
    if (self->emitCurrentState()) {
        startDetached(estimateFee(self));
    }
}

QCoro::Task<> BookingCubit::estimateFee(Self self) {
    // A fee needs a draft, at least two stops and a service; otherwise the state is just
    // republished.
    if (self->orderInfo_ && self->orderInfo_->path.size() > 1 && self->orderInfo_->service) {
        if (!self->emitLoading(true)) {
            co_return;
        }
        auto request = EstimateFeeRequestParams::fromOrderInfo(*self->orderInfo_);
        const auto serviceId = self->orderInfo_->service->id;
        // For example, two quick edits start requests 4 and 5; if 4 answers after 5 was sent, 4 is
        // dropped.
        const auto generation = ++self->feeGeneration_;
        const auto draft = self->draftGeneration_;
        const auto fees = co_await self->useCases_.estimateFee->call(std::move(request));
        if (!self->emitLoading(false)) {
            co_return;
        }
        if (generation != self->feeGeneration_ || draft != self->draftGeneration_) {
            // A newer request prices the order as it is now, or the draft was replaced with
            // one that carries its own fee; either way this answer does not decide.
            co_return;
        }
        if (fees.isFailed() || !fees.data()) {
            if (fees.error()) {
                self->publish(UIErrorState{fees.error()});
            }
            co_return;
        }
        // Looked up by the service chosen when the request was sent. With no entry for it, the fee
        // is left as it was.
        const auto entry = std::ranges::find(*fees.data(), serviceId, &EstimatedFeeData::serviceId);
        if (entry != fees.data()->end()) {
            // An error entry clears the fee and publishes the error; the state is still
            // republished below.
            if (entry->error) {
                self->orderInfo_->estimatedFee.reset();
                if (!self->publish(EstimatedFeeError{*entry->error})) {
                    co_return;
                }
            } else if (entry->data) {
                self->orderInfo_->estimatedFee = *entry->data;
                // A priced draft is worth resuming, so it is stored in the background.
                startDetached(storePendingOrder(self));
            }
        }
    }
    self->emitCurrentState();
}

QCoro::Task<> BookingCubit::getEta(Self self) {
    // An ETA needs a pickup and a chosen service.
    if (!self->orderInfo_ || self->orderInfo_->path.empty() || !self->orderInfo_->service) {
        co_return;
    }
    if (!self->emitLoading(true)) {
        co_return;
    }
    const auto draft = self->draftGeneration_;
    // Arguments are built before co_await: g++ 12 destroys a braced temporary inside a
    // co_await expression twice.
    GetEtaParams params{self->orderInfo_->path.front(), self->orderInfo_->service->id};
    const auto eta = co_await self->useCases_.getEta->call(std::move(params));
    if (!self->emitLoading(false)) {
        co_return;
    }
    // A failed or outdated ETA is ignored without a message.
    if (eta.isSuccess() && eta.data() && draft == self->draftGeneration_) {
        self->orderInfo_->eta = eta.data()->eta;
        self->emitCurrentState();
    }
}

QCoro::Task<> BookingCubit::storePendingOrder(Self self) {
    // `toPendingOrder` may yield nothing, for example when there is no draft; the stored drafts
    // are then deleted.
    std::optional<PendingOrder> pending;
    if (self->orderInfo_) {
        pending = self->orderInfo_->toPendingOrder();
    }
    if (!pending) {
        // Nothing worth resuming: whatever was stored before is out of date too.
        co_await self->useCases_.deletePendingOrders->call();
        co_return;
    }
    const auto saved = co_await self->useCases_.savePendingOrder->call(std::move(*pending));
    if (saved.isSuccess()) {
        // The event fires only after a successful save.
        self->fireEvent(std::make_shared<PendingOrderCreatedEvent>());
    }
}

QCoro::Task<> BookingCubit::runUpdateRouteStops(Self self, std::vector<RouteStop> routeStops) {
    if (!self->orderInfo_) {
        co_return;
    }
    const auto& path = self->orderInfo_->path;
    // Only a change of the first stop's coordinates counts. Moving a drop-off, or an empty list on
    // either side, leaves the services as they are.
    const bool pickupMoved = !routeStops.empty() && !path.empty() &&
                             (routeStops.front().lat != path.front().lat ||
                              routeStops.front().lng != path.front().lng);
    self->orderInfo_->path = std::move(routeStops);
    if (pickupMoved) {
        std::optional<std::string> currentServiceId;
        if (self->orderInfo_->service) {
            currentServiceId = self->orderInfo_->service->id;
        }
        // Reloaded with the current service as preference, so it is kept while still offered.
        co_await getServiceList(self, std::move(currentServiceId));
        if (self->isClosed()) {
            co_return;
        }
    }
    // Fee and ETA run concurrently, and each publishes on its own.
    startDetached(estimateFee(self));
    startDetached(getEta(self));
}

QCoro::Task<> BookingCubit::runSwitch(Self self) {
    // Needs at least three stops; the two stops after the pickup trade places, and the pickup
    // never moves.
    if (!self->orderInfo_ || self->orderInfo_->path.size() <= 2) {
        co_return;
    }
    std::swap(self->orderInfo_->path[1], self->orderInfo_->path[2]);
    if (!self->emitCurrentState()) {
        co_return;
    }
    co_await estimateFee(self);
    if (self->isClosed()) {
        co_return;
    }
    co_await getEta(self);
}

QCoro::Task<> BookingCubit::runGetOrderDetail(Self self, std::string orderId) {
    const auto detail = co_await self->useCases_.getOrderDetail->call(std::move(orderId));
    if (detail.isSuccess() && detail.data()) {
        // The order's payment method becomes the preference for the next payment load.
        self->preferredPaymentCode_ = detail.data()->paymentMethod;
        self->publish(GetOrderDetailSuccess{*detail.data()});
    }
}

QCoro::Task<> BookingCubit::runGetOnGoingOrders(Self self) {
    const auto orders = co_await self->useCases_.getOnGoingOrders->call();
    // An empty list publishes nothing.
    if (orders.isSuccess() && orders.data() && !orders.data()->empty()) {
        self->publish(HasOnGoingOrderState{});
    }
}

QCoro::Task<> BookingCubit::deleteDrafts(Self self) {
    co_await self->useCases_.deletePendingOrders->call();
}

QCoro::Task<> BookingCubit::runBook(Self self, std::optional<std::string> supplierId) {
    // Checked again here because the flag is set only inside this coroutine. An invalid draft is
    // ignored without a message.
    if (self->placing_ || !self->orderInfo_ || !self->orderInfo_->isValid()) {
        co_return;
    }
    self->placing_ = true;
    // The placement works on its own copy: the other rider's contact and a book-now driver
    // go with this placement only, and the draft keeps the user's own contact and no driver
    // for any later one.
    OrderInfo placed = *self->orderInfo_;
    if (supplierId) {
        placed.booknowSupplierId = std::move(supplierId);
    }
    placed.setForOtherBookingToPickupStop();
    if (!self->emitLoading(true)) {
        co_return;
    }
    const auto created = co_await self->useCases_.createOrder->call(placed);
    if (!self->emitLoading(false)) {
        co_return;
    }
    if (created.isSuccess() && created.data()) {
        co_await announcePlaced(self, created.data()->id, placed.paymentMethod);
        co_return;
    }
    // Only a timeout or a connection error can hide a created order; any other failure goes
    // straight to the error below.
    if (mayHaveCreated(created.error().get())) {
        // The request may have reached the server and created the order although no answer
        // came back: find out before the rider can try again, so nobody is booked twice.
        const auto running = co_await self->useCases_.getOnGoingOrders->call();
        if (running.isSuccess() && running.data() && !running.data()->empty()) {
            const auto& orders = *running.data();
            const std::string serviceId = placed.service ? placed.service->id : std::string();
            // The first running order with the placed service is taken as the one just created.
            const auto ours = std::ranges::find(orders, serviceId, &Order::serviceId);
            if (ours != orders.end()) {
                debugText([&] {
                    return "Create order: no answer, but the order was created: " + ours->id;
                });
                co_await announcePlaced(self, ours->id, placed.paymentMethod);
            } else {
                // Another ride is running: the rider is told, and nothing more is placed.
                self->publish(HasOnGoingOrderState{});
            }
            co_return;
        }
    }
    // Reached when the failure is unambiguous, or when the check finds no running order or fails.
    // The rider may then try again.
    self->placing_ = false;
    if (created.error()) {
        self->publish(UIErrorState{created.error()});
    }
}

bool BookingCubit::mayHaveCreated(const Error* error) {
    // A null error, or one that is not an HTTP client error, means no order was created.
    const auto* http = error != nullptr ? error->asHttpClientError() : nullptr;
    return http != nullptr && (http->kind() == HttpClientError::Kind::ReceiveTimeout ||
                               http->kind() == HttpClientError::Kind::Connection);
}

QCoro::Task<> BookingCubit::announcePlaced(Self self, std::string orderId,
                                           std::optional<PaymentMethod> paymentMethod) {
    // The order exists: the placement stays done, no second one can start. The draft goes
    // first: the module closes once the success is out, and a draft left behind would come
    // back as "ready to book". A store that does not answer in time does not hold the rider
    // up.
    auto deleting = deleteDrafts(self);
    // `kDraftDeleteLimit` bounds the wait; the success is published whether or not the deletion
    // finished.
    co_await awaitAtMost(std::move(deleting), kDraftDeleteLimit);
    self->publish(CreateOrderSuccess{std::move(orderId), std::move(paymentMethod)});
}

QCoro::Task<> BookingCubit::runGetDriverInfoBookNow(Self self, std::string code,
                                                    std::string serviceId) {
    if (!self->emitLoading(true)) {
        co_return;
    }
    GetDriverInfoBookNowParams params{std::move(code), std::move(serviceId)};
    const auto driver = co_await self->useCases_.getDriverInfoBookNow->call(std::move(params));
    if (!self->emitLoading(false)) {
        co_return;
    }
    if (driver.isSuccess() && driver.data()) {
        self->publish(GetDriverInfoBookNowSuccess{*driver.data()});
    } else if (driver.error() && driver.error()->asHttpClientError() != nullptr) {
        self->publish(GetDriverInfoBookNowError{driver.error()});
    }
}

}  // namespace tindaro
