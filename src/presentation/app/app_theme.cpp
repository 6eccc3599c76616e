/*
 * Looks up the navy swatch by exact shade and builds the three theme fonts from a family alias, a
 * weight and a pixel size.
 */
#include "presentation/app/app_theme.h"

#include <array>
#include <utility>

namespace tindaro {

QColor AppTheme::swatch(int shade) const {
    static constexpr std::array<std::pair<int, QRgb>, 10> kShades{{
        {50, 0xFFF1F8FF},
        {100, 0xFFD1E8FF},
        {200, 0xFF125598},
        {300, 0xFF125598},
        {400, 0xFF0E4174},
        {500, 0xFF0A3263},
        {600, 0xFF072553},
        {700, 0xFF041A43},
        {800, 0xFF021237},
        {900, 0xFF021237},
    }};
    // A linear scan that counts only exact matches, so swatch(250) or swatch(0) falls back to
    // navy.
    for (const auto& [value, rgb] : kShades) {
        if (value == shade) {
            return QColor::fromRgba(rgb);
        }
    }
    return navy;
}

namespace {

QFont face(const char* family, QFont::Weight weight, int pixelSize) {
    // The family is an alias name; AppFonts::install substitutes it with the loaded face's own
    // family.
    QFont font(QString::fromLatin1(family));
    font.setWeight(weight);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QFont AppTheme::medium(int pixelSize) const {
    return face(kMediumFamily, QFont::Medium, pixelSize);
}

QFont AppTheme::semiBold(int pixelSize) const {
    return face(kSemiBoldFamily, QFont::DemiBold, pixelSize);
}

QFont AppTheme::bold(int pixelSize) const {
    return face(kBoldFamily, QFont::Bold, pixelSize);
}

}  // namespace tindaro
