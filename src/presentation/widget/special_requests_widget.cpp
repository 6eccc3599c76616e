/*
 * Runs the special-request bottom sheet: show pushes a route whose factory builds this widget,
 * then awaits the value the route is removed with. The widget keeps the offered list and a
 * selection seeded from the earlier applied ones; toggles edit the selection and raise changed so
 * QML rereads rows, and apply removes the route with the selection as its result.
 */
#include "presentation/widget/special_requests_widget.h"

#include "core/async/start_detached.h"
#include "presentation/navigation/navigator.h"
#include "utils/number_utils.h"
#include "presentation/widget/qt_text.h"

#include <QVariantMap>
#include <algorithm>

namespace tindaro {

namespace {


}  // namespace

SpecialRequestsWidget::SpecialRequestsWidget(Navigator& navigator, Route& route,
                                             PlatformChannelPtr platformChannel,
                                             std::string currency,
                                             std::vector<SpecialRequest> offered,
                                             const std::vector<SpecialRequest>& applied)
    : navigator_(&navigator),
      route_(&route),
      platformChannel_(std::move(platformChannel)),
      currency_(std::move(currency)),
      offered_(std::move(offered)) {
    // Seeding through isTicked drops applied entries whose id repeats, keeping the first, so
    // selected_ holds each id once.
    for (const auto& request : applied) {
        if (!isTicked(request)) {
            selected_.push_back(request);
        }
    }
}

QCoro::Task<std::optional<std::vector<SpecialRequest>>> SpecialRequestsWidget::show(
    Navigator& context, PlatformChannelPtr platformChannel, std::string currency,
    std::vector<SpecialRequest> offered, std::vector<SpecialRequest> applied) {
    // The factory's captures are const, so each call copies them into the widget it builds.
    auto route = std::make_shared<Route>(
        RouteSettings{"special-requests"}, Route::Kind::BottomSheet,
        Route::viewFile("SpecialRequestSheet.qml"),
        [platformChannel = std::move(platformChannel), currency = std::move(currency),
         offered = std::move(offered), applied = std::move(applied)](
            Navigator& navigator, Route& self) -> std::unique_ptr<QObject> {
            return std::make_unique<SpecialRequestsWidget>(navigator, self, platformChannel,
                                                           currency, offered, applied);
        });
    route->setBarrierDismissible(true);
    route->setBackDismissible(true);
    auto shown = context.push(route);
    // The route's result comes back as std::any; only a vector of requests, as onApplyTap passes,
    // counts as applied, and any other result, such as a dismissal's, gives nullopt.
    const std::any result = co_await std::move(shown);
    if (const auto* chosen = std::any_cast<std::vector<SpecialRequest>>(&result)) {
        co_return *chosen;
    }
    co_return std::nullopt;
}

bool SpecialRequestsWidget::isTicked(const SpecialRequest& request) const {
    // Requests match by id alone, so a ticked entry may differ in its other fields from the
    // offered one.
    return std::ranges::any_of(selected_,
                               [&request](const SpecialRequest& s) { return s.id == request.id; });
}

const SpecialRequest* SpecialRequestsWidget::offeredAt(int index) const {
    // Negative or past-the-end indexes give null, which each tap handler treats as nothing to do.
    if (index < 0 || static_cast<std::size_t>(index) >= offered_.size()) {
        return nullptr;
    }
    return &offered_[static_cast<std::size_t>(index)];
}

QVariantList SpecialRequestsWidget::rows() const {
    QVariantList rows;
    for (const auto& request : offered_) {
        auto title = qtText(request.name);
        if (request.price) {
            title += QStringLiteral(" - ") +
                     qtText(NumberUtils::formatCurrency(*request.price, currency_));
        }
        rows.append(QVariantMap{{QStringLiteral("title"), title},
                                {QStringLiteral("description"), qtText(request.description)},
                                {QStringLiteral("icon"), qtText(request.iconUrl.value_or(""))},
                                {QStringLiteral("learnMore"), request.descriptionUrl.has_value() &&
                                                                  !request.descriptionUrl->empty()},
                                {QStringLiteral("ticked"), isTicked(request)}});
    }
    return rows;
}

void SpecialRequestsWidget::onToggleTap(int index) {
    const auto* request = offeredAt(index);
    if (!request) {
        return;
    }
    // Removing by id keeps the order of the rest, so apply still returns earlier ticks first.
    if (isTicked(*request)) {
        std::erase_if(selected_,
                      [request](const SpecialRequest& s) { return s.id == request->id; });
    } else {
        selected_.push_back(*request);
    }
    emit changed();
}

void SpecialRequestsWidget::onLearnMoreTap(int index) {
    const auto* request = offeredAt(index);
    // A missing or empty page link does nothing; the row's learnMore flag follows the same rule.
    if (!request || !request->descriptionUrl || request->descriptionUrl->empty()) {
        return;
    }
    // Started without waiting; the sheet goes on while the page opens.
    startDetached(platformChannel_->openWebPage(request->name, *request->descriptionUrl));
}

void SpecialRequestsWidget::onApplyTap() {
    // The pointers turn null once the navigator or route is destroyed; then the tap does nothing.
    if (navigator_ && route_) {
        navigator_->removeRoute(route_, selected_);
    }
}

}  // namespace tindaro
