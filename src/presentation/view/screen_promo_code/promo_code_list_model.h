#pragma once

#include "domain/entities/promo_code/promo_code.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <vector>

namespace tindaro {

/// The code cards of the promo-code list, page after page, with the texts a card shows.
class PromoCodeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        CodeRole = Qt::UserRole + 1,
        TitleRole,
        EndTimeRole,
        RemainingUseRole,
        ImageUrlRole,
        ValidRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Adds a page after the codes already shown.
    void append(const std::vector<PromoCode>& codes);
    std::size_t size() const { return codes_.size(); }
    /// The code of `row`; null outside the list.
    const PromoCode* at(int row) const;

    /// A card's title: the description, or the code itself when there is none.
    static QString cardTitle(const PromoCode& code);
    /// "Valid until …" with the end time as the screens write dates.
    static QString endTimeText(const PromoCode& code);
    /// An absent verdict counts as not valid.
    static bool isValid(const PromoCode& code) { return code.valid.value_or(false); }

private:
    std::vector<PromoCode> codes_;
};

}  // namespace tindaro
