#pragma once

#include "core/error/error.h"
#include "presentation/widget/toast_overlay.h"

#include <QColor>
#include <QString>

namespace tindaro {

class Navigator;

/// Toasts, shown on the toast layer of the window that `context` navigates.
class ToastUtil {
public:
    static inline const QColor kErrorBackground{0xFF, 0xEB, 0xEA};
    static inline const QColor kSuccessBackground{0xE8, 0xF9, 0xEF};
    static constexpr const char* kCheckIcon = "image://tindaro/ic_check_circle.png";

    static void showErrorMsg(Navigator& context, const QString& text);
    static void showSuccessMsg(Navigator& context, const QString& text);
    /// At the top, with the check icon.
    static void showSuccessIconMsg(Navigator& context, const QString& text);
    static void showToast(const QColor& color, Navigator& context, const QString& text,
                          ToastOverlay::Gravity gravity = ToastOverlay::Gravity::Bottom,
                          const QString& iconRes = {});
    /// The error toast for a failure, with the text `errorMessage` chooses.
    static void showErrorToast(Navigator& context, const Error* error);

    /// A server's own "description" (else "message") when the failure is an HTTP error
    /// whose body is a JSON object holding a non-empty text there; otherwise the
    /// translated "something_went_wrong".
    static QString errorMessage(const Error* error);
    /// The "description" text of the server's answer carried by an HTTP error; empty when
    /// there is none.
    static QString serverDescription(const Error* error);
};

}  // namespace tindaro
