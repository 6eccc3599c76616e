// The address components without a window: the search text rules, the stop row kinds, the
// place with entrances and the suggestion list model's updates.
#include "presentation/widget/address/address_have_entrance_widget.h"
#include "presentation/widget/address/search_text.h"
#include "presentation/widget/address/search_view_type.h"
#include "presentation/widget/address/suggestion_list_model.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace tindaro {
namespace {

// --- Search text ---------------------------------------------------------------------------

struct QueryRow {
    // The rows cover composed and decomposed forms and blanks at the ends, where code units and
    // characters differ.
    const char* name;
    QString text;
    bool isQuery;
};

// gtest prints a failing row by its name instead of its raw bytes.
void PrintTo(const QueryRow& row, std::ostream* out) {
    *out << row.name;
}

class SearchTextQueryTest : public ::testing::TestWithParam<QueryRow> {};

TEST_P(SearchTextQueryTest, FiveCharactersBesidesTheBlanksAtTheEndsMakeASearch) {
    // isQuery trims blanks from both ends and then needs five characters, not five code units.
    // "Chợ " trims to three characters. The decomposed "Chợ B" has seven units but five
    // characters, so it counts.
    EXPECT_EQ(SearchText::isQuery(GetParam().text), GetParam().isQuery);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SearchTextQueryTest,
    ::testing::Values(QueryRow{"four_letters", QStringLiteral("Chợ "), false},
                      QueryRow{"five_composed", QStringLiteral("Chợ B"), true},
                      // "ợ" as o, horn and dot below: seven units, five characters.
                      QueryRow{"five_decomposed", QString::fromUtf8("Cho\xcc\x9b\xcc\xa3 B"), true},
                      QueryRow{"four_decomposed_in_six_units",
                               QString::fromUtf8("Cho\xcc\x9b\xcc\xa3 "), false},
                      QueryRow{"blanks_only", QStringLiteral("        "), false},
                      QueryRow{"blanks_around_four", QStringLiteral("   Lăng   "), false},
                      QueryRow{"blanks_around_five", QStringLiteral("  Landm  "), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchTextTest, ALongPasteIsCutToTheLimitNeverInsideACharacter) {
    const QString short_ = QStringLiteral("Chợ Bến Thành");
    // Text under the limit is returned unchanged.
    EXPECT_EQ(SearchText::limited(short_), short_);

    QString pasted;
    // Repeating the phrase past 500 units makes the paste longer than the limit, which the
    // exact-size check relies on.
    while (pasted.size() < 500) {
        pasted += short_ + QLatin1Char(' ');
    }
    const auto cut = SearchText::limited(pasted);
    // The cut is a prefix of exactly kMaxLength units.
    EXPECT_EQ(cut.size(), SearchText::kMaxLength);
    EXPECT_TRUE(pasted.startsWith(cut));

    // Decomposed letters of three units each: the cut falls before the letter that would
    // be split, so every character kept is whole.
    const QString letter = QString::fromUtf8("o\xcc\x9b\xcc\xa3");
    const auto decomposed = letter.repeated(100);
    const auto kept = SearchText::limited(decomposed);
    // With three-unit letters, the kept length is the largest multiple of three not above the
    // limit: 3·floor(kMaxLength/3).
    EXPECT_EQ(kept.size() % letter.size(), 0);
    EXPECT_LE(kept.size(), SearchText::kMaxLength);
    EXPECT_GT(kept.size(), SearchText::kMaxLength - letter.size());
    // characterCount counts each three-unit letter as one character.
    EXPECT_EQ(SearchText::characterCount(kept), kept.size() / letter.size());
}

// --- Stop row kinds ------------------------------------------------------------------------

TEST(SearchViewTypeTest, RowKindsFollowTheRouteLength) {
    // forRow(index, stop count): row 0 is always pickup. With two stops row 1 is a plain drop-off.
    // With three stops, rows 1 and 2 are the first and second drop-off.
    EXPECT_EQ(SearchViewTypeHelper::forRow(0, 2), SearchViewType::pickup);
    EXPECT_EQ(SearchViewTypeHelper::forRow(1, 2), SearchViewType::dropOff);
    EXPECT_EQ(SearchViewTypeHelper::forRow(0, 3), SearchViewType::pickup);
    EXPECT_EQ(SearchViewTypeHelper::forRow(1, 3), SearchViewType::firstDropOff);
    EXPECT_EQ(SearchViewTypeHelper::forRow(2, 3), SearchViewType::secondDropOff);

    // Only the drop-off rows have a right button; each does one thing.
    EXPECT_FALSE(SearchViewTypeHelper::showsRightButton(SearchViewType::pickup));
    // dropOff's button adds a stop, firstDropOff's removes one, and secondDropOff's swaps.
    EXPECT_EQ(SearchViewTypeHelper::rightAction(SearchViewType::dropOff), SearchViewAction::add);
    EXPECT_EQ(SearchViewTypeHelper::rightAction(SearchViewType::firstDropOff),
              SearchViewAction::remove);
    EXPECT_EQ(SearchViewTypeHelper::rightAction(SearchViewType::secondDropOff),
              SearchViewAction::swap);
    EXPECT_TRUE(SearchViewTypeHelper::leftImage(SearchViewType::secondDropOff)
                    .endsWith(QStringLiteral("ic_two_drop_off.png")));
}

// --- Place with entrances ------------------------------------------------------------------

Feature placeWithEntrances(int count) {
    // The geometry lists longitude first, while each entrance's vector lists latitude first.
    // Entrance i is named "Cổng i+1", coded "Ci+1", and sits 0.0001·i further north.
    Feature feature;
    feature.geometry = Geometry{"Point", {106.698019, 10.772522}};
    feature.properties.name = "Chợ Bến Thành, Lê Lợi, Quận 1";
    for (int i = 0; i < count; ++i) {
        feature.properties.entrances.emplace_back(
            "Cổng " + std::to_string(i + 1), "C" + std::to_string(i + 1),
            std::vector<double>{10.772 + i * 0.0001, 106.698});
    }
    return feature;
}

// Projects rows to their kinds so whole row sequences can be compared.
std::vector<SuggestionRow::Kind> kindsOf(const std::vector<SuggestionRow>& rows) {
    std::vector<SuggestionRow::Kind> kinds;
    for (const auto& row : rows) {
        kinds.push_back(row.kind);
    }
    return kinds;
}

struct EntranceRow {
    // shownFolded is the number of entrance rows before toggling. hasToggle says whether a toggle
    // row ends the list.
    const char* name;
    int entrances;
    int shownFolded;
    bool hasToggle;
};

void PrintTo(const EntranceRow& row, std::ostream* out) {
    *out << row.name;
}

class EntranceWidgetTest : public ::testing::TestWithParam<EntranceRow> {};

TEST_P(EntranceWidgetTest, ListsTheFirstThreeEntrancesAndATogglePastThree) {
    const auto& c = GetParam();
    AddressHaveEntranceWidget widget(placeWithEntrances(c.entrances), 4);
    std::vector<SuggestionRow> rows;
    // Row order is a header, then the entrance rows, then a toggle when there are more than three
    // entrances.
    widget.appendRows(rows, false);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().kind, SuggestionRow::Kind::entranceHeader);
    // The header splits the name at its first comma: the title is the part before it, the subtitle
    // the rest.
    EXPECT_EQ(rows.front().title, QStringLiteral("Chợ Bến Thành"));
    EXPECT_EQ(rows.front().subtitle, QStringLiteral("Lê Lợi, Quận 1"));
    const auto entranceRows = std::count_if(rows.begin(), rows.end(), [](const auto& row) {
        return row.kind == SuggestionRow::Kind::entrance;
    });
    EXPECT_EQ(entranceRows, c.shownFolded);
    ASSERT_EQ(rows.back().kind == SuggestionRow::Kind::entranceToggle, c.hasToggle);
    if (!c.hasToggle) {
        return;
    }
    // The folded toggle shows how many entrances are hidden. For seven entrances that is 7 − 3 =
    // 4.
    EXPECT_EQ(rows.back().title, qtTrId("see_all_entrances").arg(c.entrances - 3));

    widget.toggleShowAllEntrances();
    rows.clear();
    widget.appendRows(rows, false);
    // Expanded, the list shows the header, every entrance and the toggle. For seven entrances that
    // is 9 rows, and the toggle now reads "hide".
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.entrances) + 2);
    EXPECT_EQ(rows.back().title, qtTrId("hide"));
    EXPECT_TRUE(rows.back().expanded);
}

INSTANTIATE_TEST_SUITE_P(Rows, EntranceWidgetTest,
                         ::testing::Values(EntranceRow{"one", 1, 1, false},
                                           EntranceRow{"three", 3, 3, false},
                                           EntranceRow{"four", 4, 3, true},
                                           EntranceRow{"seven", 7, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntranceWidgetSelectionTest, APickupMustBeAnEntrance) {
    // Passing true to appendRows disables the header row. For a pickup, choosePlace(true) then
    // gives nothing, while choosePlace(false) gives a stop with no entrance name.
    AddressHaveEntranceWidget widget(placeWithEntrances(4), 0);
    std::vector<SuggestionRow> rows;
    widget.appendRows(rows, true);
    EXPECT_FALSE(rows.front().enabled);
    EXPECT_FALSE(widget.choosePlace(true));
    const auto place = widget.choosePlace(false);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->entranceName(), std::nullopt);

    // Index 2 is the third entrance, so the stop carries the code "C3".
    const auto stop = widget.chooseEntrance(2);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->entranceName(), std::optional<std::string>("C3"));
    // Choosing another makes it the only selected one.
    widget.chooseEntrance(0);
    const auto& entrances = widget.feature().properties.entrances;
    EXPECT_EQ(std::count_if(entrances.begin(), entrances.end(),
                            [](const Entrance& e) { return e.selected; }),
              1);
    EXPECT_TRUE(entrances[0].selected);
    // Index 4 is past the last of four entrances, so nothing is chosen.
    EXPECT_FALSE(widget.chooseEntrance(4));

    // Closed, only the place's row is left.
    widget.toggleExpanded();
    rows.clear();
    widget.appendRows(rows, true);
    EXPECT_EQ(kindsOf(rows), std::vector<SuggestionRow::Kind>{SuggestionRow::Kind::entranceHeader});
    EXPECT_FALSE(rows.front().expanded);
}

// --- Suggestion list model -----------------------------------------------------------------

SuggestionRow addressRow(const char* title, int index) {
    // Each row targets the suggestion at the given index. RowNameRole is built from that target,
    // for example "suggestion_1".
    return SuggestionRow::address(AddressType::suggest, QString::fromUtf8(title), {},
                                  {.kind = SuggestionTarget::Kind::suggestion, .index = index});
}

struct ModelSignals {
    // The spies start recording when constructed. Each block makes a fresh set, so the counts
    // cover only that block's setRows.
    explicit ModelSignals(SuggestionListModel& model)
        : changed(&model, &QAbstractItemModel::dataChanged),
          inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved),
          reset(&model, &QAbstractItemModel::modelReset) {}

    QSignalSpy changed;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy reset;
};

TEST(SuggestionListModelTest, AppliesNewRowsAsTheSmallestChangeThatKeepsDelegatesOfTheirKind) {
    SuggestionListModel model;
    // The tester fails at once if any signal the model emits leaves its rows inconsistent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The rows are an address, a gap, and two more addresses, so row 1 has a different kind from
    // its neighbours.
    const std::vector<SuggestionRow> first{addressRow("A", 0), SuggestionRow::gapOf(9),
                                           addressRow("B", 1), addressRow("C", 2)};
    model.setRows(first);
    EXPECT_EQ(model.rowCount(), 4);

    {
        // The same rows: nothing to tell.
        ModelSignals spy(model);
        model.setRows(first);
        EXPECT_EQ(spy.changed.size() + spy.inserted.size() + spy.removed.size(), 0);
    }
    {
        // Two neighbouring rows of the same kinds changed: one update for both, in place.
        ModelSignals spy(model);
        // Rows 2 and 3 change text but keep their kind. They get one dataChanged spanning both,
        // and the new fifth row is inserted at index 4.
        model.setRows({addressRow("A", 0), SuggestionRow::gapOf(9), addressRow("B2", 1),
                       addressRow("C2", 2), addressRow("D", 3)});
        ASSERT_EQ(spy.changed.size(), 1);
        // The dataChanged arguments are top-left and bottom-right. The rowsInserted and
        // rowsRemoved arguments are parent, first and last.
        EXPECT_EQ(spy.changed[0][0].toModelIndex().row(), 2);
        EXPECT_EQ(spy.changed[0][1].toModelIndex().row(), 3);
        ASSERT_EQ(spy.inserted.size(), 1);
        EXPECT_EQ(spy.inserted[0][1].toInt(), 4);
        EXPECT_EQ(spy.removed.size(), 0);
        EXPECT_EQ(model.data(model.index(3), SuggestionListModel::TitleRole).toString(),
                  QStringLiteral("C2"));
    }
    {
        // A row changes kind at 1: from there the rows are replaced, so the view picks the
        // right delegate for each.
        ModelSignals spy(model);
        // The old rows are A, gap, B2, C2, D. Row 1 changes from gap to address, so rows 1–4 are
        // removed and the new row 1 is inserted, with no reset.
        model.setRows({addressRow("A", 0), addressRow("B", 1)});
        EXPECT_EQ(spy.changed.size(), 0);
        ASSERT_EQ(spy.removed.size(), 1);
        EXPECT_EQ(spy.removed[0][1].toInt(), 1);
        EXPECT_EQ(spy.removed[0][2].toInt(), 4);
        ASSERT_EQ(spy.inserted.size(), 1);
        EXPECT_EQ(spy.inserted[0][1].toInt(), 1);
        EXPECT_EQ(spy.inserted[0][2].toInt(), 1);
        EXPECT_EQ(spy.reset.size(), 0);
    }
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1), SuggestionListModel::KindRole).toString(),
              QStringLiteral("address"));
    EXPECT_EQ(model.data(model.index(1), SuggestionListModel::RowNameRole).toString(),
              QStringLiteral("suggestion_1"));
    // An index past the last row gives a null pointer.
    EXPECT_EQ(model.at(2), nullptr);
}

}  // namespace
}  // namespace tindaro
