#include "presentation/view/screen_booking/booking_screen.h"

#include "config/app_config.h"
#include "core/async/start_detached.h"
#include "core/logger.h"
#include "injector/service_registry.h"
#include "platform_channel/analytics_event.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/blocs/booking/booking_state.h"
#include "presentation/blocs/booking/order_created_reaction.h"
#include "presentation/blocs/home/home_state.h"
#include "presentation/navigation/route_names.h"
#include "presentation/view/screen_add_location/add_location_arguments.h"
#include "presentation/view/screen_booking/input_code_arguments.h"
#include "presentation/view/screen_promo_code/promo_code_detail_arguments.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/map/map_projection.h"
#include "presentation/widget/route_stops_widget.h"
#include "presentation/widget/special_requests_widget.h"
#include "presentation/widget/toast_utils.h"
#include "utils/number_utils.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tindaro {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

/// A number as a person writes it: no trailing zeros ("3", "2.5").
QString plainNumber(double value) {
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

BookingScreen::BookingScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel)
    : BookingScreen(navigator, route, std::move(platformChannel),
                    route.settings().argumentOr<BookingParams>()) {}

BookingScreen::BookingScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                             BookingParams params)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      params_(std::move(params)) {
    MapWidget::Options options;
    options.delayMapMillis = kDelayMapMillis;
    options.navigator = &navigator;
    options.onMapCreated = [this](MapView* view, MapWidgetController* controller) {
        view_ = view;
        controller_ = controller;
        startDetached(drawMarkers(this, routeStops_));
        drawPolyline();
    };
    mapWidget_ = std::make_unique<MapWidget>(std::move(options));
}

BookingScreen::~BookingScreen() = default;

void BookingScreen::initState() {
    if (!params_.isValid()) {
        close();
        return;
    }
    cubit_ = scope().get<BookingCubit>();
    connect(cubit_.get(), &Cubit::stateChanged, this, &BookingScreen::onState);
    cubit_->getOnGoingOrders();
    if (params_.orderId) {
        cubit_->getOrderDetail(*params_.orderId);
    } else if (params_.routeStops) {
        initData(*params_.routeStops);
    } else if (params_.pendingOrder && params_.pendingOrder->path) {
        initData(*params_.pendingOrder->path);
    } else {
        initData({});
    }
    AnalyticsEvent::placeOrderOpened().track(*platformChannel_);
}

void BookingScreen::dispose() {
    if (mapWidget_) {
        mapWidget_->dispose();
    }
}

void BookingScreen::initData(std::vector<RouteStopPtr> stops) {
    routeStops_ = std::move(stops);
    startDetached(drawMarkers(this, routeStops_));
    cubit_->init(std::make_shared<std::vector<RouteStopPtr>>(routeStops_), params_.pendingOrder);
}

void BookingScreen::onState(const std::shared_ptr<const UIState>& state) {
    if (const auto* booking = dynamic_cast<const BookingState*>(state.get())) {
        const bool first = order_ == nullptr;
        order_ = booking->orderInfo;
        showSpecialRequestTooltip_ = booking->showSpecialRequestTooltip;
        if (first && order_ && order_->path && !order_->path->empty()) {
            mapWidget_->setInitialPosition(
                MapPosition(order_->path->front()->lat, order_->path->front()->lng));
        }
        emit orderChanged();
        drawPolyline();
        if (order_ && order_->hasInvalidPromoCode()) {
            ToastUtil::showErrorMsg(navigator(), qtTrId("invalid_promo_code"));
        }
    } else if (dynamic_cast<const HasOnGoingOrderState*>(state.get()) != nullptr) {
        startDetached(DialogUtils::showOnGoingOrderDialog(
            navigator(), [platformChannel = platformChannel_] { platformChannel->closeModule(); }));
    } else if (const auto* feeError = dynamic_cast<const EstimatedFeeError*>(state.get())) {
        const auto& error = feeError->error;
        const auto message = error.description ? error.description : error.title;
        if (message && !message->empty()) {
            ToastUtil::showErrorMsg(navigator(), text(*message));
        }
        clearPolyline();
    } else if (const auto* detail = dynamic_cast<const GetOrderDetailSuccess*>(state.get())) {
        initData(detail->detail.path);
    } else if (const auto* created = dynamic_cast<const CreateOrderSuccess*>(state.get())) {
        const OrderCreatedReaction react(platformChannel_);
        react(*created);
    } else if (dynamic_cast<const PickupLocationNotSupport*>(state.get()) != nullptr) {
        startDetached(showNotSupported(this));
    } else if (const auto* failed = dynamic_cast<const UIErrorState*>(state.get())) {
        ToastUtil::showErrorToast(navigator(), failed->error.get());
        clearPolyline();
        // The book button comes back once a placement has failed.
        emit orderChanged();
    }
}

// --- Drawing -------------------------------------------------------------------------------

QVariantList BookingScreen::routeRows() const {
    if (!order_ || !order_->path) {
        return {};
    }
    return RouteStopsWidget::rows(*order_->path);
}

bool BookingScreen::showAddButton() const {
    return !order_ || !order_->path || order_->path->size() < 3;
}

bool BookingScreen::showSwitchButton() const {
    return !showAddButton();
}

bool BookingScreen::hasService() const {
    return order_ && order_->service;
}

QString BookingScreen::serviceIcon() const {
    return hasService() ? text(order_->service->iconUrl) : QString();
}

QString BookingScreen::serviceName() const {
    return hasService() ? text(order_->service->name) : QString();
}

QString BookingScreen::subtitleOf(std::optional<std::int64_t> seats, std::optional<double> eta) {
    // The count picks the language's plural; a count no vehicle has is no seat count at all.
    const bool seatCount = seats && *seats >= 0 && *seats <= std::numeric_limits<int>::max();
    const auto seatPart =
        seatCount ? qtTrId("number_of_seats", static_cast<int>(*seats)) : QString();
    const auto etaPart = eta ? qtTrId("eta").arg(plainNumber(*eta)) : QString();
    if (!seatPart.isEmpty() && !etaPart.isEmpty()) {
        return seatPart + QStringLiteral(" ● ") + etaPart;
    }
    return seatPart.isEmpty() ? etaPart : seatPart;
}

QString BookingScreen::serviceSubtitle() const {
    if (!hasService()) {
        return {};
    }
    const auto& vehicle = order_->service->vehicleInfo;
    return subtitleOf(vehicle ? vehicle->numberOfSeats : std::nullopt, order_->eta);
}

bool BookingScreen::hasFee() const {
    return order_ && order_->estimatedFee;
}

QString BookingScreen::subtotalOf(const EstimatedFee& fee) {
    if (fee.subtotalPrice <= 0 || static_cast<double>(fee.subtotalPrice) == fee.totalPrice) {
        return {};
    }
    return text(NumberUtils::formatCurrency(static_cast<double>(fee.subtotalPrice), fee.currency));
}

QString BookingScreen::subtotalText() const {
    return hasFee() ? subtotalOf(*order_->estimatedFee) : QString();
}

QString BookingScreen::totalText() const {
    if (!hasFee()) {
        return qtTrId("estimage_fee_error");
    }
    const auto& fee = *order_->estimatedFee;
    return text(NumberUtils::formatCurrency(fee.totalPrice, fee.currency));
}

std::vector<SpecialRequest> BookingScreen::offeredRequests() const {
    if (!hasService()) {
        return {};
    }
    return order_->service->booleanRequests().value_or(std::vector<SpecialRequest>{});
}

bool BookingScreen::hasAppliedRequests() const {
    return order_ && order_->requests && !order_->requests->empty();
}

bool BookingScreen::showTooltip() const {
    return showSpecialRequestTooltip_ && !offeredRequests().empty() && !hasAppliedRequests();
}

std::pair<QString, QString> BookingScreen::tooltipOf(const std::vector<SpecialRequest>& offered,
                                                     const std::optional<std::string>& currency) {
    if (offered.size() != 1) {
        return {qtTrId("special_request_tooltip"), qtTrId("see_all")};
    }
    const auto& request = offered.front();
    if (!request.price || !currency) {
        return {text(request.name), qtTrId("add_now")};
    }
    return {
        qtTrId("special_request_desc")
            .arg(text(request.name), text(NumberUtils::formatCurrency(*request.price, *currency))),
        qtTrId("add_now")};
}

QString BookingScreen::tooltipText() const {
    return hasService() ? tooltipOf(offeredRequests(), order_->service->currency).first : QString();
}

QString BookingScreen::tooltipLink() const {
    return hasService() ? tooltipOf(offeredRequests(), order_->service->currency).second
                        : QString();
}

QString BookingScreen::promoLabel() const {
    if (order_ && order_->promoCode && !order_->promoCode->empty()) {
        return text(*order_->promoCode).toUpper();
    }
    return qtTrId("add_promotion").toUpper();
}

bool BookingScreen::promoInvalid() const {
    return order_ && order_->hasInvalidPromoCode();
}

bool BookingScreen::hasPayment() const {
    return order_ && order_->paymentMethod;
}

QString BookingScreen::paymentIcon() const {
    return hasPayment() ? text(order_->paymentMethod->iconUrl) : QString();
}

QString BookingScreen::paymentName() const {
    if (!hasPayment()) {
        return {};
    }
    const auto language = injector().get<AppConfig>()->language;
    return text(order_->paymentMethod->getDisplayName(language)).toUpper();
}

bool BookingScreen::showSpecialRequests() const {
    return !offeredRequests().empty();
}

bool BookingScreen::requestsApplied() const {
    return hasAppliedRequests();
}

bool BookingScreen::showBrisko() const {
    return !hasForOther();
}

bool BookingScreen::bookEnabled() const {
    return order_ && order_->isValid() && !cubit_->isPlacing();
}

bool BookingScreen::hasForOther() const {
    return order_ && order_->forOtherBooking;
}

QString BookingScreen::forOtherTextOf(const QString& name) {
    const auto shown = name.size() > kForOtherNameLength
                           ? name.left(kForOtherNameLength) + QStringLiteral("...")
                           : name;
    return qtTrId("for_other_booking_format").arg(shown);
}

QString BookingScreen::forOtherText() const {
    if (!hasForOther()) {
        return qtTrId("other_booking");
    }
    return forOtherTextOf(text(order_->forOtherBooking->name));
}

// --- Map -----------------------------------------------------------------------------------

QCoro::Task<> BookingScreen::drawMarkers(QPointer<BookingScreen> self,
                                         std::vector<RouteStopPtr> stops) {
    std::vector<MapMarker> markers;
    const char* const dropOffIds[] = {"drop_off_1", "drop_off_2"};
    for (std::size_t i = 0; i < stops.size() && i < 3; ++i) {
        if (!stops[i]) {
            continue;
        }
        const MapPosition at(stops[i]->lat, stops[i]->lng);
        if (i == 0) {
            markers.push_back(co_await MapUtil::createPickupMarker(at));
        } else {
            markers.push_back(co_await MapUtil::createDropOffMarker(dropOffIds[i - 1], at));
        }
    }
    if (!self) {
        co_return;
    }
    self->markers_ = std::move(markers);
    if (!self->controller_) {
        // The map is not there yet: it draws these when it is created.
        co_return;
    }
    self->controller_->addMarkers(self->markers_);
    co_await fitCamera(self);
}

std::pair<MapPosition, MapPosition> BookingScreen::markersBounds(
    const std::vector<MapMarker>& markers) {
    double north = -90;
    double south = 90;
    double east = -180;
    double west = 180;
    for (const auto& marker : markers) {
        north = std::max(north, marker.position.latitude());
        south = std::min(south, marker.position.latitude());
        east = std::max(east, marker.position.longitude());
        west = std::min(west, marker.position.longitude());
    }
    if (north < south) {
        std::swap(north, south);
    }
    const double height = north - south;
    return {MapPosition(std::clamp(north + height, -90.0, 90.0), east),
            MapPosition(std::clamp(south - height / 5, -90.0, 90.0), west)};
}

QCoro::Task<> BookingScreen::fitCamera(QPointer<BookingScreen> self) {
    if (!self || !self->view_ || self->markers_.empty()) {
        co_return;
    }
    const auto [northEast, southWest] = markersBounds(self->markers_);
    const QPointF ne = WebMercator::toWorld(northEast);
    const QPointF sw = WebMercator::toWorld(southWest);
    const QPointF centre = (ne + sw) / 2;
    auto* view = self->view_.data();
    // World coordinates span [0, 1]; at zoom z the world is 256 * 2^z pixels wide.
    const double spanX = std::max(std::abs(ne.x() - sw.x()), 1e-12) * WebMercator::kTileSize;
    const double spanY = std::max(std::abs(ne.y() - sw.y()), 1e-12) * WebMercator::kTileSize;
    // The largest zoom at which the frame fits the view, with a margin at the sides.
    const double fitX = std::log2(std::max(view->width() - 64, 1.0) / spanX);
    const double fitY = std::log2(std::max(view->height() - 64, 1.0) / spanY);
    CameraPosition camera;
    camera.target = WebMercator::fromWorld(centre);
    camera.zoom =
        std::clamp(std::min(fitX, fitY), MapView::kMinZoom, static_cast<double>(view->maxZoom()));
    auto moved = view->animateCamera(camera);
    co_await std::move(moved);
}

void BookingScreen::drawPolyline() {
    if (!controller_) {
        return;
    }
    if (order_ && order_->estimatedFee && !order_->estimatedFee->polylines.empty()) {
        controller_->animatePolylines(order_->estimatedFee->polylines);
    } else {
        controller_->clearPolylines();
    }
}

void BookingScreen::clearPolyline() {
    if (controller_) {
        controller_->clearPolylines();
    }
}

// --- Taps ----------------------------------------------------------------------------------

void BookingScreen::onBackTap() {
    // The back action replaces this screen with the route editor, the route preselected.
    auto stops = routeStops_;
    AnalyticsEvent::placeOrderBack().track(*platformChannel_);
    close();
    AddLocationArguments arguments{
        .routeStops = std::move(stops), .selectedIndex = 0, .needReturnResult = false};
    startDetached(navigator().pushNamed(RouteNames::kAddLocation, std::move(arguments)));
}

void BookingScreen::onForOtherTap() {
    AnalyticsEvent::placeOrderBookForOther().track(*platformChannel_);
    startDetached(openForOther(this));
}

void BookingScreen::onForOtherCloseTap() {
    if (hasForOther()) {
        startDetached(confirmRemoveForOther(this));
    }
}

void BookingScreen::onPromoTap() {
    if (!order_) {
        return;
    }
    const bool hasCode = order_->promoCode && !order_->promoCode->empty();
    // The list's request needs both: without them the list could only fail.
    if (!hasCode && (!order_->service || !order_->paymentMethod)) {
        return;
    }
    startDetached(openPromoList(this));
}

void BookingScreen::onPaymentTap() {
    startDetached(askPaymentMethod(this));
}

void BookingScreen::onSpecialRequestsTap() {
    if (showSpecialRequests() && order_) {
        startDetached(openSpecialRequests(this));
    }
}

void BookingScreen::onTooltipLinkTap() {
    const auto offered = offeredRequests();
    if (offered.size() == 1) {
        cubit_->applyRequest(offered);
        ToastUtil::showSuccessIconMsg(navigator(), qtTrId("apply_special_request_success"));
    } else if (!offered.empty()) {
        onSpecialRequestsTap();
    }
}

void BookingScreen::onBriskoTap() {
    if (order_) {
        startDetached(navigator().pushNamed(RouteNames::kInputCode, InputCodeArguments{order_}));
    }
}

void BookingScreen::onBookTap() {
    if (!bookEnabled()) {
        return;
    }
    cubit_->onBookTap();
    emit orderChanged();
    try {
        const auto& path = order_->path ? *order_->path : std::vector<RouteStopPtr>{};
        std::optional<double> distance;
        if (order_->estimatedFee) {
            distance = order_->estimatedFee->distance;
        }
        std::optional<std::string> method;
        if (order_->paymentMethod) {
            method = order_->paymentMethod->code;
        }
        AnalyticsEvent::placeOrderBook(path, distance, order_->promoCode, method)
            .track(*platformChannel_);
    } catch (const std::exception& error) {
        logger().error(std::string("Book event not sent: ") + error.what());
    }
}

void BookingScreen::onStopTap(int index) {
    if (!order_ || !order_->path || index < 0 ||
        static_cast<std::size_t>(index) >= order_->path->size()) {
        return;
    }
    startDetached(showEditAddress(this, index, *order_->path, true));
}

void BookingScreen::onAddTap() {
    if (!order_ || !order_->path) {
        return;
    }
    auto stops = *order_->path;
    AnalyticsEvent::placeOrderAddStop(stops).track(*platformChannel_);
    stops.push_back(nullptr);
    startDetached(showEditAddress(this, 2, std::move(stops), true));
}

void BookingScreen::onSwitchTap() {
    cubit_->onSwitchTap();
}

QCoro::Task<> BookingScreen::showEditAddress(QPointer<BookingScreen> self, int selectedIndex,
                                             std::vector<RouteStopPtr> stops,
                                             bool needReturnResult) {
    AddLocationArguments arguments{.routeStops = std::move(stops),
                                   .selectedIndex = selectedIndex,
                                   .needReturnResult = needReturnResult};
    auto opened = self->navigator().pushNamed(RouteNames::kAddLocation, std::move(arguments));
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    const auto* edited = std::any_cast<std::vector<RouteStopPtr>>(&result);
    if (!edited) {
        co_return;
    }
    self->routeStops_ = *edited;
    self->cubit_->updateRouteStops(std::make_shared<std::vector<RouteStopPtr>>(*edited));
    co_await drawMarkers(self, *edited);
}

QCoro::Task<> BookingScreen::openForOther(QPointer<BookingScreen> self) {
    std::any argument;
    if (self->order_ && self->order_->forOtherBooking) {
        argument = *self->order_->forOtherBooking;
    }
    auto opened = self->navigator().pushNamed(RouteNames::kForOtherBooking, std::move(argument));
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (const auto* info = std::any_cast<ForOtherBookingInfo>(&result)) {
        self->cubit_->updateForOtherBookingInfo(std::make_shared<ForOtherBookingInfo>(*info));
    }
}

QCoro::Task<> BookingScreen::confirmRemoveForOther(QPointer<BookingScreen> self) {
    const auto person = *self->order_->forOtherBooking;
    const auto name = std::optional<std::string>(person.name);
    const auto phone = std::optional<std::string>(person.phone);
    auto platform = self->platformChannel_;
    auto cubit = self->cubit_;
    PrimaryDialogOptions options{.negativeTitle = qtTrId("keep_for_other_booking"),
                                 .onNegativeTap =
                                     [platform, name, phone] {
                                         AnalyticsEvent::placeOrderBookForOtherCancel(
                                             name, phone, AnalyticsEvent::BookForCancel::Back)
                                             .track(*platform);
                                     },
                                 .title = qtTrId("cancel_for_other_booking_title")};
    auto shown = DialogUtils::showPrimaryDialog(
        qtTrId("cancel_for_other_booking_content"), self->navigator(),
        [platform, cubit, name, phone] {
            AnalyticsEvent::placeOrderBookForOtherCancel(name, phone,
                                                         AnalyticsEvent::BookForCancel::Confirm)
                .track(*platform);
            cubit->removeForOtherBookingInfo();
        },
        qtTrId("confirm_cancel"), std::move(options));
    co_await std::move(shown);
}

QCoro::Task<> BookingScreen::openPromoList(QPointer<BookingScreen> self) {
    AnalyticsEvent::placeOrderPromo().track(*self->platformChannel_);
    if (self->order_->promoCode && !self->order_->promoCode->empty()) {
        // The code's detail; using it here means taking it off the order.
        auto shown =
            self->navigator().pushNamed(RouteNames::kPromoCodeDetail, *self->order_->promoCode);
        const std::any answer = co_await std::move(shown);
        if (!self || !self->mounted()) {
            co_return;
        }
        if (const auto* said = std::any_cast<std::string>(&answer);
            said && *said == PromoCodeDetailArguments::kUsed) {
            self->cubit_->removePromoCode();
        }
        co_return;
    }
    auto copy = std::make_shared<OrderInfo>(self->order_->clone());
    auto opened = self->navigator().pushNamed(RouteNames::kPromoCodeList, copy);
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (const auto* chosen = std::any_cast<std::shared_ptr<OrderInfo>>(&result);
        chosen && *chosen) {
        self->cubit_->updateOrderInfo(*chosen);
    }
}

QCoro::Task<> BookingScreen::askPaymentMethod(QPointer<BookingScreen> self) {
    const auto order = self->order_;
    std::string serviceId;
    std::optional<std::string> methodId;
    std::string balance;
    std::optional<bool> childAccount;
    if (order && order->service) {
        serviceId = order->service->id;
    }
    if (order && order->paymentMethod) {
        methodId = order->paymentMethod->methodId;
    }
    if (order && order->estimatedFee) {
        const auto& fee = *order->estimatedFee;
        childAccount = fee.isChildAccount;
        if (fee.totalBalance && !fee.currency.empty()) {
            if (auto formatted = NumberUtils::tryFormatCurrency(*fee.totalBalance, fee.currency)) {
                balance = std::move(*formatted);
            } else {
                logger().error("Format currency error");
            }
        }
    }
    auto platform = self->platformChannel_;
    auto asked = platform->getOrderPaymentMethod(childAccount, methodId, serviceId, balance);
    const auto code = co_await std::move(asked);
    AnalyticsEvent::placeOrderPaymentPicked().track(*platform);
    if (!self || !self->mounted() || !code) {
        co_return;
    }
    self->cubit_->setSelectedMethod(*code);
}

QCoro::Task<> BookingScreen::openSpecialRequests(QPointer<BookingScreen> self) {
    const auto& service = *self->order_->service;
    std::vector<SpecialRequest> applied;
    if (self->order_->requests) {
        applied = *self->order_->requests;
    }
    auto shown = SpecialRequestsWidget::show(self->navigator(), self->platformChannel_,
                                             service.currency.value_or(""), self->offeredRequests(),
                                             std::move(applied));
    const auto chosen = co_await std::move(shown);
    if (!self || !self->mounted() || !chosen) {
        co_return;
    }
    self->cubit_->applyRequest(*chosen);
    if (!chosen->empty()) {
        ToastUtil::showSuccessIconMsg(self->navigator(), qtTrId("apply_special_request_success"));
    }
}

QCoro::Task<> BookingScreen::showNotSupported(QPointer<BookingScreen> self) {
    if (self->dialogShowing_) {
        co_return;
    }
    self->dialogShowing_ = true;
    auto shown = DialogUtils::showServiceNotSupportDialog(self->navigator(), [] {});
    co_await std::move(shown);
    if (!self || !self->mounted()) {
        co_return;
    }
    self->dialogShowing_ = false;
    self->onBackTap();
}

}  // namespace tindaro
