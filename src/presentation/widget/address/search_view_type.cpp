/*
 * Maps each kind of stop row and each kind of suggestion row to its hint, images, button size and
 * right-button action, with image names resolved through one image-provider URL. `forRow` picks a
 * stop row's kind from its position and the route's length, and the other helpers take that kind.
 * Each switch returns an empty or default value only for a value outside its enum.
 */
#include "presentation/widget/address/search_view_type.h"

namespace tindaro {

namespace {

QString image(const char* name) {
    // Every image is served by the "tindaro" image provider, as a PNG named after the given name.
    return QStringLiteral("image://tindaro/") + QLatin1String(name) + QStringLiteral(".png");
}

}  // namespace

QString SearchViewTypeHelper::hintText(SearchViewType type) {
    return type == SearchViewType::pickup ? qtTrId("enter_pickup_point")
                                          : qtTrId("enter_destination");
}

QString SearchViewTypeHelper::leftImage(SearchViewType type) {
    switch (type) {
        case SearchViewType::pickup:
            return image("ic_pickup");
        case SearchViewType::dropOff:
            return image("ic_drop_off");
        case SearchViewType::firstDropOff:
            return image("ic_one_drop_off");
        case SearchViewType::secondDropOff:
            return image("ic_two_drop_off");
    }
    // Reached only for a value outside the enum; the caller gets an empty source.
    return {};
}

QString SearchViewTypeHelper::rightImage(SearchViewType type) {
    switch (type) {
        case SearchViewType::pickup:
            return image("ic_clear");
        case SearchViewType::dropOff:
            return image("ic_add_drop_off");
        case SearchViewType::firstDropOff:
            return image("ic_remove_drop_off");
        case SearchViewType::secondDropOff:
            return image("ic_switch_drop_off");
    }
    return {};
}

int SearchViewTypeHelper::rightImageSize(SearchViewType type) {
    // The pickup's clear button is drawn at 21 and every drop-off button at 40.
    return type == SearchViewType::pickup ? 21 : 40;
}

SearchViewAction SearchViewTypeHelper::rightAction(SearchViewType type) {
    switch (type) {
        case SearchViewType::pickup:
            return SearchViewAction::clearText;
        case SearchViewType::dropOff:
            return SearchViewAction::add;
        case SearchViewType::firstDropOff:
            return SearchViewAction::remove;
        case SearchViewType::secondDropOff:
            return SearchViewAction::swap;
    }
    // As with the images, a value outside the enum falls back to clearing the text.
    return SearchViewAction::clearText;
}

// With 3 stops, rows 0, 1 and 2 are pickup, firstDropOff and secondDropOff; with 2 stops, row 1 is
// dropOff. Any index from 2 up is secondDropOff, whatever the count.
SearchViewType SearchViewTypeHelper::forRow(int index, int count) {
    if (index == 0) {
        return SearchViewType::pickup;
    }
    if (index == 1) {
        return count > 2 ? SearchViewType::firstDropOff : SearchViewType::dropOff;
    }
    return SearchViewType::secondDropOff;
}

QString addressTypeIcon(AddressType type) {
    switch (type) {
        case AddressType::save_place:
            return image("ic_save_place");
        case AddressType::add_save_place:
            return image("ic_add_save_place");
        case AddressType::frequent_used:
            return image("ic_frequent_used");
        case AddressType::suggest:
            return image("ic_suggest_location");
        case AddressType::searchByGoogle:
            return image("ic_search");
        case AddressType::currentLocation:
            return image("ic_current_location");
    }
    return {};
}

}  // namespace tindaro
