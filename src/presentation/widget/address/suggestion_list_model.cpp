/*
 * Exposes a vector of suggestion rows to a list view through named roles, and applies each new set
 * of rows with the smallest model change it can find. Kind names pick the view's delegate, so
 * `setRows` keeps every leading row whose kind is unchanged and reports only the rows whose
 * contents changed. Row names combine a target's kind with its indices, so one place's rows keep
 * the same name as long as its position stays the same.
 */
#include "presentation/widget/address/suggestion_list_model.h"

namespace tindaro {

int SuggestionListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

const SuggestionRow* SuggestionListModel::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(index)];
}

QString SuggestionListModel::kindName(SuggestionRow::Kind kind) {
    switch (kind) {
        case SuggestionRow::Kind::address:
            return QStringLiteral("address");
        case SuggestionRow::Kind::gap:
            return QStringLiteral("gap");
        case SuggestionRow::Kind::header:
            return QStringLiteral("header");
        case SuggestionRow::Kind::entranceHeader:
            return QStringLiteral("entranceHeader");
        case SuggestionRow::Kind::entrance:
            return QStringLiteral("entrance");
        case SuggestionRow::Kind::entranceToggle:
            return QStringLiteral("entranceToggle");
        case SuggestionRow::Kind::attribution:
            return QStringLiteral("attribution");
    }
    return {};
}

QString SuggestionListModel::rowName(const SuggestionRow& row) {
    using Kind = SuggestionTarget::Kind;
    const auto& target = row.target;
    // Appends the target's `index`; a target with no index gives its -1 default, for example
    // "suggestion_-1".
    const auto indexed = [&target](const char* name) {
        return QLatin1String(name) + QString::number(target.index);
    };
    switch (target.kind) {
        case Kind::none:
            return kindName(row.kind);
        case Kind::currentLocation:
            return QStringLiteral("currentLocation");
        case Kind::savePlacesHeader:
            return QStringLiteral("savePlacesHeader");
        case Kind::addSavePlace:
            return QStringLiteral("addSavePlace");
        case Kind::savePlace:
            return indexed("savePlace_");
        case Kind::matchingSavePlace:
            return indexed("matchingSavePlace_");
        case Kind::frequentUsed:
            return indexed("frequentUsed_");
        case Kind::suggestion:
            return indexed("suggestion_");
        case Kind::searchByGoogle:
            return QStringLiteral("searchByGoogle");
        case Kind::entrancePlace:
            return indexed("entrancePlace_");
        case Kind::entrance:
            // An entrance is named by both indices: entrance 1 of suggestion 2 is "entrance_2_1".
            return indexed("entrance_") + QLatin1Char('_') + QString::number(target.entrance);
        case Kind::entranceShowAll:
            return indexed("entranceShowAll_");
    }
    return {};
}

QVariant SuggestionListModel::data(const QModelIndex& index, int role) const {
    const auto* row = at(index.row());
    // Rows outside the list and indices with a parent give an empty value for every role.
    if (!row || index.parent().isValid()) {
        return {};
    }
    switch (role) {
        case KindRole:
            return kindName(row->kind);
        case IconRole:
            // Only address rows and entrance headers get an icon; every other kind gives an empty
            // string.
            return row->kind == SuggestionRow::Kind::address ||
                           row->kind == SuggestionRow::Kind::entranceHeader
                       ? addressTypeIcon(row->type)
                       : QString();
        case TitleRole:
            return row->title;
        case SubtitleRole:
            return row->subtitle;
        case ActionRole:
            return row->action;
        case RowHeightRole:
            return row->height;
        case EnabledRole:
            return row->enabled;
        case ExpandedRole:
            return row->expanded;
        case TrailingImageRole:
            // Only the search-by-Google address row shows the trailing logo.
            return row->kind == SuggestionRow::Kind::address &&
                           row->type == AddressType::searchByGoogle
                       ? QStringLiteral("image://tindaro/ic_google_logo.png")
                       : QString();
        case RowNameRole:
            return rowName(*row);
        default:
            return {};
    }
}

QHash<int, QByteArray> SuggestionListModel::roleNames() const {
    // These are the names the view's delegates read; "tappable" is the name that carries a row's
    // `enabled`.
    return {{KindRole, "kind"},
            {IconRole, "icon"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {ActionRole, "action"},
            {RowHeightRole, "rowHeight"},
            {EnabledRole, "tappable"},
            {ExpandedRole, "expanded"},
            {TrailingImageRole, "trailingImage"},
            {RowNameRole, "rowName"}};
}

void SuggestionListModel::setRows(std::vector<SuggestionRow> rows) {
    // A view picks a row's delegate by its kind when it creates it: rows keep their
    // delegate only while the kind stays. The leading rows whose kinds still match are
    // updated in place (runs of changed rows reported together); from the first row whose
    // kind differs, the old rows are removed and the new ones inserted.
    std::size_t same = 0;
    // Only positions present in both lists can match, so `same` never passes the shorter list's
    // length.
    const auto common = std::min(rows_.size(), rows.size());
    while (same < common && rows_[same].kind == rows[same].kind) {
        ++same;
    }
    std::size_t runStart = same;
    // `runStart == same` means no run is open; the loop goes one step past the matched rows so a
    // run reaching the last matched row is still reported. With `same` 4 and only rows 1 and 2
    // changed, row 1 opens a run, row 2 extends it, and row 3 reports rows 1 to 2.
    for (std::size_t i = 0; i <= same; ++i) {
        const bool changed = i < same && !(rows_[i] == rows[i]);
        if (changed) {
            // Only changed rows are moved in; equal rows keep their old object.
            rows_[i] = std::move(rows[i]);
            if (runStart == same) {
                runStart = i;
            }
        } else if (runStart != same) {
            emit dataChanged(index(static_cast<int>(runStart)), index(static_cast<int>(i) - 1));
            runStart = same;
        }
    }
    // Old rows are removed before the new ones are inserted, so the insertion always starts at row
    // `same`. With old kinds address, gap, address and new kinds address, address, address, `same`
    // is 1: row 0 may be updated, old rows 1 and 2 are removed and new rows 1 and 2 inserted.
    if (rows_.size() > same) {
        beginRemoveRows({}, static_cast<int>(same), static_cast<int>(rows_.size()) - 1);
        rows_.resize(same);
        endRemoveRows();
    }
    if (rows.size() > same) {
        beginInsertRows({}, static_cast<int>(same), static_cast<int>(rows.size()) - 1);
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin() + static_cast<long>(same)),
                     std::make_move_iterator(rows.end()));
        endInsertRows();
    }
}

}  // namespace tindaro
