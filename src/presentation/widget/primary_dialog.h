#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace tindaro {

class Navigator;
class Route;

/// What the message dialog shows and does: an optional header picture and title, the
/// message, an optional secondary button on the left and the primary button. Each button
/// closes the dialog first and then runs its action.
class PrimaryDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(QString message MEMBER message_ CONSTANT)
    Q_PROPERTY(QString title MEMBER title_ CONSTANT)
    Q_PROPERTY(QString headerImage MEMBER headerImage_ CONSTANT)
    Q_PROPERTY(QString positiveTitle MEMBER positiveTitle_ CONSTANT)
    Q_PROPERTY(QString negativeTitle MEMBER negativeTitle_ CONSTANT)
    Q_PROPERTY(bool hasNegative READ hasNegative CONSTANT)

public:
    struct Content {
        QString message;
        QString positiveTitle;
        std::function<void()> onPositiveTap;
        QString title{};
        QString headerImage{};
        QString negativeTitle{};
        std::function<void()> onNegativeTap{};
    };

    PrimaryDialog(Navigator& navigator, Route& route, Content content);

    bool hasNegative() const { return !negativeTitle_.isEmpty(); }

    Q_INVOKABLE void onPositiveTap();
    Q_INVOKABLE void onNegativeTap();

private:
    void closeThen(const std::function<void()>& action);

    QPointer<Navigator> navigator_;
    QPointer<Route> route_;
    QString message_;
    QString title_;
    QString headerImage_;
    QString positiveTitle_;
    QString negativeTitle_;
    std::function<void()> onPositive_;
    std::function<void()> onNegative_;
};

}  // namespace tindaro
