#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>

namespace tindaro {

/// The module's look: colours, the navy swatch and the three font faces. One instance per
/// window, reached from QML as the `Theme` singleton.
class AppTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor navy MEMBER navy CONSTANT)
    Q_PROPERTY(QColor disabled MEMBER disabled CONSTANT)
    Q_PROPERTY(QColor secondaryButton MEMBER secondaryButton CONSTANT)
    Q_PROPERTY(QColor secondaryButtonText MEMBER secondaryButtonText CONSTANT)
    Q_PROPERTY(QColor errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QColor toastText MEMBER toastText CONSTANT)
    Q_PROPERTY(QColor loadingIndicator MEMBER loadingIndicator CONSTANT)
    Q_PROPERTY(QColor avatarBackground MEMBER avatarBackground CONSTANT)
    Q_PROPERTY(QColor textGrey MEMBER textGrey CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor badge MEMBER badge CONSTANT)
    Q_PROPERTY(QColor headerGreen MEMBER headerGreen CONSTANT)
    Q_PROPERTY(QColor accentBlue MEMBER accentBlue CONSTANT)
    Q_PROPERTY(QColor gap MEMBER gap CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    static constexpr const char* kMediumFamily = "GilroyMedium";
    static constexpr const char* kSemiBoldFamily = "GilroySemiBold";
    static constexpr const char* kBoldFamily = "GilroyBold";

    using QObject::QObject;

    /// The navy swatch by shade (50, 100, ..., 900); the base value for any other shade.
    Q_INVOKABLE QColor swatch(int shade) const;

    /// The module's faces at a pixel size; the default text face is medium.
    Q_INVOKABLE QFont medium(int pixelSize) const;
    Q_INVOKABLE QFont semiBold(int pixelSize) const;
    Q_INVOKABLE QFont bold(int pixelSize) const;

    const QColor primary{0xFE, 0x5F, 0x00};
    const QColor pageBackground{Qt::white};
    const QColor background{0xFC, 0xFC, 0xFD};
    const QColor navy{0x14, 0x22, 0x46};
    const QColor disabled{0xC1, 0xC7, 0xCD};
    const QColor secondaryButton{0xE6, 0xE9, 0xEC};
    const QColor secondaryButtonText{0x07, 0x25, 0x53};
    const QColor errorText{0xA8, 0x07, 0x1A};
    const QColor toastText{0x1A, 0x1A, 0x1A};
    const QColor loadingIndicator{0xEA, 0x58, 0x00};
    const QColor avatarBackground{0xF2, 0xF4, 0xF8};
    const QColor textGrey{0x69, 0x70, 0x77};
    const QColor divider{0xE6, 0xE9, 0xEC};
    const QColor badge{0xD1, 0xE8, 0xFF};
    const QColor headerGreen{0xD8, 0xF5, 0xE3};
    /// The pickup's colour: its cursor and focused underline.
    const QColor accentBlue{0x1A, 0x73, 0xE8};
    /// The grey bands between groups of a list.
    const QColor gap{0xF2, 0xF4, 0xF5};
    const QString title = QStringLiteral("Zorvane");
};

}  // namespace tindaro
