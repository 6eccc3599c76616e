#pragma once

#include <QString>

namespace tindaro {

/// The kinds of editable stop row: the pickup, the only drop-off, and the first and second
/// of two drop-offs. The kind decides the row's hint, marker and right button.
enum class SearchViewType { pickup, dropOff, firstDropOff, secondDropOff };

/// What a stop row reports to its screen.
enum class SearchViewAction { onChanged, clearText, add, remove, swap, focus };

/// The look and the right button of each kind of stop row.
class SearchViewTypeHelper {
public:
    /// The translated hint of an empty field.
    static QString hintText(SearchViewType type);
    /// The 16-by-16 marker at the row's left.
    static QString leftImage(SearchViewType type);
    /// The right button's image; a pickup row never shows its button.
    static QString rightImage(SearchViewType type);
    static int rightImageSize(SearchViewType type);
    static bool showsRightButton(SearchViewType type) { return type != SearchViewType::pickup; }
    /// What a tap on the right button reports.
    static SearchViewAction rightAction(SearchViewType type);
    /// The kind of row `index` in a route of `count` stops (2 or 3).
    static SearchViewType forRow(int index, int count);
};

/// The kinds of suggestion row, each with its own icon.
enum class AddressType {
    save_place,
    add_save_place,
    frequent_used,
    suggest,
    searchByGoogle,
    currentLocation
};

/// The 24-by-24 icon of a suggestion row of `type`.
QString addressTypeIcon(AddressType type);

}  // namespace tindaro
