/*
 * Runs the promo-code list for an order. Pages of codes are fetched from the cubit one at a time,
 * with received_ as the next offset, and appended to the model. A typed or tapped code is sent to
 * the cubit to apply. The cubit's states come back through the listener into onState, which
 * advances paging, reports the apply result or closes with the updated order. Once closing_ is
 * set, no further page request or apply goes out.
 */
#include "presentation/view/screen_promo_code/promo_code_list_screen.h"

#include "core/async/start_detached.h"
#include "core/logger.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"
#include "presentation/navigation/route_names.h"
#include "presentation/navigation/arguments/promo_code_detail_arguments.h"
#include "presentation/widget/toast_utils.h"

namespace tindaro {

PromoCodeListScreen::PromoCodeListScreen(Navigator& navigator, Route& route)
    : Screen(navigator, route) {
    // Without an OrderInfo argument, order_ stays empty and initState closes the screen at once.
    if (const auto* order = std::any_cast<OrderInfo>(&settings().arguments)) {
        order_ = *order;
    }
}

void PromoCodeListScreen::initState() {
    if (!order_) {
        close();
        return;
    }
    cubit_ = scope().get<PromoCodeCubit>();
    listener_ = std::make_unique<BlocListenerWidget>(
        navigator(), cubit_, [this](const PromoCodeCubit::State& state) { onState(state); });
    requestNextPage();
}

void PromoCodeListScreen::requestNextPage() {
    // At most one page is in flight at a time, and none is asked for after the last page or once
    // the screen is closing.
    if (pageRequested_ || lastPageSeen_ || closing_) {
        return;
    }
    pageRequested_ = true;
    try {
        // received_ is the offset: after two full pages of 20, the third is asked for from 40.
        cubit_->getPromoCodePage(*order_, static_cast<int>(received_));
    } catch (const std::exception& error) {
        // An order without a service or a payment method is offered no codes.
        logger().error(std::string("Promo code list: ") + error.what());
        // A request that throws counts as the end of the list, so the list shows what it has and
        // asks for no further page.
        pageRequested_ = false;
        lastPageSeen_ = true;
        pageShown();
    }
}

void PromoCodeListScreen::pageShown() {
    assign(firstPageShown_, true, &PromoCodeListScreen::firstPageShownChanged);
    // isEmpty counts the shown codes, so a list whose pages held only used-up codes shows as
    // empty.
    assign(isEmpty_, codes_.size() == 0, &PromoCodeListScreen::isEmptyChanged);
}

void PromoCodeListScreen::onState(const PromoCodeCubit::State& state) {
    std::visit(
        Overloaded{
            [](const UIInitialState&) {},
            [](const UILoadingState&) {},
            [](const UIDataLoadedState<PromoCode>&) {},
            [this](const UIDataLoadedState<std::vector<PromoCode>>& page) {
                pageRequested_ = false;
                // A page shorter than asked is the last one; codes without uses left are not
                // shown but count for the offset.
                received_ += cubit_->receivedInLastPage();
                // For example, 20 received of the 20 asked for allows another page, while 13 of 20
                // ends paging.
                lastPageSeen_ = cubit_->receivedInLastPage() < static_cast<std::size_t>(kPageSize);
                codes_.append(page.data);
                pageShown();
            },
            [this](const ApplyPromoCodeSuccess& applied) {
                ToastUtil::showSuccessMsg(navigator(), qtTrId("apply_promo_success"));
                closing_ = true;
                close(applied.orderInfo);
            },
            [this](const ApplyPromoCodeFailed&) {
                ToastUtil::showErrorMsg(navigator(), qtTrId("invalid_promo_code"));
            },
            [this](const UIErrorState&) {
                // The toast is the shared listener's. A failed page keeps the codes shown;
                // scrolling near the end again asks for it again.
                pageRequested_ = false;
            },
        },
        state);
}

QString PromoCodeListScreen::onCodeEdited(const QString& text) {
    // The field always holds capitals, and canApply ignores blanks, so a field of spaces cannot be
    // applied.
    const auto upper = text.toUpper();
    assign(codeText_, upper, &PromoCodeListScreen::codeTextChanged);
    assign(canApply_, !codeText_.trimmed().isEmpty(), &PromoCodeListScreen::canApplyChanged);
    return upper;
}

void PromoCodeListScreen::onClearTap() {
    onCodeEdited({});
}

void PromoCodeListScreen::onApplyTap() {
    if (!canApply()) {
        return;
    }
    emit focusDropRequested();
    apply(codeText_.trimmed().toStdString());
}

void PromoCodeListScreen::onUseNowTap(int row) {
    const auto* code = codes_.at(row);
    if (code == nullptr || !PromoCodeListModel::isValid(*code)) {
        return;
    }
    emit focusDropRequested();
    apply(code->id);
}

void PromoCodeListScreen::onCardTap(int row) {
    const auto* code = codes_.at(row);
    if (code == nullptr) {
        return;
    }
    emit focusDropRequested();
    const auto id = code->id;
    // The detail screen answers with kUsed when its button was tapped; the code is then applied
    // here, against this screen's order.
    whenDone(navigator().pushNamed(RouteNames::kPromoCodeDetail, PromoCodeDetailArguments{id, *code}),
             [this, id](const std::any& answer) {
                 if (const auto* said = std::any_cast<std::string>(&answer);
                     said && *said == PromoCodeDetailArguments::kUsed) {
                     apply(id);
                 }
             });
}

void PromoCodeListScreen::onNearEnd() {
    // Scrolling before the first page has arrived is ignored, because initState has already asked
    // for that page.
    if (firstPageShown_) {
        requestNextPage();
    }
}

void PromoCodeListScreen::onBackTap() {
    closing_ = true;
    close();
}

void PromoCodeListScreen::apply(const std::string& code) {
    // The field, the card button and the detail screen all reach apply, and all of them stop here
    // once the screen is closing.
    if (closing_ || code.empty()) {
        return;
    }
    cubit_->applyPromoCode(*order_, code);
}

}  // namespace tindaro
