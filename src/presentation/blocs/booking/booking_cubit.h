#pragma once

#include "config/app_config.h"
#include "core/bloc/cubit.h"
#include "core/event_bus_mixin.h"
#include "domain/entities/order_info/order_info.h"
#include "domain/entities/pending_order/pending_order.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/booking/booking_state.h"
#include "presentation/blocs/home/home_state.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

class CreateOrderUseCase;
class DeletePendingOrdersUseCase;
class EstimateFeeUseCase;
class GetDriverInfoBookNowUseCase;
class GetEtaUseCase;
class GetOnGoingOrdersUseCase;
class GetOrderDetailUseCase;
class GetOrderPaymentMethodUseCase;
class GetServiceListUseCase;
class GetSpecialRequestTooltipSeenUseCase;
class IncreaseSpecialRequestTooltipSeenUseCase;
class SaveLastUsePaymentUseCase;
class SavePendingOrderUseCase;

/// Composes one ride order and places it. The holder owns the draft: it is filled step by
/// step (route, service, payment method, fee, arrival time, then the user's extras) through
/// the holder's operations only, and every change is published as a `BookingState` holding
/// a copy. After each fee the order is stored as the one pending order, so that an
/// unfinished booking can be resumed. The booking screen and the screens opened over it for
/// the same booking (the driver-code screen) share one holder.
///
/// Operations return at once and report only through states. Requests are never
/// cancelled, but an operation stops where it would publish after the holder was closed,
/// so a closed booking neither publishes nor starts further requests.
class BookingCubit
    : public Cubit<UIInitialState, UILoadingState, BookingState, UIErrorState, EstimatedFeeError,
                   PickupLocationNotSupport, HasOnGoingOrderState, GetOrderDetailSuccess,
                   CreateOrderSuccess, GetDriverInfoBookNowSuccess, GetDriverInfoBookNowError>,
      public EventBusMixin {
public:
    struct UseCases {
        std::shared_ptr<GetServiceListUseCase> getServiceList;
        std::shared_ptr<GetOrderPaymentMethodUseCase> getOrderPaymentMethod;
        std::shared_ptr<EstimateFeeUseCase> estimateFee;
        std::shared_ptr<CreateOrderUseCase> createOrder;
        std::shared_ptr<GetEtaUseCase> getEta;
        std::shared_ptr<GetOrderDetailUseCase> getOrderDetail;
        std::shared_ptr<SavePendingOrderUseCase> savePendingOrder;
        std::shared_ptr<DeletePendingOrdersUseCase> deletePendingOrders;
        std::shared_ptr<GetOnGoingOrdersUseCase> getOnGoingOrders;
        std::shared_ptr<SaveLastUsePaymentUseCase> saveLastUsePayment;
        std::shared_ptr<GetDriverInfoBookNowUseCase> getDriverInfoBookNow;
        std::shared_ptr<IncreaseSpecialRequestTooltipSeenUseCase> increaseSpecialRequestTooltipSeen;
        std::shared_ptr<GetSpecialRequestTooltipSeenUseCase> getSpecialRequestTooltipSeen;
    };

    /// The tooltip is offered on this many booking screens at most.
    static constexpr std::int64_t kTooltipShowings = 10;

    BookingCubit(UseCases useCases, std::shared_ptr<AppConfig> appConfig,
                 std::shared_ptr<EventBus> eventBus);

    /// Starts a booking on `routeStops`, resuming `pendingOrder` when given.
    void init(std::vector<RouteStop> routeStops,
              std::optional<PendingOrder> pendingOrder = std::nullopt);
    void getOnGoingOrders();
    /// Loads an earlier order to book it again.
    void getOrderDetail(std::string orderId);
    void updateRouteStops(std::vector<RouteStop> routeStops);
    /// Exchanges the two drop-offs of a three-stop route.
    void onSwitchTap();
    void setSelectedMethod(std::string code);
    void removePromoCode();
    void applyRequest(std::vector<SpecialRequest> requests);
    /// Replaces the whole draft (the promo list's priced copy). Answers still due for the
    /// draft it replaces are not taken.
    void updateOrderInfo(OrderInfo orderInfo);
    /// Publishes the draft again and stores it as the pending order (when it is valid).
    void savePendingOrder();
    void updateForOtherBookingInfo(std::optional<ForOtherBookingInfo> info);
    void removeForOtherBookingInfo();
    /// Places the order. One placement at a time: taps while one runs do nothing; after a
    /// failure the rider can try again.
    void onBookTap();
    /// Places the order with the driver of a book-now code. The driver goes with this
    /// placement only: the draft itself is left as it is, whatever the outcome.
    void bookWithDriver(std::optional<std::string> supplierId);
    /// How long a placed order waits for its draft to be deleted before it is announced.
    static constexpr std::chrono::milliseconds kDraftDeleteLimit{2000};
    void getDriverInfoBookNow(std::string code, std::string serviceId);

    /// The draft; none until `init`.
    const std::optional<OrderInfo>& orderInfo() const { return orderInfo_; }
    const std::optional<std::vector<PaymentMethod>>& paymentMethods() const {
        return paymentMethods_;
    }
    const std::optional<std::string>& preferredPaymentCode() const { return preferredPaymentCode_; }
    bool showSpecialRequestTooltip() const { return showSpecialRequestTooltip_; }
    /// A placement is running (or has created the order): the book button is off.
    bool isPlacing() const { return placing_; }
    /// A placement failure after which the order may exist all the same: no answer came
    /// back. The holder then looks at the running orders; a failure it still publishes
    /// leaves the outcome unknown.
    static bool mayHaveCreated(const Error* error);

    void close() override;

private:
    using Self = std::shared_ptr<BookingCubit>;

    bool emitCurrentState();
    bool emitLoading(bool isLoading);

    static QCoro::Task<> runInit(Self self, std::vector<RouteStop> routeStops,
                                 std::optional<PendingOrder> pendingOrder);
    static QCoro::Task<> runGetOnGoingOrders(Self self);
    static QCoro::Task<> runGetOrderDetail(Self self, std::string orderId);
    static QCoro::Task<> runUpdateRouteStops(Self self, std::vector<RouteStop> routeStops);
    static QCoro::Task<> runSwitch(Self self);
    static QCoro::Task<> runSetSelectedMethod(Self self, std::string code);
    static QCoro::Task<> runBook(Self self, std::optional<std::string> supplierId);
    static QCoro::Task<> deleteDrafts(Self self);
    /// Deletes the drafts (for a bounded time), then publishes the order as created.
    static QCoro::Task<> announcePlaced(Self self, std::string orderId,
                                        std::optional<PaymentMethod> paymentMethod);
    static QCoro::Task<> runGetDriverInfoBookNow(Self self, std::string code,
                                                 std::string serviceId);

    static QCoro::Task<> specialRequestSeen(Self self);
    static QCoro::Task<> getServiceList(Self self, std::optional<std::string> preferredServiceId);
    static QCoro::Task<> getDefaultPaymentMethod(Self self);
    static QCoro::Task<> estimateFee(Self self);
    static QCoro::Task<> getEta(Self self);
    static QCoro::Task<> storePendingOrder(Self self);

    UseCases useCases_;
    std::shared_ptr<AppConfig> appConfig_;
    std::optional<OrderInfo> orderInfo_;
    std::optional<std::vector<PaymentMethod>> paymentMethods_;
    std::optional<std::string> preferredPaymentCode_;
    bool showSpecialRequestTooltip_ = true;
    bool placing_ = false;
    /// Only the answer to the newest fee request is taken: an older one may price a choice
    /// the rider has since changed.
    std::uint64_t feeGeneration_ = 0;
    /// Counts the drafts replaced whole: an answer asked for one draft is not written into
    /// the next.
    std::uint64_t draftGeneration_ = 0;
};

}  // namespace tindaro
