#pragma once

#include "domain/entities/special_request/special_request.h"
#include "platform_channel/platform_channel.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <optional>
#include <vector>

namespace tindaro {

class Navigator;
class Route;

/// The special-request sheet: one row per offered on-off request, ticked or not, and the
/// apply button that hands back the ticked ones (those applied before first, in their
/// order, then the newly ticked ones in the order they were ticked).
class SpecialRequestsWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    /// One entry per offered request: "title" (name, and " - " price when it has one),
    /// "description", "icon", "learnMore" (it has a page to explain it) and "ticked".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    SpecialRequestsWidget(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                          std::string currency, std::vector<SpecialRequest> offered,
                          const std::vector<SpecialRequest>& applied);

    /// Opens the sheet from the bottom; completes with the ticked requests when the rider
    /// applies, or nothing when the sheet is dismissed.
    static QCoro::Task<std::optional<std::vector<SpecialRequest>>> show(
        Navigator& context, PlatformChannelPtr platformChannel, std::string currency,
        std::vector<SpecialRequest> offered, std::vector<SpecialRequest> applied);

    QVariantList rows() const;
    const std::vector<SpecialRequest>& selectedRequests() const { return selected_; }
    bool isTicked(const SpecialRequest& request) const;

    Q_INVOKABLE void onToggleTap(int index);
    Q_INVOKABLE void onLearnMoreTap(int index);
    Q_INVOKABLE void onApplyTap();

signals:
    void changed();

private:
    const SpecialRequest* offeredAt(int index) const;

    QPointer<Navigator> navigator_;
    QPointer<Route> route_;
    PlatformChannelPtr platformChannel_;
    std::string currency_;
    std::vector<SpecialRequest> offered_;
    /// Insertion-ordered, one entry per id.
    std::vector<SpecialRequest> selected_;
};

}  // namespace tindaro
