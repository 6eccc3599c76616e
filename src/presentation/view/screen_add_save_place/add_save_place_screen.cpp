#include "presentation/view/screen_add_save_place/add_save_place_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/navigation/route_names.h"

namespace tindaro {

AddSavePlaceScreen::AddSavePlaceScreen(Navigator& navigator, Route& route,
                                       PlatformChannelPtr platformChannel)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      pickedStop_(std::make_shared<RouteStop>("", 10.76947, 106.66332, "")) {
    // A proposed name is taken once, before the form is drawn.
    if (const auto* name = std::any_cast<std::string>(&settings().arguments)) {
        params_.name = *name;
        initialName_ = QString::fromStdString(*name);
    }
}

void AddSavePlaceScreen::initState() {
    cubit_ = scope().get<AddSavePlaceCubit>();
    listener_ = std::make_unique<BlocListenerWidget>(
        navigator(), cubit_, [this](const UIStatePtr& state) { onState(state); });
    // A failed save publishes nothing: the button comes back when the save has ended.
    connect(cubit_.get(), &Cubit::operationEnded, this, &AddSavePlaceScreen::formChanged);
}

QString AddSavePlaceScreen::address() const {
    return QString::fromStdString(pickedStop_->address);
}

bool AddSavePlaceScreen::canSave() const {
    return enabled_ && !closing_ && !(cubit_ && cubit_->isSaving());
}

void AddSavePlaceScreen::validateInfo() {
    enabled_ = !params_.name.empty() && !params_.location.empty() && params_.address &&
               !params_.address->empty();
    emit formChanged();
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
    if (picking_ || closing_) {
        return;
    }
    startDetached(pickAddress(this));
}

QCoro::Task<> AddSavePlaceScreen::pickAddress(QPointer<AddSavePlaceScreen> self) {
    self->picking_ = true;
    self->navigator().closeKeyboard();
    auto opened = self->navigator().pushNamed(RouteNames::kAddSingleLocation);
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    self->picking_ = false;
    if (const auto* stop = std::any_cast<RouteStopPtr>(&result); stop && *stop) {
        self->takeStop(*stop);
    }
}

void AddSavePlaceScreen::takeStop(const RouteStopPtr& stop) {
    params_.location = {stop->lng, stop->lat};
    params_.address = stop->address;
    pickedStop_ = stop;
    validateInfo();
}

void AddSavePlaceScreen::onSaveTap() {
    if (!canSave()) {
        return;
    }
    cubit_->addSavePlace(params_);
    emit formChanged();
    AnalyticsEvent::homeNewSavedPlace(params_.name, params_.address, params_.addressDetail,
                                      params_.contactName, params_.contactNumber)
        .track(*platformChannel_);
}

void AddSavePlaceScreen::onState(const UIStatePtr& state) {
    if (const auto* saved = dynamic_cast<const UIDataLoadedState<SavePlace>*>(state.get())) {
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
