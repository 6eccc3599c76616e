#pragma once

#include "domain/entities/save_place/save_place.h"
#include "presentation/blocs/add_location/add_location_cubit.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace tindaro {

/// The saved places as rows, then the row that adds one. Choosing a place first keeps it
/// among the recent stops (so the address search offers it again), then hands its stop on.
class SavePlaceWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    /// One entry per place, in list order: "name" and "address".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    using OnSelect = std::function<void(RouteStop)>;
    using OnAdd = std::function<void()>;

    SavePlaceWidget(std::shared_ptr<AddLocationCubit> cubit, OnSelect onSelect, OnAdd onAdd,
                    QObject* parent = nullptr);

    void setPlaces(std::vector<SavePlace> places);
    const std::vector<SavePlace>& places() const { return places_; }
    QVariantList rows() const;

    Q_INVOKABLE void onPlaceTap(int index);
    Q_INVOKABLE void onAddTap();

signals:
    void changed();

private:
    std::shared_ptr<AddLocationCubit> cubit_;
    OnSelect onSelect_;
    OnAdd onAdd_;
    std::vector<SavePlace> places_;
};

}  // namespace tindaro
