/*
 * Runs the form that creates a saved place. The route may supply a proposed name, an address is
 * picked on the single-location screen, and the other fields are copied into the save parameters
 * as they are edited. A place needs a name, a location and a non-empty address before it can be
 * saved. canSave also stays off while a save is running or the screen is closing. A loaded save
 * result from the state holder closes the screen with the stored place.
 */
#include "presentation/view/screen_add_save_place/add_save_place_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/navigation/route_names.h"

namespace tindaro {

AddSavePlaceScreen::AddSavePlaceScreen(Navigator& navigator, Route& route,
                                       PlatformChannelPtr platformChannel)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      pickedStop_("", 10.76947, 106.66332, "") {
    // A proposed name is taken once, before the form is drawn.
    if (const auto* name = std::any_cast<std::string>(&settings().arguments)) {
        params_.name = *name;
        initialName_ = QString::fromStdString(*name);
    }
}

void AddSavePlaceScreen::initState() {
    cubit_ = scope().get<AddSavePlaceCubit>();
    // The listener sends each published state to onState.
    listener_ = std::make_unique<BlocListenerWidget>(
        navigator(), cubit_, [this](const AddSavePlaceCubit::State& state) { onState(state); });
    // A failed save publishes nothing: the button comes back when the save has ended.
    connect(cubit_.get(), &CubitBase::operationEnded, this, &AddSavePlaceScreen::refreshCanSave);
}

void AddSavePlaceScreen::refreshCanSave() {
    // Any one of these conditions turns saving off. For example, a complete form turns it off
    // while isSaving is true, and turns it back on after operationEnded if the save failed.
    assign(canSave_, enabled_ && !closing_ && !(cubit_ && cubit_->isSaving()),
           &AddSavePlaceScreen::canSaveChanged);
}

void AddSavePlaceScreen::validateInfo() {
    // The address is optional in the parameters, so it must be both present and non-empty. A name
    // alone, such as "Home", with no picked address leaves saving off.
    enabled_ = !params_.name.empty() && !params_.location.empty() && params_.address &&
               !params_.address->empty();
    refreshCanSave();
}

void AddSavePlaceScreen::onNameEdited(const QString& text) {
    params_.name = text.toStdString();
    validateInfo();
}

void AddSavePlaceScreen::onAddressDetailEdited(const QString& text) {
    params_.addressDetail = text.toStdString();
}

void AddSavePlaceScreen::onContactNameEdited(const QString& text) {
    params_.contactName = text.toStdString();
}

void AddSavePlaceScreen::onContactNumberEdited(const QString& text) {
    params_.contactNumber = text.toStdString();
}

void AddSavePlaceScreen::onAddressTap() {
    // picking_ stops a second push of the picker while the first is still open.
    if (picking_ || closing_) {
        return;
    }
    picking_ = true;
    navigator().closeKeyboard();
    whenDone(navigator().pushNamed(RouteNames::kAddSingleLocation), [this](const std::any& result) {
        picking_ = false;
        // A result that is not a RouteStop, for example when the picker was closed with nothing
        // chosen, leaves the current address unchanged.
        if (const auto* stop = std::any_cast<RouteStop>(&result)) {
            takeStop(*stop);
        }
    });
}

void AddSavePlaceScreen::takeStop(const RouteStop& stop) {
    // The location is stored with longitude first, then latitude.
    params_.location = {stop.lng, stop.lat};
    params_.address = stop.address;
    pickedStop_ = stop;
    assign(address_, QString::fromStdString(stop.address), &AddSavePlaceScreen::addressChanged);
    validateInfo();
}

void AddSavePlaceScreen::onSaveTap() {
    if (!canSave()) {
        return;
    }
    cubit_->addSavePlace(params_);
    // Called right after the request so the button goes off while the save runs.
    refreshCanSave();
    // The event is tracked when the save is sent, whatever its outcome turns out to be.
    AnalyticsEvent::homeNewSavedPlace(params_.name, params_.address, params_.addressDetail,
                                      params_.contactName, params_.contactNumber)
        .track(*platformChannel_);
}

void AddSavePlaceScreen::onState(const AddSavePlaceCubit::State& state) {
    if (const auto* saved = std::get_if<UIDataLoadedState<SavePlace>>(&state)) {
        // closing_ makes sure a second loaded state, or one that follows a back tap, never closes
        // the screen twice.
        if (closing_) {
            return;
        }
        closing_ = true;
        close(saved->data);
    }
}

void AddSavePlaceScreen::onBackTap() {
    if (closing_) {
        return;
    }
    closing_ = true;
    close();
}

}  // namespace tindaro
