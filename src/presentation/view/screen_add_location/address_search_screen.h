#pragma once

#include "domain/entities/geo_location/auto_complete.h"
#include "domain/entities/geo_location/feature.h"
#include "domain/entities/route_stop/route_stop.h"
#include "platform_channel/platform_channel.h"
#include "presentation/navigation/screen.h"
#include "presentation/widget/address/address_have_entrance_widget.h"
#include "presentation/widget/address/frequent_used_widget.h"
#include "presentation/widget/address/suggestion_list_model.h"

#include <memory>
#include <vector>

namespace tindaro {

class AddLocationCubit;

/// Base of the screens where an address is typed: the state holder, the suggestion list
/// (one flat model the view draws and reports taps on), the recently used stops and the
/// places with entrances of the last answer. Each screen says which rows it shows and what
/// a tap on each does.
class AddressSearchScreen : public Screen {
    Q_OBJECT
    Q_PROPERTY(tindaro::SuggestionListModel* suggestionModel READ suggestionModel CONSTANT)
    Q_PROPERTY(int maxTextLength READ maxTextLength CONSTANT)

public:
    AddressSearchScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);
    ~AddressSearchScreen() override;

    void initState() override;

    SuggestionListModel* suggestionModel() { return &model_; }
    int maxTextLength() const;
    const std::vector<Feature>& suggestions() const { return suggestions_; }
    const FrequentUsedWidget* frequentUsed() const { return frequent_.get(); }

    /// Whether a suggestion says where it is (a geometry of two coordinates); one that does
    /// not is resolved through its place detail before it becomes a stop.
    static bool hasPosition(const Feature& feature);

    /// A tap on the row at `row` of the suggestion list.
    Q_INVOKABLE void onSuggestionTap(int row);
    /// A tap on the arrow of a place with entrances: opens or closes it.
    Q_INVOKABLE void onSuggestionArrowTap(int row);

protected:
    virtual void onState(const UIStatePtr& state) = 0;
    virtual void onTarget(const SuggestionTarget& target) = 0;
    /// The rows of the suggestion list as the screen's state says now.
    virtual std::vector<SuggestionRow> buildRows() const = 0;
    /// A recently used stop was chosen (it was stored again as recently used).
    virtual void onFrequentSelected(RouteStopPtr stop) = 0;

    /// Whether `initState` ran: the state holder is there.
    bool started() const { return cubit_ != nullptr; }
    /// Redraws the suggestion list from `buildRows` (once started).
    void refreshRows();
    AddLocationCubit& cubit() const { return *cubit_; }
    PlatformChannel& platformChannel() const { return *platformChannel_; }
    /// Asks for the recently used stops again, as the default lists come back into view.
    void startFrequentUsed();

    /// Asks the places service for `text` around `focus`; on Google's places when `byGoogle`.
    void query(const QString& text, bool byGoogle, const RouteStop& focus);
    /// Takes a new answer: its suggestions (places with entrances start open) and whether it
    /// lists Google among its sources.
    void takeAnswer(const AutoComplete& answer);
    bool isGoogleResult() const { return isGoogleResult_; }
    /// One row per suggestion (a group of rows for a place with entrances).
    void appendSuggestionRows(std::vector<SuggestionRow>& rows, bool isPickupSelection) const;
    void appendFrequentRows(std::vector<SuggestionRow>& rows) const;
    /// The place with entrances among the suggestions at `index`, or null.
    AddressHaveEntranceWidget* entranceWidget(int index);
    /// The suggestion at `index`, or null.
    const Feature* suggestionAt(int index) const;

private:
    PlatformChannelPtr platformChannel_;
    std::shared_ptr<AddLocationCubit> cubit_;
    std::unique_ptr<FrequentUsedWidget> frequent_;
    SuggestionListModel model_;
    std::vector<Feature> suggestions_;
    bool isGoogleResult_ = false;
    /// One per suggestion; null where the place has no entrances.
    std::vector<std::unique_ptr<AddressHaveEntranceWidget>> entranceWidgets_;
};

}  // namespace tindaro
