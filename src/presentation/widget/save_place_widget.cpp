/*
 * Presents saved places as QML rows and turns a tap into a chosen stop: the stop is first stored
 * through the cubit, then passed to the select callback. A new place list or any cubit state
 * raises changed, so QML rereads rows.
 */
#include "presentation/widget/save_place_widget.h"

namespace tindaro {

SavePlaceWidget::SavePlaceWidget(std::shared_ptr<AddLocationCubit> cubit, OnSelect onSelect,
                                 OnAdd onAdd, QObject* parent)
    : QObject(parent),
      cubit_(std::move(cubit)),
      onSelect_(std::move(onSelect)),
      onAdd_(std::move(onAdd)) {
    // Whatever the address search's state holder publishes may change what is drawn.
    cubit_->listen(this, [this](const AddLocationCubit::State&) { emit changed(); });
}

void SavePlaceWidget::setPlaces(std::vector<SavePlace> places) {
    places_ = std::move(places);
    emit changed();
}

QVariantList SavePlaceWidget::rows() const {
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(places_.size()));
    for (const auto& place : places_) {
        rows.append(
            QVariantMap{{QStringLiteral("name"), QString::fromStdString(place.name)},
                        {QStringLiteral("address"), QString::fromStdString(place.address)}});
    }
    return rows;
}

void SavePlaceWidget::onPlaceTap(int index) {
    // Indexes outside the list, negative ones included, do nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= places_.size()) {
        return;
    }
    const auto& place = places_[static_cast<std::size_t>(index)];
    // Stored first, then handed on; mapToRouteStop runs once for each.
    cubit_->saveRouteStop(place.mapToRouteStop());
    if (onSelect_) {
        onSelect_(place.mapToRouteStop());
    }
}

void SavePlaceWidget::onAddTap() {
    // Without an add callback the tap does nothing.
    if (onAdd_) {
        onAdd_();
    }
}

}  // namespace tindaro
