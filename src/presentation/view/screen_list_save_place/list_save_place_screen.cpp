/*
 * Lists the rider's saved places from ListSavePlaceCubit and closes with the chosen place's stop
 * as the route result. The SavePlaceWidget is built in the constructor. The cubit and its listener
 * come in initState, and loaded lists reach the widget through setPlaces, which keeps the stored
 * copy, the widget and the empty flag in step. A place saved on the add screen is put first
 * locally. closing_ and adding_ stop repeated taps.
 */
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
          scope().get<AddLocationCubit>(), [this](RouteStop stop) { select(std::move(stop)); },
          [this] { onAddTap(); })) {}

void ListSavePlaceScreen::initState() {
    // The listener is attached before getSavePlaces, so the first loading state of the fetch is
    // seen.
    cubit_ = scope().get<ListSavePlaceCubit>();
    // The shared listener shows and hides the loading overlay.
    listener_ = std::make_unique<BlocListenerWidget>(
        navigator(), cubit_, [this](const ListSavePlaceCubit::State& state) { onState(state); });
    cubit_->getSavePlaces();
}

void ListSavePlaceScreen::onState(const ListSavePlaceCubit::State& state) {
    std::visit(Overloaded{
                   [](const UIInitialState&) {},
                   [this](const UILoadingState& loading) {
                       // loading_ starts true, so the view shows loading until the cubit reports
                       // otherwise.
                       assign(loading_, loading.isLoading, &ListSavePlaceScreen::loadingChanged);
                   },
                   [this](const UIDataLoadedState<std::vector<SavePlace>>& loaded) {
                       setPlaces(loaded.data);
                   },
               },
               state);
}

void ListSavePlaceScreen::setPlaces(std::vector<SavePlace> places) {
    // The only path that changes the list, so places_, the widget and empty_ never disagree.
    places_ = std::move(places);
    placeList_->setPlaces(places_);
    assign(empty_, places_.empty(), &ListSavePlaceScreen::emptyChanged);
}

void ListSavePlaceScreen::select(RouteStop stop) {
    if (closing_) {
        return;
    }
    closing_ = true;
    // The stop becomes the route's result for whoever pushed this screen.
    close(std::move(stop));
}

void ListSavePlaceScreen::onBackTap() {
    if (closing_) {
        return;
    }
    closing_ = true;
    close();
    // The event is tracked after close has been called.
    AnalyticsEvent::homeSavedPlacesBack().track(*platformChannel_);
}

void ListSavePlaceScreen::onAddTap() {
    // adding_ blocks a second add screen while one is open; it is reset when that screen returns.
    if (closing_ || adding_) {
        return;
    }
    adding_ = true;
    navigator().closeKeyboard();
    whenDone(navigator().pushNamed(RouteNames::kAddSavePlace), [this](const std::any& result) {
        adding_ = false;
        // The pointer form of any_cast yields null when the result holds no SavePlace, for example
        // after leaving without saving, and the list then stays as it was.
        if (const auto* place = std::any_cast<SavePlace>(&result)) {
            auto places = places_;
            // The new place goes to the front, with no second fetch from the platform.
            places.insert(places.begin(), *place);
            setPlaces(std::move(places));
        }
    });
}

}  // namespace tindaro
