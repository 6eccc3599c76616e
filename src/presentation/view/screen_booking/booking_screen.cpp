/*
 * Drives the booking page. It listens to the booking holder and turns each BookingState into a
 * BookingPanel, and each member of that panel that changed is signalled to QML on its own. It also
 * keeps the map's pins and route line in step with the stops and the fee polylines. initState must
 * run first: it fetches the holder from the scope, subscribes to it and starts the order from the
 * route arguments. Taps either call the holder directly or open another route or a host flow,
 * whose answer goes back to the holder. Map drawing does nothing until the map widget supplies its
 * controller; the pins and line are then drawn again.
 */
#include "presentation/view/screen_booking/booking_screen.h"

#include "core/async/start_detached.h"
#include "core/logger.h"
#include "platform_channel/analytics_event.h"
#include "presentation/blocs/booking/order_created_reaction.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/route_names.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/qt_text.h"
#include "presentation/widget/special_requests_widget.h"
#include "presentation/widget/toast_utils.h"

namespace tindaro {

namespace {

/// The pins of a route: the pickup's, then one per drop-off (two at most).
QCoro::Task<std::vector<MapMarker>> markersOf(std::vector<RouteStop> stops) {
    std::vector<MapMarker> markers;
    const char* const dropOffIds[] = {"drop_off_1", "drop_off_2"};
    // Only the first three stops get a pin. Drop-off i uses dropOffIds[i - 1], so stops 1 and 2
    // become drop_off_1 and drop_off_2, and any stop past index 2 is ignored, which keeps the
    // array index in range.
    for (std::size_t i = 0; i < stops.size() && i < 3; ++i) {
        const MapPosition at(stops[i].lat, stops[i].lng);
        if (i == 0) {
            // Each marker is awaited in turn, so the vector keeps the stop order with the pickup
            // first.
            markers.push_back(co_await MapUtil::createPickupMarker(at));
        } else {
            markers.push_back(co_await MapUtil::createDropOffMarker(dropOffIds[i - 1], at));
        }
    }
    co_return markers;
}

// Wraps every stop in a filled slot, the form the route editor takes. An empty slot (std::nullopt)
// is one still to be chosen, as onAddTap appends.
std::vector<std::optional<RouteStop>> slotsOf(const std::vector<RouteStop>& stops) {
    return {stops.begin(), stops.end()};
}

}  // namespace

BookingScreen::BookingScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                             MapTileSource tiles, Language language)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      language_(language),
      params_(route.settings().argumentOr<BookingParams>()),
      payment_(platformChannel_),
      promo_(platformChannel_) {
    MapWidget::Options options;
    options.tiles = std::move(tiles);
    options.delayMapMillis = kDelayMapMillis;
    options.navigator = &navigator;
    // The map is created after a delay, and until then controller_ is null, so drawMarkers and
    // drawPolyline draw nothing. Both are replayed here with the current stops and draft.
    options.onMapCreated = [this](MapView* view, MapWidgetController* controller) {
        view_ = view;
        controller_ = controller;
        drawMarkers(routeStops_);
        drawPolyline();
    };
    mapWidget_ = std::make_unique<MapWidget>(std::move(options));
}

BookingScreen::~BookingScreen() = default;

void BookingScreen::initState() {
    // With invalid arguments the screen closes before fetching the holder, so cubit_ stays null.
    if (!params_.isValid()) {
        close();
        return;
    }
    cubit_ = scope().get<BookingCubit>();
    cubit_->listen(this, [this](const BookingCubit::State& state) { onState(state); });
    cubit_->getOnGoingOrders();
    // Sources are tried in this order: an existing order id, explicit stops, a pending order's
    // path, and otherwise an empty route. With an id, the stops arrive later through
    // GetOrderDetailSuccess.
    if (params_.orderId) {
        cubit_->getOrderDetail(*params_.orderId);
    } else if (params_.routeStops) {
        initData(*params_.routeStops);
    } else if (params_.pendingOrder) {
        initData(params_.pendingOrder->path);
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

void BookingScreen::initData(std::vector<RouteStop> stops) {
    routeStops_ = std::move(stops);
    drawMarkers(routeStops_);
    cubit_->init(routeStops_, params_.pendingOrder);
}

// --- States --------------------------------------------------------------------------------

void BookingScreen::onState(const BookingCubit::State& state) {
    // The draft is drawn whatever lies above; what speaks to the rider (toasts, dialogs, the
    // host) is only for the page the rider is on, so that a placement from the driver-code
    // screen is not answered twice.
    const bool onTop = isOnTop();
    std::visit(Overloaded{
                   [](const UIInitialState&) {},
                   [this](const UILoadingState&) { refreshPanel(); },
                   [this, onTop](const BookingState& booking) {
                       show(booking);
                       if (onTop && booking.orderInfo.hasInvalidPromoCode()) {
                           ToastUtil::showErrorMsg(navigator(), qtTrId("invalid_promo_code"));
                       }
                   },
                   [this, onTop](const HasOnGoingOrderState&) {
                       if (onTop) {
                           startDetached(DialogUtils::showOnGoingOrderDialog(
                               navigator(), [platformChannel = platformChannel_] {
                                   platformChannel->closeModule();
                               }));
                       }
                   },
                   [this, onTop](const EstimatedFeeError& feeError) {
                       const auto& error = feeError.error;
                       // The description is preferred and the title is used only without one. An
                       // absent or empty text shows no toast.
                       const auto& message = error.description ? error.description : error.title;
                       if (onTop && message && !message->empty()) {
                           ToastUtil::showErrorMsg(navigator(), qtText(*message));
                       }
                       // The line of the failed estimate is removed even when the page is not on
                       // top.
                       clearPolyline();
                   },
                   [this](const GetOrderDetailSuccess& detail) { initData(detail.detail.path); },
                   [this, onTop](const CreateOrderSuccess& created) {
                       if (onTop) {
                           const OrderCreatedReaction react(platformChannel_);
                           react(created);
                       }
                   },
                   [this, onTop](const PickupLocationNotSupport&) {
                       if (onTop) {
                           // The page goes back to the route editor only when the guard's notice
                           // was actually shown.
                           whenDone(notSupported_.show(navigator()), [this](bool shown) {
                               if (shown) {
                                   onBackTap();
                               }
                           });
                       }
                   },
                   [this, onTop](const UIErrorState& failed) {
                       if (onTop) {
                           ToastUtil::showErrorToast(navigator(), failed.error.get());
                       }
                       clearPolyline();
                       // The book button comes back once a placement has failed.
                       refreshPanel();
                   },
                   [](const GetDriverInfoBookNowSuccess&) {},
                   [](const GetDriverInfoBookNowError&) {},
               },
               state);
}

void BookingScreen::show(const BookingState& booking) {
    // first is true only for the first BookingState. It places the map's starting point on the
    // pickup and raises ready, which reads order_ itself.
    const bool first = !order_;
    order_ = booking.orderInfo;
    tooltipAllowed_ = booking.showSpecialRequestTooltip;
    if (first && !order_->path.empty()) {
        mapWidget_->setInitialPosition(
            MapPosition(order_->path.front().lat, order_->path.front().lng));
    }
    refreshPanel();
    if (first) {
        // Emitted after refreshPanel so that QML sees a filled panel the moment ready turns true.
        emit readyChanged();
    }
    drawPolyline();
}

void BookingScreen::refreshPanel() {
    if (order_) {
        // No panel is built before the first draft. The placing mark is read from the holder each
        // time, so the same draft can yield a different bookEnabled.
        setPanel(BookingPanel::of(*order_, tooltipAllowed_, cubit_->isPlacing(), language_));
    }
}

void BookingScreen::setPanel(BookingPanel panel) {
    // The old panel is swapped out first, so handlers of the signals below already read the new
    // values through the getters.
    const BookingPanel old = std::exchange(panel_, std::move(panel));
    // For one member pointer, emits its notify signal only if the value differs. For example, a
    // new fee that changes totalText and subtotalText but nothing else emits just those two
    // signals.
    const auto changed = [&old, this](auto member, void (BookingScreen::*signal)()) {
        if (!(old.*member == panel_.*member)) {
            emit(this->*signal)();
        }
    };
    changed(&BookingPanel::routeRows, &BookingScreen::routeRowsChanged);
    changed(&BookingPanel::showAddButton, &BookingScreen::showAddButtonChanged);
    changed(&BookingPanel::showSwitchButton, &BookingScreen::showSwitchButtonChanged);
    changed(&BookingPanel::hasService, &BookingScreen::hasServiceChanged);
    changed(&BookingPanel::serviceIcon, &BookingScreen::serviceIconChanged);
    changed(&BookingPanel::serviceName, &BookingScreen::serviceNameChanged);
    changed(&BookingPanel::serviceSubtitle, &BookingScreen::serviceSubtitleChanged);
    changed(&BookingPanel::subtotalText, &BookingScreen::subtotalTextChanged);
    changed(&BookingPanel::totalText, &BookingScreen::totalTextChanged);
    changed(&BookingPanel::hasFee, &BookingScreen::hasFeeChanged);
    changed(&BookingPanel::showTooltip, &BookingScreen::showTooltipChanged);
    changed(&BookingPanel::tooltipText, &BookingScreen::tooltipTextChanged);
    changed(&BookingPanel::tooltipLink, &BookingScreen::tooltipLinkChanged);
    changed(&BookingPanel::promoLabel, &BookingScreen::promoLabelChanged);
    changed(&BookingPanel::promoInvalid, &BookingScreen::promoInvalidChanged);
    changed(&BookingPanel::hasPayment, &BookingScreen::hasPaymentChanged);
    changed(&BookingPanel::paymentIcon, &BookingScreen::paymentIconChanged);
    changed(&BookingPanel::paymentName, &BookingScreen::paymentNameChanged);
    changed(&BookingPanel::showSpecialRequests, &BookingScreen::showSpecialRequestsChanged);
    changed(&BookingPanel::requestsApplied, &BookingScreen::requestsAppliedChanged);
    changed(&BookingPanel::showBrisko, &BookingScreen::showBriskoChanged);
    changed(&BookingPanel::bookEnabled, &BookingScreen::bookEnabledChanged);
    changed(&BookingPanel::hasForOther, &BookingScreen::hasForOtherChanged);
    changed(&BookingPanel::forOtherText, &BookingScreen::forOtherTextChanged);
}

// --- Map -----------------------------------------------------------------------------------

void BookingScreen::drawMarkers(const std::vector<RouteStop>& stops) {
    // markers_ is updated even when the map is missing; the map's creation callback draws the
    // stops again later.
    whenDone(markersOf(stops), [this](std::vector<MapMarker> markers) {
        markers_ = std::move(markers);
        if (!controller_) {
            // The map is not there yet: it draws these when it is created.
            return;
        }
        controller_->addMarkers(markers_);
        // The camera is then fitted so that every pin is in view.
        startDetached(mapWidget_->fitCamera(markers_));
    });
}

void BookingScreen::drawPolyline() {
    if (!controller_) {
        return;
    }
    // A fee with polylines animates them. No draft, no fee or an empty list clears the line, so a
    // line from an earlier estimate does not stay.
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
    auto stops = slotsOf(routeStops_);
    AnalyticsEvent::placeOrderBack().track(*platformChannel_);
    close();
    // The editor gets its own copy of the slots, made before close(). It opens on the pickup slot
    // (index 0) and returns nothing, since this screen is closed.
    AddLocationArguments arguments{
        .routeStops = std::move(stops), .selectedIndex = 0, .needReturnResult = false};
    startDetached(navigator().pushNamed(RouteNames::kAddLocation, std::move(arguments)));
}

void BookingScreen::onForOtherTap() {
    AnalyticsEvent::placeOrderBookForOther().track(*platformChannel_);
    // An empty std::any opens the form blank; an existing person is passed so it can be edited.
    std::any argument;
    if (order_ && order_->forOtherBooking) {
        argument = *order_->forOtherBooking;
    }
    whenDone(navigator().pushNamed(RouteNames::kForOtherBooking, std::move(argument)),
             [this](const std::any& result) {
                 // Any other result, including an empty one from going back, leaves the person as
                 // it is.
                 if (const auto* info = std::any_cast<ForOtherBookingInfo>(&result)) {
                     cubit_->updateForOtherBookingInfo(*info);
                 }
             });
}

void BookingScreen::onForOtherCloseTap() {
    if (order_ && order_->forOtherBooking) {
        confirmRemoveForOther();
    }
}

void BookingScreen::confirmRemoveForOther() {
    // Precondition: order_ holds a person, as checked by onForOtherCloseTap.
    const auto& person = *order_->forOtherBooking;
    const auto name = std::optional<std::string>(person.name);
    const auto phone = std::optional<std::string>(person.phone);
    // The dialog's callbacks capture copies, the channel pointer and a weak reference instead of
    // this. Removal happens only while the holder still exists.
    auto platform = platformChannel_;
    std::weak_ptr<BookingCubit> cubit = cubit_;
    PrimaryDialogOptions options{.negativeTitle = qtTrId("keep_for_other_booking"),
                                 .onNegativeTap =
                                     [platform, name, phone] {
                                         AnalyticsEvent::placeOrderBookForOtherCancel(
                                             name, phone, AnalyticsEvent::BookForCancel::Back)
                                             .track(*platform);
                                     },
                                 .title = qtTrId("cancel_for_other_booking_title")};
    startDetached(DialogUtils::showPrimaryDialog(
        qtTrId("cancel_for_other_booking_content"), navigator(),
        [platform, cubit, name, phone] {
            // Keeping the person sends the cancel event with Back, and confirming sends it with
            // Confirm before the removal.
            AnalyticsEvent::placeOrderBookForOtherCancel(name, phone,
                                                         AnalyticsEvent::BookForCancel::Confirm)
                .track(*platform);
            if (const auto holder = cubit.lock()) {
                holder->removeForOtherBookingInfo();
            }
        },
        qtTrId("confirm_cancel"), std::move(options)));
}

void BookingScreen::onPromoTap() {
    if (!order_ || !PromoFlow::canOpen(*order_)) {
        // The list's request needs a service and a payment method: without them it could
        // only fail.
        return;
    }
    whenDone(promo_.open(navigator(), *order_), [this](PromoFlow::Outcome outcome) {
        // Removing the code takes precedence over a chosen one; an outcome with neither changes
        // nothing.
        if (outcome.removeCode) {
            cubit_->removePromoCode();
        } else if (outcome.chosen) {
            cubit_->updateOrderInfo(std::move(*outcome.chosen));
        }
    });
}

void BookingScreen::onPaymentTap() {
    if (!order_) {
        return;
    }
    // The host's answer is applied only when a method was chosen.
    whenDone(payment_.ask(*order_), [this](std::optional<std::string> code) {
        if (code) {
            cubit_->setSelectedMethod(std::move(*code));
        }
    });
}

void BookingScreen::onSpecialRequestsTap() {
    if (!order_ || !panel_.showSpecialRequests) {
        return;
    }
    const auto& service = *order_->service;
    // The currency defaults to an empty string, and the current requests to an empty list, when
    // the order has none.
    auto shown =
        SpecialRequestsWidget::show(navigator(), platformChannel_, service.currency.value_or(""),
                                    BookingPanel::offeredRequests(*order_),
                                    order_->requests.value_or(std::vector<SpecialRequest>{}));
    whenDone(std::move(shown), [this](std::optional<std::vector<SpecialRequest>> chosen) {
        if (!chosen) {
            return;
        }
        // Read before the list is moved into the holder. An empty choice is still applied but
        // shows no success toast.
        const bool any = !chosen->empty();
        cubit_->applyRequest(std::move(*chosen));
        if (any) {
            ToastUtil::showSuccessIconMsg(navigator(), qtTrId("apply_special_request_success"));
        }
    });
}

void BookingScreen::onTooltipLinkTap() {
    if (!order_) {
        return;
    }
    const auto offered = BookingPanel::offeredRequests(*order_);
    // Mirrors the tooltip. With one offered request the link applies it at once, with several it
    // opens the full list, and with none it does nothing.
    if (offered.size() == 1) {
        cubit_->applyRequest(offered);
        ToastUtil::showSuccessIconMsg(navigator(), qtTrId("apply_special_request_success"));
    } else if (!offered.empty()) {
        onSpecialRequestsTap();
    }
}

void BookingScreen::onBriskoTap() {
    if (order_) {
        // The code screen works on this booking's own holder.
        startDetached(openInFlow(RouteNames::kInputCode));
    }
}

void BookingScreen::onBookTap() {
    if (!panel_.bookEnabled || !order_) {
        return;
    }
    // The holder starts the placement, then the panel is rebuilt. Its placing mark turns the book
    // button off at once, so the check above stops a second tap.
    cubit_->onBookTap();
    refreshPanel();
    // The analytics event is best effort: a throw while building or sending it is logged and does
    // not undo the placement already started.
    try {
        std::optional<double> distance;
        if (order_->estimatedFee) {
            distance = order_->estimatedFee->distance;
        }
        std::optional<std::string> method;
        if (order_->paymentMethod) {
            method = order_->paymentMethod->code;
        }
        AnalyticsEvent::placeOrderBook(order_->path, distance, order_->promoCode, method)
            .track(*platformChannel_);
    } catch (const std::exception& error) {
        logger().error(std::string("Book event not sent: ") + error.what());
    }
}

void BookingScreen::onStopTap(int index) {
    // Out-of-range indexes, such as -1 or a row past the path's end, are ignored.
    if (!order_ || index < 0 || static_cast<std::size_t>(index) >= order_->path.size()) {
        return;
    }
    editRoute(index, slotsOf(order_->path));
}

void BookingScreen::onAddTap() {
    if (!order_) {
        return;
    }
    AnalyticsEvent::placeOrderAddStop(order_->path).track(*platformChannel_);
    auto stops = slotsOf(order_->path);
    // An empty slot is appended for the new stop and slot 2 is selected. On a two-stop route,
    // [pickup, drop-off, empty], that is the new slot.
    stops.emplace_back();
    editRoute(2, std::move(stops));
}

void BookingScreen::onSwitchTap() {
    cubit_->onSwitchTap();
}

void BookingScreen::editRoute(int selectedIndex, std::vector<std::optional<RouteStop>> stops) {
    AddLocationArguments arguments{
        .routeStops = std::move(stops), .selectedIndex = selectedIndex, .needReturnResult = true};
    whenDone(navigator().pushNamed(RouteNames::kAddLocation, std::move(arguments)),
             [this](const std::any& result) {
                 // Only a vector of stops counts as an edit. Going back with no result leaves the
                 // route, the draft and the pins unchanged.
                 const auto* edited = std::any_cast<std::vector<RouteStop>>(&result);
                 if (!edited) {
                     return;
                 }
                 // The screen's stops, the holder's route and the pins are updated together, so
                 // the back action edits the same route.
                 routeStops_ = *edited;
                 cubit_->updateRouteStops(*edited);
                 drawMarkers(*edited);
             });
}

}  // namespace tindaro
