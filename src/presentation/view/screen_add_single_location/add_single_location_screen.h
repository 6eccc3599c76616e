#pragma once

#include "domain/entities/route_stop/route_stop.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/navigation/screen.h"
#include "presentation/widget/address/address_search.h"

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

/// "/add-single-location": finds one address, by typing or among the recently used stops,
/// and returns it as a stop (nothing when closed). The add-saved-place screen uses it.
class AddSingleLocationScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(tindaro::SuggestionListModel* suggestionModel READ suggestionModel CONSTANT)
    Q_PROPERTY(int maxTextLength READ maxTextLength CONSTANT)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchingChanged)

public:
    AddSingleLocationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;

    SuggestionListModel* suggestionModel() { return search_.model(); }
    int maxTextLength() const;
    bool isSearching() const { return isSearching_; }
    const AddressSearch& search() const { return search_; }
    /// The stop chosen so far; its position is where the search looks first.
    const RouteStop& chosenStop() const { return chosenStop_; }

    /// A tap on the row at `row` of the suggestion list.
    Q_INVOKABLE void onSuggestionTap(int row);
    /// A tap on the arrow of a place with entrances: opens or closes it.
    Q_INVOKABLE void onSuggestionArrowTap(int row);
    Q_INVOKABLE void onCloseTap();
    /// The rider changed the field's text.
    Q_INVOKABLE void onTextChanged(const QString& text);
    /// A tap outside any control, or a drag of the list.
    Q_INVOKABLE void onBackgroundTap();
    Q_INVOKABLE void onMapPickerTap();

signals:
    void searchingChanged();

private:
    void onState(const AddLocationCubit::State& state);
    void onTarget(const SuggestionTarget& target);
    std::vector<SuggestionRow> buildRows() const;
    void refreshRows();
    void setSearching(bool searching);
    /// Returns the stop to the opener (a recent stop, already stored again as recently used).
    void finishWith(RouteStop stop);

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<AddLocationCubit> cubit_;
    AddressSearch search_;
    RouteStop chosenStop_;
    QString searchText_;
    bool isSearching_ = false;
    bool isSearchByGoogle_ = false;
    bool closing_ = false;
    bool started_ = false;
};

}  // namespace tindaro
