#pragma once

#include "domain/entities/order_info/order_info.h"
#include "presentation/blocs/promo_code/promo_code_cubit.h"
#include "presentation/navigation/screen.h"
#include "presentation/view/screen_promo_code/promo_code_list_model.h"
#include "presentation/widget/bloc_listener_widget.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

namespace tindaro {

/// "/promo-code-list", opened with a copy of the booking's order: the codes offered for it,
/// page after page, and a field to type a code. A code that applies closes the screen with
/// the updated order.
class PromoCodeListScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(QString codeText READ codeText NOTIFY codeTextChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY canApplyChanged)
    Q_PROPERTY(tindaro::PromoCodeListModel* codes READ codes CONSTANT)
    Q_PROPERTY(bool firstPageShown READ firstPageShown NOTIFY firstPageShownChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)

public:
    static constexpr int kPageSize = 20;

    PromoCodeListScreen(Navigator& navigator, Route& route);

    void initState() override;

    QString codeText() const { return codeText_; }
    /// Something other than blanks is typed.
    bool canApply() const { return canApply_; }
    PromoCodeListModel* codes() { return &codes_; }
    bool firstPageShown() const { return firstPageShown_; }
    bool isEmpty() const { return isEmpty_; }
    /// Whether another page may still come.
    bool hasMorePages() const { return !lastPageSeen_; }

    /// The field's text as typed; gives it back in capitals, as the field must show it.
    Q_INVOKABLE QString onCodeEdited(const QString& text);
    Q_INVOKABLE void onClearTap();
    Q_INVOKABLE void onApplyTap();
    Q_INVOKABLE void onUseNowTap(int row);
    Q_INVOKABLE void onCardTap(int row);
    /// The list was scrolled near its end.
    Q_INVOKABLE void onNearEnd();
    Q_INVOKABLE void onBackTap();

signals:
    void codeTextChanged();
    void canApplyChanged();
    void firstPageShownChanged();
    void isEmptyChanged();
    /// The view takes the keyboard away.
    void focusDropRequested();

private:
    void onState(const PromoCodeCubit::State& state);
    void requestNextPage();
    /// The first page has come (or no page can come): the list shows what it has.
    void pageShown();
    void apply(const std::string& code);

    std::optional<OrderInfo> order_;
    std::shared_ptr<PromoCodeCubit> cubit_;
    std::unique_ptr<BlocListenerWidget> listener_;
    PromoCodeListModel codes_;
    QString codeText_;
    bool canApply_ = false;
    bool firstPageShown_ = false;
    bool isEmpty_ = false;
    /// Codes the platform sent so far, shown or not: the next page's offset.
    std::size_t received_ = 0;
    bool pageRequested_ = false;
    bool lastPageSeen_ = false;
    bool closing_ = false;
};

}  // namespace tindaro
