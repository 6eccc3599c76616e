#pragma once

#include "platform_channel/platform_channel.h"
#include "presentation/blocs/save_place/list_save_place_cubit.h"
#include "presentation/navigation/screen.h"
#include "presentation/widget/bloc_listener_widget.h"
#include "presentation/widget/save_place_widget.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>
#include <vector>

namespace tindaro {

/// "/save-place-list": the rider's saved places, loaded from the platform. Choosing one
/// closes the screen with its stop; adding one opens the add screen and puts the new place
/// first without asking the platform again. With no places (or when they could not be
/// loaded) it invites the rider to add one.
class ListSavePlaceScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(tindaro::SavePlaceWidget* placeList READ placeList CONSTANT)

public:
    ListSavePlaceScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;

    bool loading() const { return loading_; }
    bool empty() const { return empty_; }
    const std::vector<SavePlace>& places() const { return places_; }
    SavePlaceWidget* placeList() const { return placeList_.get(); }

    Q_INVOKABLE void onBackTap();
    Q_INVOKABLE void onAddTap();

signals:
    void loadingChanged();
    void emptyChanged();

private:
    void onState(const ListSavePlaceCubit::State& state);
    void setPlaces(std::vector<SavePlace> places);
    void select(RouteStop stop);

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<ListSavePlaceCubit> cubit_;
    std::unique_ptr<BlocListenerWidget> listener_;
    std::unique_ptr<SavePlaceWidget> placeList_;
    std::vector<SavePlace> places_;
    bool loading_ = true;
    bool empty_ = true;
    bool closing_ = false;
    bool adding_ = false;
};

}  // namespace tindaro
