#pragma once

#include "domain/entities/geo_location/auto_complete.h"
#include "domain/entities/geo_location/feature.h"
#include "domain/entities/route_stop/route_stop.h"
#include "presentation/widget/address/address_have_entrance_widget.h"
#include "presentation/widget/address/frequent_used_widget.h"
#include "presentation/widget/address/suggestion_list_model.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

class AddLocationCubit;

/// The part every address screen has, owned by the screen: the suggestion list (one flat
/// model the view draws and reports taps on), the places service's last answer with its
/// places' entrances, and the recently used stops. The screen decides which rows it shows
/// (`showRows`) and what a tap on each means; what belongs to the list itself (a recent stop,
/// opening a place's entrances) is handled here.
class AddressSearch : public QObject {
    Q_OBJECT

public:
    /// `onFrequentSelected` gets a recent stop the rider tapped (already stored again as
    /// recently used).
    AddressSearch(std::shared_ptr<AddLocationCubit> cubit,
                  std::function<void(RouteStop)> onFrequentSelected, QObject* parent = nullptr);
    ~AddressSearch() override;

    SuggestionListModel* model() { return &model_; }
    const SuggestionListModel& model() const { return model_; }
    const std::vector<Feature>& suggestions() const { return suggestions_; }
    const FrequentUsedWidget& frequentUsed() const { return frequent_; }
    bool isGoogleResult() const { return isGoogleResult_; }

    /// Whether a suggestion says where it is (a geometry of two coordinates); one that does
    /// not is resolved through its place detail before it becomes a stop.
    static bool hasPosition(const Feature& feature);

    void showRows(std::vector<SuggestionRow> rows);
    /// Asks for the recently used stops again, as the default lists come back into view.
    void startFrequentUsed();
    /// Asks the places service for `text` around `focus`; on Google's places when `byGoogle`.
    void query(const QString& text, bool byGoogle, const RouteStop& focus);
    /// Takes a new answer: its suggestions (places with entrances start open) and whether it
    /// lists Google among its sources.
    void takeAnswer(const AutoComplete& answer);

    /// One row per suggestion (a group of rows for a place with entrances).
    void appendSuggestionRows(std::vector<SuggestionRow>& rows, bool isPickupSelection) const;
    void appendFrequentRows(std::vector<SuggestionRow>& rows) const;
    /// The suggestion at `index`, or null.
    const Feature* suggestionAt(int index) const;

    /// A tap on row `row`. What is the list's own business is done here and gives nothing;
    /// anything else is given back for the screen.
    std::optional<SuggestionTarget> tap(int row);
    /// A tap on the arrow of a place with entrances: opens or closes it.
    void tapArrow(int row);
    /// The stop that a tapped suggestion, place with entrances or entrance stands for,
    /// stored as recently used. A suggestion without a position gives nothing: its place's
    /// detail is asked for instead and arrives as the holder's state. In pickup selection a
    /// place with entrances gives nothing either: a pickup must be one of its entrances.
    std::optional<RouteStop> resolve(const SuggestionTarget& target, bool isPickupSelection);

signals:
    /// The rows must be built again: the recent stops arrived, or a place's entrances were
    /// opened or closed.
    void changed();

private:
    AddressHaveEntranceWidget* entranceWidget(int index);

    std::shared_ptr<AddLocationCubit> cubit_;
    FrequentUsedWidget frequent_;
    SuggestionListModel model_;
    std::vector<Feature> suggestions_;
    bool isGoogleResult_ = false;
    /// One per suggestion; null where the place has no entrances.
    std::vector<std::unique_ptr<AddressHaveEntranceWidget>> entranceWidgets_;
};

}  // namespace tindaro
