/*
 * Counts characters as grapheme clusters with QTextBoundaryFinder, both to decide whether a
 * trimmed text is long enough for a query and to cut a long text without splitting a character.
 */
#include "presentation/widget/address/search_text.h"

#include <QTextBoundaryFinder>

namespace tindaro {

int SearchText::characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Every boundary after the start closes one character, so an empty text counts 0.
    while (finder.toNextBoundary() != -1) {
        ++count;
    }
    return count;
}

bool SearchText::isQuery(const QString& text) {
    const auto trimmed = text.trimmed();
    // Every character takes at least one unit: fewer units is never enough.
    if (trimmed.size() < kMinQueryCharacters) {
        return false;
    }
    return characterCount(trimmed) >= kMinQueryCharacters;
}

QString SearchText::limited(const QString& text) {
    if (text.size() <= kMaxLength) {
        return text;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // When position 200 falls inside a character, such as a surrogate pair or a letter with
    // combining marks, the cut steps back to that character's start, so the result can be shorter
    // than 200 units.
    finder.setPosition(kMaxLength);
    if (!finder.isAtBoundary()) {
        finder.toPreviousBoundary();
    }
    return text.left(finder.position());
}

}  // namespace tindaro
