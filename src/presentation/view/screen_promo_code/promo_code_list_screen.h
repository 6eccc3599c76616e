#pragma once

#include "domain/entities/order_info/order_info.h"
#include "presentation/blocs/promo_code/promo_code_cubit.h"
#include "presentation/navigation/screen.h"
#include "presentation/view/screen_promo_code/promo_code_list_model.h"
#include "presentation/widget/bloc_listener_widget.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

namespace tindaro {

/// "/promo-code-list", opened with a copy of the booking's order: the codes offered for it,
/// page after page, and a field to type a code. A code that applies closes the screen with
/// the updated order.
class PromoCodeListScreen : public Screen {
    Q_OBJECT
    Q_PROPERTY(QString codeText READ codeText NOTIFY codeTextChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY codeTextChanged)
    Q_PROPERTY(QObject* codes READ codes CONSTANT)
    Q_PROPERTY(bool firstPageShown READ firstPageShown NOTIFY pagesChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY pagesChanged)

public:
    static constexpr int kPageSize = 20;

    PromoCodeListScreen(Navigator& navigator, Route& route);

    void initState() override;

    QString codeText() const { return codeText_; }
    /// Something other than blanks is typed.
    bool canApply() const { return !codeText_.trimmed().isEmpty(); }
    QObject* codes() { return &codes_; }
    bool firstPageShown() const { return firstPageShown_; }
    bool isEmpty() const { return firstPageShown_ && codes_.size() == 0; }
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
    void pagesChanged();
    /// The view takes the keyboard away.
    void focusDropRequested();

private:
    void onState(const UIStatePtr& state);
    void requestNextPage();
    void apply(const std::string& code);
    static QCoro::Task<> openDetail(QPointer<PromoCodeListScreen> self, PromoCode promo);

    std::shared_ptr<OrderInfo> order_;
    std::shared_ptr<PromoCodeCubit> cubit_;
    std::unique_ptr<BlocListenerWidget> listener_;
    PromoCodeListModel codes_;
    QString codeText_;
    bool firstPageShown_ = false;
    /// Codes the platform sent so far, shown or not: the next page's offset.
    std::size_t received_ = 0;
    bool pageRequested_ = false;
    bool lastPageSeen_ = false;
    bool closing_ = false;
};

}  // namespace tindaro
