#pragma once

#include "presentation/view/screen_add_location/address_search_screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace tindaro {

/// "/add-single-location": finds one address, by typing or among the recently used stops,
/// and returns it as a stop (nothing when closed). The add-saved-place screen uses it.
class AddSingleLocationScreen : public AddressSearchScreen {
    Q_OBJECT
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchingChanged)

public:
    AddSingleLocationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;

    bool isSearching() const { return isSearching_; }
    /// The stop chosen so far; its position is where the search looks first.
    const RouteStopPtr& chosenStop() const { return chosenStop_; }

    Q_INVOKABLE void onCloseTap();
    /// The rider changed the field's text.
    Q_INVOKABLE void onTextChanged(const QString& text);
    /// A tap outside any control, or a drag of the list.
    Q_INVOKABLE void onBackgroundTap();
    Q_INVOKABLE void onMapPickerTap();

signals:
    void searchingChanged();

protected:
    void onState(const UIStatePtr& state) override;
    void onTarget(const SuggestionTarget& target) override;
    std::vector<SuggestionRow> buildRows() const override;
    void onFrequentSelected(RouteStopPtr stop) override;

private:
    void setSearching(bool searching);
    /// Stores the stop as recently used and returns it to the opener.
    void finishWith(RouteStopPtr stop);
    static QCoro::Task<> openMapPicker(QPointer<AddSingleLocationScreen> self);

    RouteStopPtr chosenStop_;
    QString searchText_;
    bool isSearching_ = false;
    bool isSearchByGoogle_ = false;
    bool closing_ = false;
};

}  // namespace tindaro
