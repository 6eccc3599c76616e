#pragma once

#include "domain/entities/save_place/save_place.h"
#include "presentation/view/screen_add_location/add_location_arguments.h"
#include "presentation/view/screen_add_location/address_search_screen.h"
#include "presentation/widget/address/search_view_type.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <any>

namespace tindaro {

/// "/add-location": composes a route of a pickup and one or two drop-offs. Each stop has an
/// editable row; below them the suggestion list offers the current location, saved places
/// and recent stops, or while the rider types, matching saved places and the places
/// service's suggestions. A pickup is written only once ride services are known to be
/// offered there. When every row holds a stop the route goes back to the opener or on to
/// be confirmed.
class AddLocationScreen : public AddressSearchScreen {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY stopsChanged)
    Q_PROPERTY(int stopCount READ stopCount NOTIFY stopCountChanged)
    /// One entry per stop row: "hint", "leftImage", "rightImage", "rightSize", "showRight",
    /// "rightName" (what the right button does, for accessibility), "text", "showLoading" and
    /// "isPickup".
    Q_PROPERTY(QVariantList stopRows READ stopRows NOTIFY stopsChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY stopsChanged)
    /// The row that holds the keyboard focus; -1 while another screen is open above.
    Q_PROPERTY(int focusedRow READ focusedRow NOTIFY stopsChanged)

public:
    /// The stand-in focus point until the rider's position is known.
    static RouteStopPtr defaultFallbackLocation();
    /// What the host writes into a pickup while it is still locating the rider.
    static constexpr const char* kLocatingText = "Đang lấy vị trí hiện tại";
    static constexpr int kSavePlacesBeforeSearch = 3;

    AddLocationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;
    void dispose() override;

    QString title() const;
    int stopCount() const { return static_cast<int>(routeStopList_.size()); }
    QVariantList stopRows() const;
    bool isSearching() const { return isSearching_; }
    int focusedRow() const { return isNavigating_ ? -1 : selectedIndex_; }

    const AddLocationArguments& arguments() const { return arguments_; }
    const std::vector<RouteStopPtr>& routeStopList() const { return routeStopList_; }
    int selectedIndex() const { return selectedIndex_; }
    const RouteStopPtr& fallbackLocation() const { return fallbackLocation_; }
    const std::vector<SavePlace>& savePlaces() const { return savePlaces_; }
    const std::vector<SavePlace>& matchingSavePlaces() const { return matchingSavePlaces_; }
    const QString& searchText() const { return searchText_; }
    bool isSearchByGoogle() const { return isSearchByGoogle_; }
    bool isNavigating() const { return isNavigating_; }

    Q_INVOKABLE void onCloseTap();
    /// The rider changed the text of row `index`.
    Q_INVOKABLE void onRowChanged(int index, const QString& text);
    /// Row `index` took the keyboard focus, holding `text`.
    Q_INVOKABLE void onRowFocused(int index, const QString& text);
    /// The clear button of row `index` emptied it.
    Q_INVOKABLE void onRowCleared(int index);
    /// The right button of row `index`: add, remove or swap by the row's kind.
    Q_INVOKABLE void onRowRightTapped(int index);
    /// The rider's finger scrolled the suggestion list.
    Q_INVOKABLE void onListDragged();
    Q_INVOKABLE void onMapPickerTap();

    /// Performs a row's action, as the row reports it.
    void onRowAction(int index, SearchViewAction action, const QString& text);

signals:
    void stopsChanged();
    void stopCountChanged();
    /// The view gives the keyboard focus to row `index`.
    void focusRequested(int index);

protected:
    void onState(const UIStatePtr& state) override;
    void onTarget(const SuggestionTarget& target) override;
    std::vector<SuggestionRow> buildRows() const override;
    void onFrequentSelected(RouteStopPtr stop) override;

private:
    AddLocationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                      AddLocationArguments arguments);

    bool validRow(int index) const;
    SearchViewType viewType(int index) const;
    /// Every row visited in order; each empty one takes the selection.
    void selectLastEmptyRow();
    void chooseStop(RouteStopPtr stop);
    void finish();
    void setSearching(bool searching);
    void updateMatchingSavePlaces(const QString& text);
    /// Redraws the rows and the list, and puts the focus back on the selected row.
    void changed(bool refocus = true);

    static QCoro::Task<> showNotSupported(QPointer<AddLocationScreen> self);
    static QCoro::Task<> openConfirmDestination(QPointer<AddLocationScreen> self,
                                                std::vector<RouteStopPtr> stops);
    static QCoro::Task<> openMapPicker(QPointer<AddLocationScreen> self);
    static QCoro::Task<> openSavePlaceList(QPointer<AddLocationScreen> self);
    static QCoro::Task<> openAddSavePlace(QPointer<AddLocationScreen> self);

    AddLocationArguments arguments_;
    std::vector<RouteStopPtr> routeStopList_;
    int selectedIndex_ = 1;
    RouteStopPtr fallbackLocation_;
    std::vector<SavePlace> savePlaces_;
    std::vector<SavePlace> matchingSavePlaces_;
    QString searchText_;
    bool isSearching_ = false;
    bool isSearchByGoogle_ = false;
    bool isNavigating_ = false;
    bool dialogShowing_ = false;
    bool loadingShown_ = false;
};

}  // namespace tindaro
