/*
 * Backs the promo-code list with a growing vector of codes, exposed to QML through named roles.
 * Pages are appended and never replaced. Each role's text is built on demand from the stored code
 * by static helpers, which the detail and list screens also call.
 */
#include "presentation/view/screen_promo_code/promo_code_list_model.h"

#include "utils/date_time_format.h"
#include "utils/number_utils.h"

namespace tindaro {

int PromoCodeListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(codes_.size());
}

QVariant PromoCodeListModel::data(const QModelIndex& index, int role) const {
    // at rejects out-of-range rows, so an invalid index and a stale row both give an empty
    // variant.
    const auto* code = at(index.row());
    if (!index.isValid() || code == nullptr) {
        return {};
    }
    switch (role) {
        case CodeRole:
            return QString::fromStdString(code->id);
        case TitleRole:
            return cardTitle(*code);
        case EndTimeRole:
            return endTimeText(*code);
        case RemainingUseRole:
            // The remaining uses are shown as an "x" followed by the count as formatNumber writes
            // it.
            return QStringLiteral("x") + QString::fromStdString(NumberUtils::formatNumber(
                                             static_cast<double>(code->remainingUse)));
        case ImageUrlRole:
            return QString::fromStdString(code->imageUrl);
        case ValidRole:
            return isValid(*code);
        default:
            return {};
    }
}

QHash<int, QByteArray> PromoCodeListModel::roleNames() const {
    return {{CodeRole, "code"},         {TitleRole, "title"},
            {EndTimeRole, "endTime"},   {RemainingUseRole, "remainingUse"},
            {ImageUrlRole, "imageUrl"}, {ValidRole, "valid"}};
}

void PromoCodeListModel::append(const std::vector<PromoCode>& codes) {
    // An empty page adds nothing; without this return, beginInsertRows would get a last row before
    // its first.
    if (codes.empty()) {
        return;
    }
    const auto first = static_cast<int>(codes_.size());
    // Rows are announced as an inclusive range: appending 5 codes to 20 inserts rows 20 to 24.
    beginInsertRows({}, first, first + static_cast<int>(codes.size()) - 1);
    codes_.insert(codes_.end(), codes.begin(), codes.end());
    endInsertRows();
}

const PromoCode* PromoCodeListModel::at(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= codes_.size()) {
        return nullptr;
    }
    return &codes_[static_cast<std::size_t>(row)];
}

QString PromoCodeListModel::cardTitle(const PromoCode& code) {
    // Unlike the detail screen's title, an empty description here also falls back to the code.
    if (code.description && !code.description->empty()) {
        return QString::fromStdString(*code.description);
    }
    return QString::fromStdString(code.id);
}

QString PromoCodeListModel::endTimeText(const PromoCode& code) {
    return qtTrId("end_time")
        .arg(QString::fromStdString(DateTimeUtils::formatDateTimeByPattern(code.endTime)));
}

}  // namespace tindaro
