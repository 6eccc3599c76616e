#include "presentation/view/screen_list_save_place/list_save_place_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/navigation/route_names.h"

namespace tindaro {

ListSavePlaceScreen::ListSavePlaceScreen(Navigator& navigator, Route& route,
                                         PlatformChannelPtr platformChannel)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      // Made before the view, which draws it from the start.
      placeList_(std::make_unique<SavePlaceWidget>(
          scope().get<AddLocationCubit>(), [this](RouteStopPtr stop) { select(std::move(stop)); },
          [this] { onAddTap(); })) {}

void ListSavePlaceScreen::initState() {
    cubit_ = scope().get<ListSavePlaceCubit>();
    // The shared listener shows and hides the loading overlay.
    listener_ = std::make_unique<BlocListenerWidget>(
        navigator(), cubit_, [this](const UIStatePtr& state) { onState(state); });
    cubit_->getSavePlaces();
}

void ListSavePlaceScreen::onState(const UIStatePtr& state) {
    if (const auto* loading = dynamic_cast<const UILoadingState*>(state.get())) {
        loading_ = loading->isLoading;
        emit placesChanged();
    } else if (const auto* loaded =
                   dynamic_cast<const UIDataLoadedState<std::vector<SavePlace>>*>(state.get())) {
        setPlaces(loaded->data);
    }
}

void ListSavePlaceScreen::setPlaces(std::vector<SavePlace> places) {
    places_ = std::move(places);
    placeList_->setPlaces(places_);
    emit placesChanged();
}

void ListSavePlaceScreen::select(RouteStopPtr stop) {
    if (closing_) {
        return;
    }
    closing_ = true;
    close(std::move(stop));
}

void ListSavePlaceScreen::onBackTap() {
    if (closing_) {
        return;
    }
    closing_ = true;
    close();
    AnalyticsEvent::homeSavedPlacesBack().track(*platformChannel_);
}

void ListSavePlaceScreen::onAddTap() {
    if (closing_ || adding_) {
        return;
    }
    startDetached(openAddScreen(this));
}

QCoro::Task<> ListSavePlaceScreen::openAddScreen(QPointer<ListSavePlaceScreen> self) {
    self->adding_ = true;
    self->navigator().closeKeyboard();
    auto opened = self->navigator().pushNamed(RouteNames::kAddSavePlace);
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    self->adding_ = false;
    if (const auto* place = std::any_cast<SavePlace>(&result)) {
        auto places = self->places_;
        places.insert(places.begin(), *place);
        self->setPlaces(std::move(places));
    }
}

}  // namespace tindaro
