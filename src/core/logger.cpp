#include "core/logger.h"

#include <QString>

namespace tindaro {

Q_LOGGING_CATEGORY(lcTindaro, "tindaro", QtDebugMsg)

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

void Logger::debug(std::string_view message) const {
    if constexpr (enabled()) {
        qCDebug(lcTindaro).noquote() << text(message);
    }
}

void Logger::error(std::string_view message) const {
    if constexpr (enabled()) {
        qCCritical(lcTindaro).noquote() << text(message);
    }
}

void Logger::error(std::string_view message, const std::exception& error) const {
    this->error(message, std::string_view(error.what()));
}

void Logger::error(std::string_view message, std::string_view errorText) const {
    if constexpr (enabled()) {
        qCCritical(lcTindaro).noquote() << text(message) + QStringLiteral(": ") + text(errorText);
    }
}

const Logger& logger() {
    static const Logger instance;
    return instance;
}

}  // namespace tindaro
