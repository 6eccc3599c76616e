#pragma once

#include "presentation/widget/address/suggestion_row.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <vector>

namespace tindaro {

/// The rows of a suggestion area for its list view. A new set of rows is applied as a small
/// change: rows that stayed the same are left alone and rows of the same kind are updated in
/// place, so the view keeps those delegates; only the rest is removed and inserted.
class SuggestionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IconRole,
        TitleRole,
        SubtitleRole,
        ActionRole,
        RowHeightRole,
        EnabledRole,
        ExpandedRole,
        TrailingImageRole,
        RowNameRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<SuggestionRow> rows);
    const std::vector<SuggestionRow>& rows() const { return rows_; }
    /// The row at `index`, or null outside the list.
    const SuggestionRow* at(int index) const;

    /// The kind's name as the view chooses its delegate by it.
    static QString kindName(SuggestionRow::Kind kind);
    /// A stable name for tests and accessibility tools: the target's kind and indices.
    static QString rowName(const SuggestionRow& row);

private:
    std::vector<SuggestionRow> rows_;
};

}  // namespace tindaro
