/*
 * Cleans promo terms HTML. It loads the text into a QTextDocument, finds picture fragments whose
 * source is not https on the allowed host, deletes them and writes the document back out as HTML.
 */
#include "presentation/view/screen_promo_code/promo_terms.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <vector>

namespace tindaro {

namespace {

bool isAllowedPicture(const QString& name) {
    const QUrl url(name);
    // Both the scheme and the host must match exactly, so plain http, or any other host, is
    // refused.
    return url.scheme() == QLatin1String("https") &&
           url.host() == QLatin1String(PromoTerms::kImageHost);
}

}  // namespace

QString PromoTerms::sanitised(const QString& html) {
    QTextDocument document;
    document.setHtml(html.left(kMaxLength));
    // Pictures from anywhere else are taken out (collected first: removing text while
    // walking the fragments would invalidate them).
    std::vector<std::pair<int, int>> refused;
    for (auto block = document.begin(); block != document.end(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const auto fragment = it.fragment();
            const auto format = fragment.charFormat();
            if (format.isImageFormat() && !isAllowedPicture(format.toImageFormat().name())) {
                refused.emplace_back(fragment.position(), fragment.length());
            }
        }
    }
    // Removing from the last range backwards keeps the earlier positions valid: deleting a picture
    // at 50 does not shift one at 10.
    for (auto it = refused.rbegin(); it != refused.rend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return document.toHtml();
}

}  // namespace tindaro
