/*
 * Lets the rider pick a pickup or drop-off point on a map, backed by PickAddressCubit. Work starts
 * only when both the cubit (set in initState) and the map controller (set in onMapCreated) exist.
 * Each PickAddressState refreshes the texts, the entrance wheel and the pins; when only the chosen
 * entrance changed, the pins stay and only the camera moves. Every camera move made by the screen
 * runs with the controller set to processing, and that flag is cleared a delay later. Confirm and
 * change are held off until the settle timer fires and then follow the cubit's ConfirmBtnState.
 */
#include "presentation/view/screen_pick_address/map_address_screen.h"

#include <QTimer>
#include <algorithm>

namespace tindaro {

namespace {

/// Where a stop is on the map: its selected entrance, else the stop itself.
MapPosition positionOf(const RouteStop& stop) {
    // An entrance without coordinates falls back to the stop's own lat and lng.
    if (const auto* entrance = stop.selectedEntrance()) {
        if (const auto at = entrance->getLatLng()) {
            return {at->latitude, at->longitude};
        }
    }
    return {stop.lat, stop.lng};
}

/// The stop with no entrance chosen: what it is, whichever entrance the rider picks.
RouteStop withoutChoice(RouteStop stop) {
    // Works on a copy, clearing each selected flag so that comparisons ignore which entrance is
    // picked.
    if (stop.entrances) {
        for (auto& entrance : *stop.entrances) {
            entrance.selected = false;
        }
    }
    return stop;
}

bool sameExceptChoice(const std::vector<RouteStop>& a, const std::vector<RouteStop>& b) {
    // Lists of different lengths compare unequal.
    return std::ranges::equal(a, b, [](const RouteStop& left, const RouteStop& right) {
        return withoutChoice(left) == withoutChoice(right);
    });
}

bool sameExceptChoice(const std::optional<RouteStop>& a, const std::optional<RouteStop>& b) {
    // Two empty optionals compare equal, while one empty and one present compare unequal.
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    return withoutChoice(*a) == withoutChoice(*b);
}

/// The pins of the candidates, or of the target's entrances when it is a pickup that has
/// some.
QCoro::Task<std::vector<MapMarker>> markersOf(std::vector<RouteStop> candidates,
                                              std::optional<RouteStop> target,
                                              bool entrancesOfTarget) {
    std::vector<MapMarker> markers;
    // The caller passes true only when the target has a non-empty entrance list, which makes the
    // dereference below valid. Entrances without coordinates get no pin.
    if (entrancesOfTarget) {
        for (const auto& entrance : *target->entrances) {
            const auto at = entrance.getLatLng();
            if (!at) {
                continue;
            }
            const std::string id = MapAddressScreen::kEntrancePrefix + entrance.shortName;
            const MapPosition position(at->latitude, at->longitude);
            markers.push_back(co_await MapUtil::createSuggestionMarker(id, position));
        }
        co_return markers;
    }
    // Pin ids are the prefix plus the index, so the third candidate's id is kSuggestionPrefix
    // followed by "2". Pins are created one at a time, in order.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string id = MapAddressScreen::kSuggestionPrefix + std::to_string(i);
        const MapPosition position(candidates[i].lat, candidates[i].lng);
        markers.push_back(co_await MapUtil::createSuggestionMarker(id, position));
    }
    co_return markers;
}

}  // namespace

MapAddressScreen::Timings& MapAddressScreen::timings() {
    // One function-local instance is shared by every screen. wheel_ reads it once at construction,
    // and the other timings are read at each use.
    static Timings values;
    return values;
}

MapAddressScreen::MapAddressScreen(Navigator& navigator, Route& route,
                                   PlatformChannelPtr platformChannel, MapTileSource tiles,
                                   PickAddressArguments arguments, Look look)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      arguments_(std::move(arguments)),
      look_(std::move(look)),
      wheel_(timings().wheelSettle) {
    // Built with the screen, before its view: the view draws the map through it.
    const auto& times = timings();
    MapWidget::Options options;
    options.tiles = std::move(tiles);
    // The first camera position comes from the arguments, before any lookup has run.
    options.initialPosition = firstCameraTarget();
    options.zoom = kZoom;
    options.navigator = &navigator;
    options.startLoading = times.startLoading;
    options.restDelay = times.mapRest;
    // The view and controller are stored before start, since start checks the controller.
    options.onMapCreated = [this](MapView* view, MapWidgetController* controller) {
        view_ = view;
        controller_ = controller;
        start();
    };
    options.onCameraMoving = [this](const CameraPosition&) {
        // Camera reports that arrive before initState find no cubit and are dropped.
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
    // Until this single-shot fires, settled_ stays false and both buttons stay disabled.
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] {
        settled_ = true;
        refreshButtons();
    });
}

MapAddressScreen::~MapAddressScreen() = default;

std::optional<MapPosition> MapAddressScreen::firstCameraTarget() const {
    // Here routeStop wins over latLng, while start prefers latLng for the first lookup.
    if (arguments_.routeStop) {
        return positionOf(*arguments_.routeStop);
    }
    return arguments_.latLng;
}

void MapAddressScreen::initState() {
    cubit_ = scope().get<PickAddressCubit>();
    cubit_->listen(this, [this](const PickAddressCubit::State& state) { onState(state); });
    settle_.start(timings().buttonsSettle);
    start();
}

void MapAddressScreen::dispose() {
    // Pending entrance choices and the settle timer are cancelled before the map widget is
    // disposed.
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
    // started_ makes the first lookup run once, whichever of the two calls arrives second.
    started_ = true;
    // With neither a position nor a stop there is nothing to look up, so the screen closes.
    if (arguments_.latLng) {
        cubit_->geoLocation(*arguments_.latLng);
    } else if (arguments_.routeStop) {
        cubit_->initTargetAddress(*arguments_.routeStop);
    } else {
        close();
    }
}

void MapAddressScreen::onState(const PickAddressCubit::State& state) {
    std::visit(Overloaded{
                   [](const UIInitialState&) {},
                   [this](const UILoadingState& loading) {
                       assign(loading_, loading.isLoading, &MapAddressScreen::loadingChanged);
                   },
                   [this](const ConfirmBtnState& button) {
                       // Stays empty until the cubit first sends ConfirmBtnState; refreshButtons
                       // treats empty as allowed.
                       lastConfirmEnabled_ = button.enabled;
                       refreshButtons();
                   },
                   [this](const PickAddressState& found) { showTarget(found); },
               },
               state);
}

void MapAddressScreen::showTarget(const PickAddressState& found) {
    const bool choiceOnly = targetStop_ && sameExceptChoice(nearbyStops_, found.nearbyStops) &&
                            sameExceptChoice(targetStop_, found.targetStop);
    // The comparison above must read the previous values, so these are overwritten only after it.
    // The first state always counts as a full change, because there is no target yet.
    nearbyStops_ = found.nearbyStops;
    targetStop_ = found.targetStop;
    refreshTarget();
    refreshButtons();
    // Without a controller the texts and buttons update, but the map is left alone.
    if (!controller_) {
        return;
    }
    if (choiceOnly) {
        // The rider turned the wheel: the pins stay, the camera goes to the entrance.
        controller_->processing(true);
        moveThenRest(positionOf(*targetStop_));
        return;
    }
    showCandidates(nearbyStops_, targetStop_);
}

void MapAddressScreen::refreshTarget() {
    assign(targetName_, targetStop_ ? QString::fromStdString(targetStop_->shortAddress) : QString(),
           &MapAddressScreen::targetNameChanged);
    assign(targetAddress_, targetStop_ ? QString::fromStdString(targetStop_->address) : QString(),
           &MapAddressScreen::targetAddressChanged);
    // The wheel appears only for a pickup whose target has at least one entrance.
    const bool wheel =
        isPickup() && targetStop_ && targetStop_->entrances && !targetStop_->entrances->empty();
    QStringList names;
    int selected = 0;
    if (wheel) {
        const auto& list = *targetStop_->entrances;
        for (std::size_t i = 0; i < list.size(); ++i) {
            names.append(QString::fromStdString(list[i].shortName));
        }
        const auto chosen = std::ranges::find_if(list, &Entrance::selected);
        // With entrances A, B and C and B selected, the index is 1; with none selected it is 0.
        selected = chosen == list.end() ? 0 : static_cast<int>(chosen - list.begin());
    }
    assign(showEntranceWheel_, wheel, &MapAddressScreen::showEntranceWheelChanged);
    assign(entrances_, std::move(names), &MapAddressScreen::entrancesChanged);
    assign(entranceIndex_, selected, &MapAddressScreen::entranceIndexChanged);
}

void MapAddressScreen::refreshButtons() {
    // For example, once settled and before any cubit state, change is enabled and confirm is
    // enabled only if there is a target. If the cubit sent enabled=false, both are disabled.
    const bool allowed = settled_ && lastConfirmEnabled_.value_or(true);
    assign(confirmEnabled_, allowed && targetStop_.has_value(),
           &MapAddressScreen::confirmEnabledChanged);
    assign(changeEnabled_, allowed, &MapAddressScreen::changeEnabledChanged);
}

void MapAddressScreen::showCandidates(const std::vector<RouteStop>& candidates,
                                      const std::optional<RouteStop>& target) {
    // The map is set to processing before the old pins are cleared and stays that way until rest.
    controller_->processing(true);
    controller_->clearMarkers();
    const bool entrances = isPickup() && target && target->entrances && !target->entrances->empty();
    std::optional<MapPosition> destination;
    if (target) {
        destination = positionOf(*target);
    }
    whenDone(markersOf(candidates, target, entrances),
             [this, destination](std::vector<MapMarker> markers) {
                 // The controller may be gone by the time the markers are built.
                 if (!controller_) {
                     return;
                 }
                 controller_->addMarkers(std::move(markers));
                 moveThenRest(destination);
             });
}

void MapAddressScreen::moveThenRest(std::optional<MapPosition> position) {
    // With no position or no view, the camera stays where it is, but rest still runs so the
    // processing flag is cleared.
    if (position && view_) {
        CameraPosition camera = view_->camera();
        camera.target = *position;
        whenDone(view_->animateCamera(camera, timings().cameraAnimation), [this] { rest(); });
        return;
    }
    rest();
}

void MapAddressScreen::rest() {
    // A missing controller means there is no processing flag to clear.
    if (!controller_) {
        return;
    }
    // The map stays frozen a while after the screen's own move, so that the move's last
    // reports are not taken for the rider's.
    QTimer::singleShot(timings().idleAfterMove, controller_.data(),
                       [controller = controller_] { controller->processing(false); });
}

QString MapAddressScreen::pinIcon() const {
    return QString::fromLatin1(isPickup() ? kPickupPin : kDropOffPin);
}

QString MapAddressScreen::confirmTitle() const {
    return qtTrId(isPickup() ? "confirm_pick_up_location" : "confirm_drop_off_location");
}

void MapAddressScreen::setNote(const QString& note) {
    // Text longer than kNoteMaxLength is cut to its first kNoteMaxLength characters.
    assign(note_, note.left(kNoteMaxLength), &MapAddressScreen::noteChanged);
}

void MapAddressScreen::onBackTap() {
    // The string "back" is the route result that tells the opener the rider went back.
    close(std::string("back"));
}

void MapAddressScreen::onMyLocationTap() {
    // An empty location, or a map that is not ready, leaves the camera where it is.
    whenDone(platformChannel_->getCurrentLocation(), [this](std::optional<RouteStop> here) {
        if (!here || !view_ || !controller_) {
            return;
        }
        // The jump itself is the screen's; the map's report of where it landed arrives once
        // the map is idle again and is looked up like the end of a drag.
        controller_->processing(true);
        CameraPosition camera = view_->camera();
        camera.target = MapPosition(here->lat, here->lng);
        camera.zoom = kZoom;
        view_->moveCamera(camera);
        controller_->processing(false);
    });
}

void MapAddressScreen::onConfirmTapped() {
    // Taps while confirm is disabled are ignored; the note is sent trimmed.
    if (!confirmEnabled_) {
        return;
    }
    onConfirmTap(targetStop_, note_.trimmed());
}

void MapAddressScreen::onChangeTapped() {
    // Change needs both the button to be shown and the screen to allow it.
    if (!showChangeButton() || !changeEnabled_) {
        return;
    }
    onChangeTap();
}

void MapAddressScreen::onEntranceWheelMoved(int index) {
    // The holder owns the target: the choice goes there, and comes back as its new state.
    wheel_.run([this, index] {
        if (cubit_) {
            cubit_->selectEntrance(index);
        }
    });
}

}  // namespace tindaro
