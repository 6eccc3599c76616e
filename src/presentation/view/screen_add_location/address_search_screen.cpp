/*
 * Backs the address-typing screens with one flat suggestion list, the recently used stops and the
 * places with entrances from the latest places answer. After initState has fetched the shared
 * state holder, a subclass sends a query, and each answer goes through takeAnswer, which replaces
 * the suggestions and rebuilds one entrance widget per index. The subclass's buildRows assembles
 * rows from appendFrequentRows and appendSuggestionRows, and refreshRows pushes them into the
 * model. Taps come back as row numbers: this class handles the recently used and show-all rows
 * itself and hands every other enabled row to the subclass's onTarget.
 */
#include "presentation/view/screen_add_location/address_search_screen.h"

#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/widget/address/search_text.h"

#include <algorithm>

namespace tindaro {

namespace {

// Converts a domain string into the QString that the rows carry.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

AddressSearchScreen::AddressSearchScreen(Navigator& navigator, Route& route,
                                         PlatformChannelPtr platformChannel)
    : Screen(navigator, route), platformChannel_(std::move(platformChannel)) {}

AddressSearchScreen::~AddressSearchScreen() = default;

bool AddressSearchScreen::hasPosition(const Feature& feature) {
    return feature.geometry && feature.geometry->coordinates.size() >= 2;
}

int AddressSearchScreen::maxTextLength() const {
    return SearchText::kMaxLength;
}

void AddressSearchScreen::initState() {
    cubit_ = scope().get<AddLocationCubit>();
    connect(cubit_.get(), &Cubit::stateChanged, this, &AddressSearchScreen::onState);
    // The widget shares the state holder and puts no cap on how many stops it keeps; its selection
    // callback goes straight to the subclass.
    frequent_ = std::make_unique<FrequentUsedWidget>(
        cubit_, FrequentUsedWidget::kNoLimit,
        [this](RouteStopPtr stop) { onFrequentSelected(std::move(stop)); });
    // Any change in the recently used stops redraws the whole list, so those rows always come from
    // the widget's current stops.
    connect(frequent_.get(), &FrequentUsedWidget::changed, this, &AddressSearchScreen::refreshRows);
}

void AddressSearchScreen::refreshRows() {
    // The view may report its first focus before the screen has started.
    if (!cubit_) {
        return;
    }
    model_.setRows(buildRows());
}

void AddressSearchScreen::startFrequentUsed() {
    if (frequent_) {
        frequent_->start();
    }
}

void AddressSearchScreen::query(const QString& text, bool byGoogle, const RouteStop& focus) {
    // Latitude and longitude of the focus stop go with the text so the service can rank nearby
    // places first.
    QueryAutoCompleteParam param{.text = text.toStdString(), .lat = focus.lat, .lng = focus.lng};
    if (byGoogle) {
        // Without this line no source is set, and the parameter keeps its default.
        param.source = "google";
    }
    cubit_->queryAutoComplete(std::move(param));
}

void AddressSearchScreen::takeAnswer(const AutoComplete& answer) {
    const auto& sources = answer.sourceList;
    // The flag is set only when the answer lists "google" exactly as one of its sources; a
    // subclass reads it to decide between offering a Google search and showing attribution.
    isGoogleResult_ = std::find(sources.begin(), sources.end(), "google") != sources.end();
    suggestions_ = answer.features;
    // The widgets are rebuilt on every answer, so any open or expanded state from the previous
    // answer is dropped. This keeps entranceWidgets_ the same length as suggestions_, which
    // appendSuggestionRows relies on when it indexes both with one i.
    entranceWidgets_.clear();
    entranceWidgets_.reserve(suggestions_.size());
    for (std::size_t i = 0; i < suggestions_.size(); ++i) {
        entranceWidgets_.push_back(
            suggestions_[i].haveEntrance()
                ? std::make_unique<AddressHaveEntranceWidget>(suggestions_[i], static_cast<int>(i))
                : nullptr);
    }
}

void AddressSearchScreen::appendSuggestionRows(std::vector<SuggestionRow>& rows,
                                               bool isPickupSelection) const {
    for (std::size_t i = 0; i < suggestions_.size(); ++i) {
        // A place with entrances adds its own group of rows, and the pickup flag is passed through
        // to it, in place of the single address row.
        if (entranceWidgets_[i]) {
            entranceWidgets_[i]->appendRows(rows, isPickupSelection);
            continue;
        }
        const auto& feature = suggestions_[i];
        // The target's index is the suggestion's position, which suggestionAt and entranceWidget
        // later use to look it up.
        rows.push_back(SuggestionRow::address(
            AddressType::suggest, text(feature.nameAddress()), text(feature.detailAddress()),
            {.kind = SuggestionTarget::Kind::suggestion, .index = static_cast<int>(i)}));
    }
}

void AddressSearchScreen::appendFrequentRows(std::vector<SuggestionRow>& rows) const {
    if (!frequent_) {
        return;
    }
    const auto& stops = frequent_->stops();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // The index is the stop's position in the widget's current list, which select receives
        // back on a tap.
        rows.push_back(SuggestionRow::address(
            AddressType::frequent_used, text(stops[i]->nameWithEntrance()), text(stops[i]->address),
            {.kind = SuggestionTarget::Kind::frequentUsed, .index = static_cast<int>(i)}));
    }
}

AddressHaveEntranceWidget* AddressSearchScreen::entranceWidget(int index) {
    // A negative index or one past the end gives null, so a stale row from an older answer cannot
    // reach past the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= entranceWidgets_.size()) {
        return nullptr;
    }
    return entranceWidgets_[static_cast<std::size_t>(index)].get();
}

const Feature* AddressSearchScreen::suggestionAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= suggestions_.size()) {
        return nullptr;
    }
    return &suggestions_[static_cast<std::size_t>(index)];
}

void AddressSearchScreen::onSuggestionTap(int row) {
    const auto* tapped = model_.at(row);
    // Disabled rows, such as headers and attribution, and row numbers outside the model do
    // nothing.
    if (!tapped || !tapped->enabled) {
        return;
    }
    const auto target = tapped->target;
    if (target.kind == SuggestionTarget::Kind::frequentUsed) {
        if (frequent_) {
            frequent_->select(target.index);
        }
        return;
    }
    if (target.kind == SuggestionTarget::Kind::entranceShowAll) {
        if (auto* widget = entranceWidget(target.index)) {
            widget->toggleShowAllEntrances();
            // Showing or hiding all entrances changes how many rows the place contributes, so the
            // list is rebuilt.
            refreshRows();
        }
        return;
    }
    // Every other kind of target is decided by the subclass.
    onTarget(target);
}

void AddressSearchScreen::onSuggestionArrowTap(int row) {
    const auto* tapped = model_.at(row);
    // Only the head row of a place with entrances has an arrow; taps on any other kind of row are
    // ignored.
    if (!tapped || tapped->target.kind != SuggestionTarget::Kind::entrancePlace) {
        return;
    }
    if (auto* widget = entranceWidget(tapped->target.index)) {
        widget->toggleExpanded();
        refreshRows();
    }
}

}  // namespace tindaro
