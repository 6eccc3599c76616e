#pragma once

#include "domain/entities/save_place/save_place.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/screen.h"
#include "presentation/widget/address/address_search.h"
#include "presentation/widget/address/search_view_type.h"
#include "presentation/widget/not_supported_guard.h"

#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <any>
#include <optional>
#include <vector>

namespace tindaro {

/// "/add-location": composes a route of a pickup and one or two drop-offs. Each stop has an
/// editable row; below them the suggestion list offers the current location, saved places
/// and recent stops, or while the rider types, matching saved places and the places
/// service's suggestions. A pickup is written only once ride services are known to be
/// offered there. When every row holds a stop the route goes back to the opener or on to
/// be confirmed.
class AddLocationScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(tindaro::SuggestionListModel* suggestionModel READ suggestionModel CONSTANT)
    Q_PROPERTY(int maxTextLength READ maxTextLength CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(int stopCount READ stopCount NOTIFY stopCountChanged)
    /// One entry per stop row: "hint", "leftImage", "rightImage", "rightSize", "showRight",
    /// "rightName" (what the right button does, for accessibility), "text", "showLoading" and
    /// "isPickup".
    Q_PROPERTY(QVariantList stopRows READ stopRows NOTIFY stopRowsChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    /// The row that holds the keyboard focus; -1 while another screen is open above.
    Q_PROPERTY(int focusedRow READ focusedRow NOTIFY focusedRowChanged)

public:
    /// The stand-in focus point until the rider's position is known.
    static RouteStop defaultFallbackLocation();
    /// What the host writes into a pickup while it is still locating the rider.
    static constexpr const char* kLocatingText = "Đang lấy vị trí hiện tại";
    static constexpr int kSavePlacesBeforeSearch = 3;

    AddLocationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;
    void dispose() override;

    SuggestionListModel* suggestionModel() { return search_.model(); }
    int maxTextLength() const;
    QString title() const { return title_; }
    int stopCount() const { return static_cast<int>(routeStopList_.size()); }
    QVariantList stopRows() const { return stopRows_; }
    bool isSearching() const { return isSearching_; }
    int focusedRow() const { return focusedRow_; }

    const AddressSearch& search() const { return search_; }
    const AddLocationArguments& arguments() const { return arguments_; }
    const std::vector<std::optional<RouteStop>>& routeStopList() const { return routeStopList_; }
    int selectedIndex() const { return selectedIndex_; }
    const RouteStop& fallbackLocation() const { return fallbackLocation_; }
    const std::vector<SavePlace>& savePlaces() const { return savePlaces_; }
    const std::vector<SavePlace>& matchingSavePlaces() const { return matchingSavePlaces_; }
    const QString& searchText() const { return searchText_; }
    bool isSearchByGoogle() const { return isSearchByGoogle_; }
    bool isNavigating() const { return isNavigating_; }

    /// A tap on the row at `row` of the suggestion list.
    Q_INVOKABLE void onSuggestionTap(int row);
    /// A tap on the arrow of a place with entrances: opens or closes it.
    Q_INVOKABLE void onSuggestionArrowTap(int row);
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
    void titleChanged();
    void stopCountChanged();
    void stopRowsChanged();
    void isSearchingChanged();
    void focusedRowChanged();
    /// The view gives the keyboard focus to row `index`.
    void focusRequested(int index);

private:
    AddLocationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                      AddLocationArguments arguments);

    void onState(const AddLocationCubit::State& state);
    void onTarget(const SuggestionTarget& target);
    std::vector<SuggestionRow> buildRows() const;
    /// Shows the suggestion rows the screen's state calls for now (once started).
    void refreshRows();

    bool validRow(int index) const;
    SearchViewType viewType(int index) const;
    /// Every row visited in order; each empty one takes the selection.
    void selectLastEmptyRow();
    void chooseStop(std::optional<RouteStop> stop);
    void finish();
    void setSearching(bool searching);
    void updateMatchingSavePlaces(const QString& text);
    /// Redraws the rows and the list, and puts the focus back on the selected row.
    void changed(bool refocus = true);

    void showNotSupported();
    void openConfirmDestination(std::vector<RouteStop> stops);
    void openMapPicker();
    void openSavePlaceList();
    void openAddSavePlace();

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<AddLocationCubit> cubit_;
    AddressSearch search_;
    NotSupportedGuard notSupported_;
    AddLocationArguments arguments_;
    std::vector<std::optional<RouteStop>> routeStopList_;
    int selectedIndex_ = 1;
    RouteStop fallbackLocation_;
    std::vector<SavePlace> savePlaces_;
    std::vector<SavePlace> matchingSavePlaces_;
    QString searchText_;
    bool isSearching_ = false;
    bool isSearchByGoogle_ = false;
    bool isNavigating_ = false;
    bool loadingShown_ = false;
    bool started_ = false;
    QString title_;
    QVariantList stopRows_;
    int focusedRow_ = 1;
};

}  // namespace tindaro
