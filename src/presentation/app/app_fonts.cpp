#include "presentation/app/app_fonts.h"

#include "presentation/app/app_theme.h"

#include <QFont>
#include <QFontDatabase>
#include <stdexcept>

namespace tindaro {

namespace {

struct Face {
    const char* resource;
    const char* alias;
    /// The face's own family name: the medium and semi-bold files also carry one of their
    /// own, the bold face is the family's bold style.
    const char* family;
};

constexpr Face kFaces[] = {
    {":/tindaro/fonts/BeVietnamPro-Medium.ttf", AppTheme::kMediumFamily, "Be Vietnam Pro Medium"},
    {":/tindaro/fonts/BeVietnamPro-SemiBold.ttf", AppTheme::kSemiBoldFamily,
     "Be Vietnam Pro SemiBold"},
    {":/tindaro/fonts/BeVietnamPro-Bold.ttf", AppTheme::kBoldFamily, "Be Vietnam Pro"},
};

QStringList& families() {
    static QStringList loaded;
    return loaded;
}

}  // namespace

void AppFonts::install() {
    if (!families().isEmpty()) {
        return;
    }
    QStringList loaded;
    for (const auto& face : kFaces) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.resource));
        if (id < 0) {
            throw std::runtime_error(std::string("Cannot load the font ") + face.resource);
        }
        loaded += QFontDatabase::applicationFontFamilies(id);
        QFont::insertSubstitution(QString::fromLatin1(face.alias),
                                  QString::fromLatin1(face.family));
    }
    loaded.removeDuplicates();
    families() = loaded;
}

QStringList AppFonts::loadedFamilies() {
    return families();
}

}  // namespace tindaro
