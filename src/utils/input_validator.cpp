#include "utils/input_validator.h"

#include <algorithm>

namespace tindaro {

TextEditingValue UpperCaseTextFormatter::formatEditUpdate(const TextEditingValue& /*oldValue*/,
                                                          const TextEditingValue& newValue) const {
    TextEditingValue formatted = newValue;
    formatted.text = newValue.text.toUpper();
    // A few letters grow or shrink in capitals; keep the selection inside the text.
    const auto length = static_cast<int>(formatted.text.size());
    formatted.selectionStart = std::min(formatted.selectionStart, length);
    formatted.selectionEnd = std::min(formatted.selectionEnd, length);
    return formatted;
}

QString digitsAndPlus(const QString& text, int maxLength) {
    QString kept;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')) {
            kept.append(c);
        }
    }
    return kept.left(maxLength);
}

}  // namespace tindaro
