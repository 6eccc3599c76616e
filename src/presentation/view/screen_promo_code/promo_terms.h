#pragma once

#include <QString>

namespace tindaro {

/// The HTML terms of a promotion made safe to draw with Qt's rich text: the markup is read
/// into a text document (which runs nothing: scripts, frames and forms are not part of its
/// HTML subset) and written back out, keeping only pictures from the promotion image
/// service, so that no other address is ever fetched. A text longer than `kMaxLength` is cut
/// there, so the screen stays responsive whatever the server sends.
class PromoTerms {
public:
    static constexpr int kMaxLength = 100000;
    /// The only host pictures in the terms may come from.
    static constexpr const char* kImageHost = "static.zorvane.vn";

    static QString sanitised(const QString& html);
};

}  // namespace tindaro
