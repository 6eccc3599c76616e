/*
 * Shows one promo code in detail and lets the rider use it. The constructor reads from the route
 * arguments either the full code or just its text. initState then hands the code to the cubit, or
 * asks the cubit to fetch it. Each loaded state the listener delivers is copied into the screen's
 * properties by show. Tapping use closes the screen with a marker that the opener checks.
 */
#include "presentation/view/screen_promo_code/promo_code_detail_screen.h"

#include "core/logger.h"
#include "platform_channel/url_opener.h"
#include "presentation/navigation/arguments/promo_code_detail_arguments.h"
#include "presentation/view/screen_promo_code/promo_code_list_model.h"
#include "presentation/view/screen_promo_code/promo_terms.h"

namespace tindaro {

namespace {

constexpr const char* kBannerPlaceholder = "image://tindaro/banner_promotion.png";

}  // namespace

PromoCodeDetailScreen::PromoCodeDetailScreen(Navigator& navigator, Route& route,
                                             Language language)
    : Screen(navigator, route), language_(language), bannerUrl_(QString::fromLatin1(kBannerPlaceholder)) {
    // The arguments are either PromoCodeDetailArguments, which carry the code's data, or a bare
    // string holding the code text alone; any other value leaves code_ empty and given_ unset.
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
        navigator(), cubit_, [this](const PromoCodeCubit::State& state) { onState(state); });
    // A given code still goes through the cubit rather than straight to show, so both paths reach
    // the fields through the same loaded state.
    if (given_) {
        cubit_->setPromoCode(*given_);
    } else {
        cubit_->getPromoCode(code_);
    }
}

void PromoCodeDetailScreen::onState(const PromoCodeCubit::State& state) {
    if (const auto* loaded = std::get_if<UIDataLoadedState<PromoCode>>(&state)) {
        show(loaded->data);
    }
}

void PromoCodeDetailScreen::show(const PromoCode& code) {
    // loaded turns true with the first code only; later codes update the fields but do not emit
    // loadedChanged again.
    const bool first = !shown_;
    shown_ = code;
    const auto content = QString::fromStdString(code.localizeContent().localize(language_));
    assign(termsAreHtml_, code.isHtmlContent, &PromoCodeDetailScreen::termsAreHtmlChanged);
    // Only non-empty HTML is passed through PromoTerms; plain text is shown as it came.
    assign(terms_, termsAreHtml_ && !content.isEmpty() ? PromoTerms::sanitised(content) : content,
           &PromoCodeDetailScreen::termsChanged);
    assign(title_, QString::fromStdString(code.description ? *code.description : code.id),
           &PromoCodeDetailScreen::titleChanged);
    assign(endTime_, PromoCodeListModel::endTimeText(code), &PromoCodeDetailScreen::endTimeChanged);
    assign(bannerUrl_,
           code.imageUrl.empty() ? QString::fromLatin1(kBannerPlaceholder)
                                 : QString::fromStdString(code.imageUrl),
           &PromoCodeDetailScreen::bannerUrlChanged);
    if (first) {
        emit loadedChanged();
    }
}

QString PromoCodeDetailScreen::buttonLabel() const {
    // The label and the enabled state are fixed at construction, since they depend only on given_.
    return qtTrId(given_ ? "use_now" : "use_later");
}

bool PromoCodeDetailScreen::buttonEnabled() const {
    // Validity can only be checked for a code given with its data, so a code known by its text
    // alone keeps the button enabled.
    return !given_ || PromoCodeListModel::isValid(*given_);
}

void PromoCodeDetailScreen::onUseTap() {
    // closing_ stops a second tap from closing the screen twice.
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
