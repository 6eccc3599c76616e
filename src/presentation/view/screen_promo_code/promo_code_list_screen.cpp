#include "presentation/view/screen_promo_code/promo_code_list_screen.h"

#include "core/async/start_detached.h"
#include "core/logger.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"
#include "presentation/navigation/route_names.h"
#include "presentation/view/screen_promo_code/promo_code_detail_arguments.h"
#include "presentation/widget/toast_utils.h"

namespace tindaro {

PromoCodeListScreen::PromoCodeListScreen(Navigator& navigator, Route& route)
    : Screen(navigator, route) {
    if (const auto* order = std::any_cast<std::shared_ptr<OrderInfo>>(&settings().arguments)) {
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
        navigator(), cubit_, [this](const UIStatePtr& state) { onState(state); });
    requestNextPage();
}

void PromoCodeListScreen::requestNextPage() {
    if (pageRequested_ || lastPageSeen_ || closing_) {
        return;
    }
    pageRequested_ = true;
    try {
        cubit_->getPromoCodePage(*order_, static_cast<int>(received_));
    } catch (const std::exception& error) {
        // An order without a service or a payment method is offered no codes.
        logger().error(std::string("Promo code list: ") + error.what());
        pageRequested_ = false;
        lastPageSeen_ = true;
        firstPageShown_ = true;
        emit pagesChanged();
    }
}

void PromoCodeListScreen::onState(const UIStatePtr& state) {
    if (const auto* page =
            dynamic_cast<const UIDataLoadedState<std::vector<PromoCode>>*>(state.get())) {
        pageRequested_ = false;
        // A page shorter than asked is the last one; codes without uses left are not shown
        // but count for the offset.
        received_ += cubit_->receivedInLastPage();
        lastPageSeen_ = cubit_->receivedInLastPage() < static_cast<std::size_t>(kPageSize);
        codes_.append(page->data);
        firstPageShown_ = true;
        emit pagesChanged();
    } else if (const auto* applied = dynamic_cast<const ApplyPromoCodeSuccess*>(state.get())) {
        ToastUtil::showSuccessMsg(navigator(), qtTrId("apply_promo_success"));
        closing_ = true;
        close(applied->orderInfo);
    } else if (dynamic_cast<const ApplyPromoCodeFailed*>(state.get()) != nullptr) {
        ToastUtil::showErrorMsg(navigator(), qtTrId("invalid_promo_code"));
    } else if (dynamic_cast<const UIErrorState*>(state.get()) != nullptr) {
        // The toast is the shared listener's. A failed page keeps the codes shown; scrolling
        // near the end again asks for it again.
        pageRequested_ = false;
    }
}

QString PromoCodeListScreen::onCodeEdited(const QString& text) {
    const auto upper = text.toUpper();
    if (upper != codeText_) {
        codeText_ = upper;
        emit codeTextChanged();
    }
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
    startDetached(openDetail(this, *code));
}

QCoro::Task<> PromoCodeListScreen::openDetail(QPointer<PromoCodeListScreen> self, PromoCode promo) {
    const auto code = promo.id;
    auto shown = self->navigator().pushNamed(RouteNames::kPromoCodeDetail,
                                             PromoCodeDetailArguments{code, std::move(promo)});
    const std::any answer = co_await std::move(shown);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (const auto* said = std::any_cast<std::string>(&answer);
        said && *said == PromoCodeDetailArguments::kUsed) {
        self->apply(code);
    }
}

void PromoCodeListScreen::onNearEnd() {
    if (firstPageShown_) {
        requestNextPage();
    }
}

void PromoCodeListScreen::onBackTap() {
    closing_ = true;
    close();
}

void PromoCodeListScreen::apply(const std::string& code) {
    if (closing_ || code.empty()) {
        return;
    }
    cubit_->applyPromoCode(order_, code);
}

}  // namespace tindaro
