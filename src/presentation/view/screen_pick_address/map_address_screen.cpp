#include "presentation/view/screen_pick_address/map_address_screen.h"

#include "core/async/start_detached.h"
#include "presentation/blocs/pick_address/confirm_btn_state.h"
#include "presentation/blocs/pick_address/pick_address_cubit.h"
#include "presentation/blocs/pick_address/pick_address_state.h"

#include <QTimer>

namespace tindaro {

namespace {

/// The selected entrance of a stop, if it has one with a position.
const Entrance* selectedEntrance(const RouteStop& stop) {
    if (!stop.entrances) {
        return nullptr;
    }
    for (const auto& entrance : *stop.entrances) {
        if (entrance.selected) {
            return &entrance;
        }
    }
    return nullptr;
}

/// Where a stop is on the map: its selected entrance, else the stop itself.
MapPosition positionOf(const RouteStop& stop) {
    if (const auto* entrance = selectedEntrance(stop)) {
        if (const auto at = entrance->getLatLng()) {
            return {at->latitude, at->longitude};
        }
    }
    return {stop.lat, stop.lng};
}

}  // namespace

MapAddressScreen::Timings& MapAddressScreen::timings() {
    static Timings values;
    return values;
}

MapAddressScreen::MapAddressScreen(Navigator& navigator, Route& route,
                                   PlatformChannelPtr platformChannel,
                                   PickAddressArguments arguments, Look look)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      arguments_(std::move(arguments)),
      look_(std::move(look)),
      wheel_(timings().wheelSettle) {
    // Built with the screen, before its view: the view draws the map through it.
    const auto& times = timings();
    MapWidget::Options options;
    options.initialPosition = firstCameraTarget();
    options.zoom = kZoom;
    options.navigator = &navigator;
    options.startLoading = times.startLoading;
    options.restDelay = times.mapRest;
    options.onMapCreated = [this](MapView* view, MapWidgetController* controller) {
        view_ = view;
        controller_ = controller;
        start();
    };
    options.onCameraMoving = [this](const CameraPosition&) {
        if (cubit_) {
            cubit_->onMapCameraMoving();
        }
    };
    options.onCameraMoved = [this](const CameraPosition& camera) {
        if (cubit_) {
            cubit_->onMapCameraMoved(camera.target);
        }
    };
    mapWidget_ = std::make_unique<MapWidget>(std::move(options));
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] {
        settled_ = true;
        emit buttonsChanged();
    });
}

MapAddressScreen::~MapAddressScreen() = default;

std::optional<MapPosition> MapAddressScreen::firstCameraTarget() const {
    if (arguments_.routeStop) {
        return positionOf(*arguments_.routeStop);
    }
    return arguments_.latLng;
}

void MapAddressScreen::initState() {
    cubit_ = scope().get<PickAddressCubit>();
    connect(cubit_.get(), &Cubit::stateChanged, this, &MapAddressScreen::onState);
    settle_.start(timings().buttonsSettle);
    start();
}

void MapAddressScreen::dispose() {
    wheel_.cancel();
    settle_.stop();
    if (mapWidget_) {
        mapWidget_->dispose();
    }
}

void MapAddressScreen::start() {
    // Both the state holder and the map are needed; whichever comes last starts.
    if (started_ || !cubit_ || !controller_) {
        return;
    }
    started_ = true;
    if (arguments_.latLng) {
        cubit_->geoLocation(*arguments_.latLng);
    } else if (arguments_.routeStop) {
        cubit_->initTargetAddress(arguments_.routeStop);
    } else {
        close();
    }
}

void MapAddressScreen::onState(const std::shared_ptr<const UIState>& state) {
    if (const auto* loading = dynamic_cast<const UILoadingState*>(state.get())) {
        loading_ = loading->isLoading;
        emit loadingChanged();
    } else if (const auto* button = dynamic_cast<const ConfirmBtnState*>(state.get())) {
        lastConfirmEnabled_ = button->enabled;
        emit buttonsChanged();
    } else if (const auto* found = dynamic_cast<const PickAddressState*>(state.get())) {
        nearbyStops_ = found->nearbyStops;
        targetStop_ = found->targetStop;
        emit targetChanged();
        emit buttonsChanged();
        startDetached(showCandidates(this, nearbyStops_, targetStop_));
    }
}

QCoro::Task<> MapAddressScreen::showCandidates(QPointer<MapAddressScreen> self,
                                               std::vector<RouteStopPtr> candidates,
                                               RouteStopPtr target) {
    if (!self || !self->controller_) {
        co_return;
    }
    self->controller_->processing(true);
    self->controller_->clearMarkers();
    std::vector<MapMarker> markers;
    const bool entrances =
        self->isPickup() && target && target->entrances && !target->entrances->empty();
    if (entrances) {
        const EntranceList list = *target->entrances;
        for (const auto& entrance : list) {
            const auto at = entrance.getLatLng();
            if (!at) {
                continue;
            }
            const std::string id = kEntrancePrefix + entrance.shortName;
            const MapPosition position(at->latitude, at->longitude);
            markers.push_back(co_await MapUtil::createSuggestionMarker(id, position));
        }
    } else {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const std::string id = kSuggestionPrefix + std::to_string(i);
            const MapPosition position(candidates[i]->lat, candidates[i]->lng);
            markers.push_back(co_await MapUtil::createSuggestionMarker(id, position));
        }
    }
    if (!self || !self->controller_) {
        co_return;
    }
    self->controller_->addMarkers(std::move(markers));
    std::optional<MapPosition> destination;
    if (target) {
        destination = positionOf(*target);
    }
    co_await moveThenRest(self, destination);
}

QCoro::Task<> MapAddressScreen::moveThenRest(QPointer<MapAddressScreen> self,
                                             std::optional<MapPosition> position) {
    if (position && self && self->view_) {
        CameraPosition camera = self->view_->camera();
        camera.target = *position;
        co_await self->view_->animateCamera(camera, timings().cameraAnimation);
    }
    if (!self || !self->controller_) {
        co_return;
    }
    // The map stays frozen a while after the screen's own move, so that the move's last
    // reports are not taken for the rider's.
    QTimer::singleShot(timings().idleAfterMove, self->controller_.data(),
                       [controller = self->controller_] { controller->processing(false); });
}

QString MapAddressScreen::pinIcon() const {
    return QString::fromLatin1(isPickup() ? kPickupPin : kDropOffPin);
}

QString MapAddressScreen::confirmTitle() const {
    return qtTrId(isPickup() ? "confirm_pick_up_location" : "confirm_drop_off_location");
}

QString MapAddressScreen::targetName() const {
    return targetStop_ ? QString::fromStdString(targetStop_->shortAddress) : QString();
}

QString MapAddressScreen::targetAddress() const {
    return targetStop_ ? QString::fromStdString(targetStop_->address) : QString();
}

bool MapAddressScreen::showEntranceWheel() const {
    return isPickup() && targetStop_ && targetStop_->entrances && !targetStop_->entrances->empty();
}

QStringList MapAddressScreen::entrances() const {
    QStringList names;
    if (showEntranceWheel()) {
        for (const auto& entrance : *targetStop_->entrances) {
            names.append(QString::fromStdString(entrance.shortName));
        }
    }
    return names;
}

int MapAddressScreen::entranceIndex() const {
    if (!showEntranceWheel()) {
        return 0;
    }
    const auto& list = *targetStop_->entrances;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].selected) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

bool MapAddressScreen::confirmEnabled() const {
    return settled_ && targetStop_ != nullptr && lastConfirmEnabled_.value_or(true);
}

bool MapAddressScreen::changeEnabled() const {
    return settled_ && lastConfirmEnabled_.value_or(true);
}

void MapAddressScreen::setNote(const QString& note) {
    const QString kept = note.left(kNoteMaxLength);
    if (kept != note_) {
        note_ = kept;
        emit noteChanged();
    }
}

void MapAddressScreen::onBackTap() {
    close(std::string("back"));
}

void MapAddressScreen::onMyLocationTap() {
    startDetached(goToMyLocation(this));
}

QCoro::Task<> MapAddressScreen::goToMyLocation(QPointer<MapAddressScreen> self) {
    auto asked = self->platformChannel_->getCurrentLocation();
    const RouteStopPtr here = co_await std::move(asked);
    if (!self || !here || !self->view_ || !self->controller_) {
        co_return;
    }
    // The jump itself is the screen's; the map's report of where it landed arrives once the
    // map is idle again and is looked up like the end of a drag.
    self->controller_->processing(true);
    CameraPosition camera = self->view_->camera();
    camera.target = MapPosition(here->lat, here->lng);
    camera.zoom = kZoom;
    self->view_->moveCamera(camera);
    self->controller_->processing(false);
}

void MapAddressScreen::onConfirmTapped() {
    if (!confirmEnabled()) {
        return;
    }
    onConfirmTap(targetStop_, note_.trimmed());
}

void MapAddressScreen::onChangeTapped() {
    if (!showChangeButton() || !changeEnabled()) {
        return;
    }
    onChangeTap();
}

void MapAddressScreen::onEntranceWheelMoved(int index) {
    wheel_.run([this, index] { selectEntrance(index); });
}

void MapAddressScreen::selectEntrance(int index) {
    if (!showEntranceWheel() || index < 0 ||
        static_cast<std::size_t>(index) >= targetStop_->entrances->size()) {
        return;
    }
    auto& list = *targetStop_->entrances;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].selected = static_cast<int>(i) == index;
    }
    emit targetChanged();
    if (!controller_) {
        return;
    }
    controller_->processing(true);
    startDetached(moveThenRest(this, positionOf(*targetStop_)));
}

}  // namespace tindaro
