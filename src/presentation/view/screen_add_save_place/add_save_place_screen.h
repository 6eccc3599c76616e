#pragma once

#include "domain/params/add_save_place_param.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/save_place/add_save_place_cubit.h"
#include "presentation/navigation/screen.h"
#include "presentation/widget/bloc_listener_widget.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

namespace tindaro {

/// "/add-save-place": the form for a new saved place (name, address, details, contact).
/// The route may propose a name. A field's text counts once the field loses focus; saving
/// is possible once the place has a name and an address, one save at a time, and the
/// screen closes with the place as the platform stored it.
class AddSavePlaceScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(QString initialName READ initialName CONSTANT)
    /// The picked address, empty while none is picked.
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    AddSavePlaceScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;

    QString initialName() const { return initialName_; }
    QString address() const { return address_; }
    /// The place is complete and no save is running.
    bool canSave() const { return canSave_; }
    const AddSavePlaceParams& params() const { return params_; }
    const RouteStop& pickedStop() const { return pickedStop_; }

    /// A field lost focus with this text.
    Q_INVOKABLE void onNameEdited(const QString& text);
    Q_INVOKABLE void onAddressDetailEdited(const QString& text);
    Q_INVOKABLE void onContactNameEdited(const QString& text);
    Q_INVOKABLE void onContactNumberEdited(const QString& text);
    Q_INVOKABLE void onAddressTap();
    Q_INVOKABLE void onSaveTap();
    Q_INVOKABLE void onBackTap();

signals:
    void addressChanged();
    void canSaveChanged();

private:
    void onState(const AddSavePlaceCubit::State& state);
    void validateInfo();
    void refreshCanSave();
    void takeStop(const RouteStop& stop);

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<AddSavePlaceCubit> cubit_;
    std::unique_ptr<BlocListenerWidget> listener_;
    AddSavePlaceParams params_;
    RouteStop pickedStop_;
    QString initialName_;
    QString address_;
    bool canSave_ = false;
    bool enabled_ = false;
    bool picking_ = false;
    bool closing_ = false;
};

}  // namespace tindaro
