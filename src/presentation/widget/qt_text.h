#pragma once

#include <QString>
#include <string>

namespace tindaro {

/// A UTF-8 text of the domain as the views show it.
inline QString qtText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace tindaro
