#include "presentation/view/screen_promo_code/promo_code_detail_screen.h"

#include "config/app_config.h"
#include "core/logger.h"
#include "injector/service_registry.h"
#include "platform_channel/url_opener.h"
#include "presentation/view/screen_promo_code/promo_code_detail_arguments.h"
#include "presentation/view/screen_promo_code/promo_code_list_model.h"
#include "presentation/view/screen_promo_code/promo_terms.h"

namespace tindaro {

namespace {

constexpr const char* kBannerPlaceholder = "image://tindaro/banner_promotion.png";

}  // namespace

PromoCodeDetailScreen::PromoCodeDetailScreen(Navigator& navigator, Route& route)
    : Screen(navigator, route) {
    const auto& arguments = settings().arguments;
    if (const auto* full = std::any_cast<PromoCodeDetailArguments>(&arguments)) {
        code_ = full->code;
        given_ = full->promo;
    } else if (const auto* code = std::any_cast<std::string>(&arguments)) {
        code_ = *code;
    }
}

void PromoCodeDetailScreen::initState() {
    cubit_ = scope().get<PromoCodeCubit>();
    listener_ = std::make_unique<BlocListenerWidget>(
        navigator(), cubit_, [this](const UIStatePtr& state) { onState(state); });
    if (given_) {
        cubit_->setPromoCode(*given_);
    } else {
        cubit_->getPromoCode(code_);
    }
}

void PromoCodeDetailScreen::onState(const UIStatePtr& state) {
    if (const auto* loaded = dynamic_cast<const UIDataLoadedState<PromoCode>*>(state.get())) {
        show(loaded->data);
    }
}

void PromoCodeDetailScreen::show(const PromoCode& code) {
    shown_ = code;
    const auto content = QString::fromStdString(
        code.localizeContent().localize(injector().get<AppConfig>()->language));
    termsAreHtml_ = code.isHtmlContent;
    terms_ = termsAreHtml_ && !content.isEmpty() ? PromoTerms::sanitised(content) : content;
    emit codeChanged();
}

QString PromoCodeDetailScreen::title() const {
    if (!shown_) {
        return {};
    }
    return QString::fromStdString(shown_->description ? *shown_->description : shown_->id);
}

QString PromoCodeDetailScreen::endTime() const {
    return shown_ ? PromoCodeListModel::endTimeText(*shown_) : QString();
}

QString PromoCodeDetailScreen::bannerUrl() const {
    if (shown_ && !shown_->imageUrl.empty()) {
        return QString::fromStdString(shown_->imageUrl);
    }
    return QString::fromLatin1(kBannerPlaceholder);
}

QString PromoCodeDetailScreen::buttonLabel() const {
    return qtTrId(given_ ? "use_now" : "use_later");
}

bool PromoCodeDetailScreen::buttonEnabled() const {
    return !given_ || PromoCodeListModel::isValid(*given_);
}

void PromoCodeDetailScreen::onUseTap() {
    if (!buttonEnabled() || closing_) {
        return;
    }
    closing_ = true;
    close(std::string(PromoCodeDetailArguments::kUsed));
}

void PromoCodeDetailScreen::onCloseTap() {
    closing_ = true;
    close();
}

void PromoCodeDetailScreen::onLinkTap(const QString& url) {
    if (!UrlOpener::open(url)) {
        logger().error("Error");
    }
}

}  // namespace tindaro
