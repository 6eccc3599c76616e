#include "presentation/app/app_fonts.h"

#include "presentation/app/app_theme.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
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

/// The font file's bytes where the build stored them: the resource is kept uncompressed, so
/// the font database reads it in place instead of from a copy on the heap.
QByteArray fontData(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       resource.size());
    }
    return resource.uncompressedData();
}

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
        const int id = QFontDatabase::addApplicationFontFromData(fontData(face.resource));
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
