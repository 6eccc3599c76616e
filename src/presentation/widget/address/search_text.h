#pragma once

#include <QString>

namespace tindaro {

/// The rules of a typed address search: when a text is worth a query and how long it may be.
/// Characters are counted as a reader sees them, so "ợ" is one character whether the
/// keyboard sent it composed or as a letter with combining marks.
class SearchText {
public:
    /// The longest text an address field holds, in UTF-16 units (a field's own measure).
    static constexpr int kMaxLength = 200;
    static constexpr int kMinQueryCharacters = 5;

    /// Whether `text` asks for a search: at least `kMinQueryCharacters` characters besides
    /// the blanks at its ends. A text of blanks only is never a search.
    static bool isQuery(const QString& text);
    /// `text` cut to `kMaxLength`, never inside a character.
    static QString limited(const QString& text);
    /// The number of characters a reader sees in `text`.
    static int characterCount(const QString& text);
};

}  // namespace tindaro
