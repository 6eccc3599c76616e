#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

namespace tindaro {

class Navigator;

/// The toast layer of a window: shows one toast at a time, in the order they were asked
/// for, each for two seconds between a fade in and a fade out. A toast meant for the bottom
/// is shown in the centre while the on-screen keyboard is up, so it is not hidden.
class ToastOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(Gravity position READ position NOTIFY changed)
    Q_PROPERTY(bool keyboardVisible READ keyboardVisible WRITE setKeyboardVisible NOTIFY changed)
    Q_PROPERTY(int fadeMs READ fadeMs CONSTANT)

public:
    enum class Gravity { Top, Center, Bottom };
    Q_ENUM(Gravity)

    struct Toast {
        QString text;
        QColor background;
        Gravity gravity = Gravity::Bottom;
        /// Image resource, or empty for none.
        QString icon{};
    };

    static constexpr int kDisplayMs = 2000;
    static constexpr int kFadeMs = 350;

    explicit ToastOverlay(QObject* parent = nullptr, int displayMs = kDisplayMs,
                          int fadeMs = kFadeMs);

    /// The overlay of the window that `context` navigates.
    static ToastOverlay& of(Navigator& context);

    /// Queues a toast; it shows once every earlier one is gone.
    void show(Toast toast);

    bool showing() const { return showing_; }
    QString text() const { return current_.text; }
    QColor background() const { return current_.background; }
    QString icon() const { return current_.icon; }
    Gravity position() const;
    bool keyboardVisible() const { return keyboardVisible_; }
    void setKeyboardVisible(bool visible);
    int fadeMs() const { return fadeMs_; }

    /// Toasts asked for and not finished yet, the one on screen included.
    std::size_t pending() const { return queue_.size() + (active_ ? 1 : 0); }

signals:
    void changed();

private:
    void showNext();
    void startFadeOut();
    void finishCurrent();

    int displayMs_;
    int fadeMs_;
    std::deque<Toast> queue_;
    Toast current_{};
    bool active_ = false;
    bool showing_ = false;
    bool keyboardVisible_ = false;
    QTimer timer_;
};

}  // namespace tindaro
