#pragma once

#include "config/language.h"
#include "domain/entities/promo_code/promo_code.h"
#include "presentation/blocs/promo_code/promo_code_cubit.h"
#include "presentation/navigation/screen.h"
#include "presentation/widget/bloc_listener_widget.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <memory>
#include <optional>

namespace tindaro {

/// "/promo-code-detail": one code with its banner, end time and terms, and a button to use
/// it. Opened from the promo list with the code's data, or from the booking screen with the
/// code text alone (then the code is asked for). Closes with "use" when the button is
/// tapped; the opener decides what using it means.
class PromoCodeDetailScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString endTime READ endTime NOTIFY endTimeChanged)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY bannerUrlChanged)
    Q_PROPERTY(QString terms READ terms NOTIFY termsChanged)
    Q_PROPERTY(bool termsAreHtml READ termsAreHtml NOTIFY termsAreHtmlChanged)
    Q_PROPERTY(QString buttonLabel READ buttonLabel CONSTANT)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled CONSTANT)

public:
    PromoCodeDetailScreen(Navigator& navigator, Route& route, Language language);

    void initState() override;

    bool loaded() const { return shown_.has_value(); }
    /// The description, or the code when there is none (an empty description stays empty).
    QString title() const { return title_; }
    QString endTime() const { return endTime_; }
    QString bannerUrl() const { return bannerUrl_; }
    /// Plain text, or rich text already made safe; empty while nothing is loaded.
    QString terms() const { return terms_; }
    bool termsAreHtml() const { return termsAreHtml_; }
    QString buttonLabel() const;
    bool buttonEnabled() const;

    Q_INVOKABLE void onUseTap();
    Q_INVOKABLE void onCloseTap();
    /// A link in the terms: handed to the platform's URL opener.
    Q_INVOKABLE void onLinkTap(const QString& url);

signals:
    void loadedChanged();
    void titleChanged();
    void endTimeChanged();
    void bannerUrlChanged();
    void termsChanged();
    void termsAreHtmlChanged();

private:
    void onState(const PromoCodeCubit::State& state);
    void show(const PromoCode& code);

    Language language_;
    std::string code_;
    std::optional<PromoCode> given_;
    std::optional<PromoCode> shown_;
    QString title_;
    QString endTime_;
    QString bannerUrl_;
    QString terms_;
    bool termsAreHtml_ = false;
    std::shared_ptr<PromoCodeCubit> cubit_;
    std::unique_ptr<BlocListenerWidget> listener_;
    bool closing_ = false;
};

}  // namespace tindaro
