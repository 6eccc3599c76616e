#include "booking_driver.h"

#include "core/event_bus.h"
#include "core/events/pending_order_created_event.h"
#include "data/datasources/local/app_database.h"
#include "data/datasources/local/daos/order_dao.h"
#include "injector/service_registry.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/blocs/booking/order_created_reaction.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/blocs/home/home_state.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"
#include "presentation/blocs/promo_code/promo_code_cubit.h"
#include "state_printer.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <coroutine>
#include <functional>
#include <iostream>

namespace tindaro::app {

namespace {

using namespace std::chrono_literals;

/// How long a step may take before the booking gives up on it.
constexpr auto kStepLimit = 30s;
/// The placement, the look at the running orders after a lost answer, and the draft's
/// deletion, each bounded on its own.
constexpr std::chrono::milliseconds kPlacementLimit = 2 * kStepLimit + 10s;
/// A holder that published nothing for this long has finished what it was asked.
constexpr auto kQuiet = 400ms;

/// Prints and keeps what one state holder publishes.
template <typename CubitT>
class Watcher {
public:
    Watcher(std::string name, std::shared_ptr<CubitT> cubit)
        : name_(std::move(name)), cubit_(std::move(cubit)) {
        cubit_->listen(cubit_.get(), [this](const typename CubitT::State& state) {
            std::cout << "[" << name_ << "] " << describeState(state) << std::endl;
            states_.push_back(state);
            lastChange_ = std::chrono::steady_clock::now();
            wake(true);
        });
        // Failures publish nothing: an ended operation is the holder's last word then.
        QObject::connect(cubit_.get(), &CubitBase::operationEnded, cubit_.get(),
                         [this] { wake(false); });
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { wake(false); });
    }
    ~Watcher() { cubit_->close(); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    std::size_t count() const { return states_.size(); }

    /// The first state from position `from` on that is a `T` passing `accept`.
    template <typename T>
    std::optional<T> find(std::size_t from,
                          const std::function<bool(const T&)>& accept = {}) const {
        for (auto i = from; i < states_.size(); ++i) {
            if (const auto* typed = std::get_if<T>(&states_[i])) {
                if (!accept || accept(*typed)) {
                    return *typed;
                }
            }
        }
        return std::nullopt;
    }

    /// Awaits the holder's next state, at most `limit`; gives false when none came.
    auto nextState(std::chrono::milliseconds limit) { return NextState{this, limit}; }

    /// How long the holder has been quiet.
    std::chrono::steady_clock::duration quietSince() const {
        return std::chrono::steady_clock::now() - lastChange_;
    }

private:
    // Holds only a pointer and a duration, so it is safe as a temporary in a co_await
    // expression (g++ 12 destroys such temporaries twice).
    struct NextState {
        Watcher* watcher;
        std::chrono::milliseconds limit;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) const {
            watcher->waiting_ = waiting;
            watcher->timer_.start(limit);
        }
        bool await_resume() const noexcept { return watcher->stateArrived_; }
    };

    /// Resumes the waiting step on a later turn of the event loop, never inside the
    /// holder's own publishing.
    void wake(bool stateArrived) {
        if (!waiting_) {
            return;
        }
        timer_.stop();
        stateArrived_ = stateArrived;
        QTimer::singleShot(0, cubit_.get(),
                           [waiting = std::exchange(waiting_, {})] { waiting.resume(); });
    }

    std::string name_;
    std::shared_ptr<CubitT> cubit_;
    QTimer timer_;
    std::coroutine_handle<> waiting_;
    bool stateArrived_ = false;
    std::vector<typename CubitT::State> states_;
    std::chrono::steady_clock::time_point lastChange_ = std::chrono::steady_clock::now();
};

std::chrono::milliseconds timeLeft(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
}

/// Counts the drafts the booking holder has stored, as the event bus announces them.
class StoredDrafts {
public:
    explicit StoredDrafts(std::shared_ptr<EventBus> bus)
        : bus_(std::move(bus)),
          subscription_(bus_->on<PendingOrderCreatedEvent>(
              [this](const PendingOrderCreatedEvent&) { ++count_; })) {}
    ~StoredDrafts() { bus_->cancel(subscription_); }
    StoredDrafts(const StoredDrafts&) = delete;
    StoredDrafts& operator=(const StoredDrafts&) = delete;

    int count() const { return count_; }

private:
    std::shared_ptr<EventBus> bus_;
    EventBus::SubscriptionId subscription_;
    int count_ = 0;
};

/// Waits, on the holder's own state changes, until `done` holds or the step limit passes.
/// A template rather than a std::function: callers pass lambdas that capture by reference
/// only, which stay trivially destructible inside co_await expressions.
template <typename CubitT, typename Done>
QCoro::Task<bool> waitFor(Watcher<CubitT>& watcher, Done done,
                          std::chrono::milliseconds limit = kStepLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        const auto left = timeLeft(deadline);
        if (left <= 0ms) {
            co_return false;
        }
        co_await watcher.nextState(left);
    }
    co_return true;
}

/// Waits until `watcher` has published `atLeast` states and then been quiet for a while.
template <typename CubitT>
QCoro::Task<bool> settle(Watcher<CubitT>& watcher, std::size_t atLeast = 0) {
    if (!co_await waitFor(watcher, [&] { return watcher.count() >= atLeast; })) {
        co_return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStepLimit;
    while (watcher.quietSince() < kQuiet) {
        if (timeLeft(deadline) <= 0ms) {
            co_return false;
        }
        const auto quietLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(kQuiet - watcher.quietSince());
        co_await watcher.nextState(std::max(quietLeft, 1ms));
    }
    co_return true;
}

/// `text` cut to about `limit` bytes on a character boundary, saying how long it was: a
/// 100 kB search text or the URL that carried it must not flood the report.
std::string shortened(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    auto end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end) + "… (" + std::to_string(text.size()) + " bytes)";
}

int giveUp(const std::string& reason) {
    std::cout << "Booking stopped: " << reason << std::endl;
    return BookingDriver::kNotBooked;
}

/// Neither created nor refused: the rider must not simply be told to try again.
int outcomeUnknown(const std::string& reason) {
    std::cout << "Outcome unknown: " << reason
              << ". The order may exist: look at the user's rides before booking again."
              << std::endl;
    return BookingDriver::kOutcomeUnknown;
}

}  // namespace

BookingDriver::BookingDriver(std::shared_ptr<host::StandInHost> host, ServiceRegistry& services)
    : host_(std::move(host)), services_(services) {}

QCoro::Task<int> BookingDriver::run(BookingRequest request) {
    auto& registry = services_;

    // The home screen: its five loads, and no ride already running.
    auto homeHolder = registry.get<HomeCubit>();
    Watcher homeScreen("home", homeHolder);
    homeHolder->getOnGoingOrders();
    homeHolder->getSavePlaces();
    homeHolder->getSearchHistory();
    homeHolder->getCurrentLocation();
    homeHolder->getPendingOrder();
    co_await settle(homeScreen);
    if (homeScreen.find<HasOnGoingOrderState>(0)) {
        co_return giveUp("the user already has a ride in progress");
    }

    // The route, from address search as the add-location screen makes it.
    auto addLocationHolder = registry.get<AddLocationCubit>();
    Watcher addLocation("add-location", addLocationHolder);
    addLocationHolder->getCurrentLocation();
    co_await waitFor(addLocation, [&] {
        return addLocation.find<UIDataLoadedState<std::optional<RouteStop>>>(0).has_value();
    });
    const auto here = addLocationHolder->currentLocation();

    // Why the last search gave no place, when it failed rather than found nothing.
    std::string searchFailure;
    const auto resolve = [&](std::string text) -> QCoro::Task<std::optional<RouteStop>> {
        searchFailure.clear();
        QueryAutoCompleteParam query;
        query.text = text;
        query.lat = here ? here->lat : 0;
        query.lng = here ? here->lng : 0;
        const auto start = addLocation.count();
        addLocationHolder->queryAutoComplete(query);
        const auto answered = [&] {
            return addLocation.find<UIDataLoadedState<AutoComplete>>(start);
        };
        if (!co_await waitFor(addLocation, [&] {
                return answered().has_value() || addLocationHolder->queryFailure() != nullptr;
            })) {
            searchFailure = "no answer within " + std::to_string(kStepLimit.count()) + " s";
            co_return std::nullopt;
        }
        if (const auto& failure = addLocationHolder->queryFailure()) {
            searchFailure = failure->what();
            co_return std::nullopt;
        }
        const auto answer = answered();
        if (answer->data.features.empty()) {
            co_return std::nullopt;
        }
        const auto& suggestion = answer->data.features.front();
        if (suggestion.geometry && suggestion.geometry->coordinates.size() >= 2) {
            co_return suggestion.mapToRouteStop();
        }
        const auto detailStart = addLocation.count();
        addLocationHolder->getPlaceDetail(suggestion);
        const auto detail = [&] {
            return addLocation.find<UIDataLoadedState<PlaceDetail>>(detailStart);
        };
        // Nothing else runs on the holder now: when it has no operation left and no
        // detail came, the look-up failed.
        co_await waitFor(addLocation, [&] {
            return detail().has_value() || addLocationHolder->runningOperations() == 0;
        });
        if (!detail()) {
            searchFailure =
                "the position of \"" + suggestion.properties.name + "\" could not be read";
            co_return std::nullopt;
        }
        co_return detail()->data.mapToRouteStop();
    };
    const auto notFound = [&](const std::string& text) {
        const auto shown = shortened(text, 80);
        return searchFailure.empty() ? giveUp("no place found for \"" + shown + "\"")
                                     : giveUp("the search for \"" + shown +
                                              "\" failed: " + shortened(searchFailure, 300));
    };

    std::optional<RouteStop> pickup = here;
    if (request.from) {
        const std::string from = *request.from;
        pickup = co_await resolve(from);
        if (!pickup) {
            co_return notFound(*request.from);
        }
    }
    if (!pickup) {
        co_return giveUp("no pickup: the host has no position; give one with --from");
    }
    const auto dropOff = co_await resolve(request.to);
    if (!dropOff) {
        co_return notFound(request.to);
    }

    const auto checkStart = addLocation.count();
    addLocationHolder->checkLocationNotSupport(*pickup);
    co_await waitFor(addLocation, [&] {
        return addLocation.find<PickupLocationIsSupport>(checkStart).has_value() ||
               addLocation.find<PickupLocationNotSupport>(checkStart).has_value();
    });
    if (!addLocation.find<PickupLocationIsSupport>(checkStart)) {
        co_return giveUp("no ride service is offered at the pickup");
    }
    addLocationHolder->saveRouteStop(*pickup);
    addLocationHolder->saveRouteStop(*dropOff);
    co_await settle(addLocation);

    // The booking screen.
    const StoredDrafts storedDrafts(registry.get<EventBus>());
    auto bookingHolder = registry.get<BookingCubit>();
    Watcher booking("booking", bookingHolder);
    // Priced is enough to book: the arrival time is shown when it comes, and an outage of
    // the arrival-time service does not stop a booking.
    const auto isReady = [&] {
        const auto& order = bookingHolder->orderInfo();
        return order && order->isValid();
    };
    const auto stopped = [&](std::size_t from) {
        return booking.find<PickupLocationNotSupport>(from).has_value() ||
               booking.find<EstimatedFeeError>(from).has_value() ||
               booking.find<UIErrorState>(from).has_value();
    };
    std::vector<RouteStop> route{*pickup, *dropOff};
    bookingHolder->getOnGoingOrders();
    bookingHolder->init(std::move(route));
    co_await waitFor(booking, [&] { return isReady() || stopped(0); });
    co_await settle(booking);
    if (booking.find<HasOnGoingOrderState>(0)) {
        co_return giveUp("the user already has a ride in progress");
    }
    if (!isReady()) {
        co_return giveUp("the order could not be priced");
    }
    if (!bookingHolder->orderInfo()->eta) {
        std::cout << "No arrival time: the arrival-time service gave none; booking without it."
                  << std::endl;
    }

    if (request.paymentCode) {
        const auto start = booking.count();
        bookingHolder->setSelectedMethod(*request.paymentCode);
        co_await settle(booking, start + 1);
    }
    if (!request.specialRequests.empty()) {
        std::vector<SpecialRequest> chosen;
        for (const auto& offered : bookingHolder->orderInfo()->service->booleanRequests().value_or(
                 std::vector<SpecialRequest>{})) {
            for (const auto& wanted : request.specialRequests) {
                if (offered.name == wanted || offered.id == wanted) {
                    chosen.push_back(offered);
                }
            }
        }
        if (chosen.size() != request.specialRequests.size()) {
            std::cout << "Some special requests are not offered by "
                      << bookingHolder->orderInfo()->service->name << "; applying the others"
                      << std::endl;
        }
        const auto start = booking.count();
        bookingHolder->applyRequest(std::move(chosen));
        co_await settle(booking, start + 1);
    }
    if (request.promoCode) {
        auto promoHolder = registry.get<PromoCodeCubit>();
        Watcher promo("promo-code", promoHolder);
        // The promo list works on a copy; the booking takes the copy back when it applies.
        promoHolder->applyPromoCode(bookingHolder->orderInfo()->clone(), *request.promoCode);
        co_await waitFor(promo, [&] {
            return promo.find<ApplyPromoCodeSuccess>(0).has_value() ||
                   promo.find<ApplyPromoCodeFailed>(0).has_value() ||
                   promo.find<UIErrorState>(0).has_value();
        });
        if (const auto applied = promo.find<ApplyPromoCodeSuccess>(0)) {
            bookingHolder->updateOrderInfo(applied->orderInfo);
            co_await settle(booking);
        } else {
            std::cout << "Promo code " << *request.promoCode << " not applied" << std::endl;
        }
    }
    if (!bookingHolder->orderInfo()->isValid()) {
        co_return giveUp("the order is not ready to book");
    }
    if (request.leaveUnplaced) {
        // Only a draft that is really on the device may be promised to the next start.
        if (!registry.get<AppDatabase>()->orderDao()->keepsDraftsOnDevice()) {
            co_return giveUp(
                "the order was priced but not stored: the device store could not use its file "
                "and keeps nothing beyond this run (see the log above)");
        }
        if (storedDrafts.count() == 0) {
            co_return giveUp(
                "the order was priced but could not be stored on this device (see the log "
                "above)");
        }
        std::cout << "Order left unplaced: it waits on this device as the pending order."
                  << std::endl;
        co_return kBooked;
    }

    const auto bookStart = booking.count();
    bookingHolder->onBookTap();
    // A placement without an answer is followed by a look at the running orders, each
    // request with its own time limit.
    const bool ended = co_await waitFor(
        booking,
        [&] {
            return booking.find<CreateOrderSuccess>(bookStart).has_value() ||
                   booking.find<UIErrorState>(bookStart).has_value() ||
                   booking.find<HasOnGoingOrderState>(bookStart).has_value();
        },
        kPlacementLimit);
    const auto created = booking.find<CreateOrderSuccess>(bookStart);
    if (!created) {
        if (!ended) {
            co_return outcomeUnknown("no answer to the placement within " +
                                     std::to_string(kPlacementLimit.count() / 1000) + " s");
        }
        if (booking.find<HasOnGoingOrderState>(bookStart)) {
            co_return giveUp("another ride of the user is running; this order was not placed");
        }
        const auto error = booking.find<UIErrorState>(bookStart)->error;
        if (BookingCubit::mayHaveCreated(error.get())) {
            co_return outcomeUnknown(std::string("the create-order request got no answer (") +
                                     error->what() +
                                     ") and no running order of the user was found");
        }
        co_return giveUp(std::string("the order was not created: ") +
                         (error ? error->what() : "no reason given"));
    }
    // What the booking screen does with a created order, and the module's duty, not the
    // runner's: tell the host and close, without waiting for the host's answer.
    const OrderCreatedReaction react(registry.get<PlatformChannel>());
    react(*created);
    std::cout << "Order " << created->orderId << " created." << std::endl;
    for (const auto& call : host_->calls()) {
        if (call.method == "onCreateOrderSuccess") {
            if (const auto* text = std::get_if<std::string>(&call.argument)) {
                std::cout << "Host received onCreateOrderSuccess: " << *text << std::endl;
            }
        }
    }
    if (host_->moduleClosed()) {
        std::cout << "Module closed: control went back to the host." << std::endl;
    }
    co_return kBooked;
}

}  // namespace tindaro::app
