#pragma once

#include <QString>

namespace tindaro {

/// A text field's content: the text and the selection (start == end is the caret).
struct TextEditingValue {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool operator==(const TextEditingValue&) const = default;
};

/// Keeps only the characters a phone number or a driver's code is typed with, "0" to "9" and
/// "+", and at most `maxLength` of them (the first ones, as a paste into a full field).
QString digitsAndPlus(const QString& text, int maxLength);

/// Keeps a field upper case: every edit comes back in capitals, the selection unchanged.
class UpperCaseTextFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
};

}  // namespace tindaro
