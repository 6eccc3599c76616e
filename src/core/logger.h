#pragma once

#include <QLoggingCategory>
#include <exception>
#include <string_view>

namespace tindaro {

Q_DECLARE_LOGGING_CATEGORY(lcTindaro)

/// The module-wide logger. Lines go to the console in development builds only; a release
/// build writes nothing. Messages are fixed English texts ("Error", "Create app config
/// error", ...); user-visible texts never pass through here, and neither do secrets.
class Logger {
public:
    void debug(std::string_view message) const;
    void error(std::string_view message) const;
    void error(std::string_view message, const std::exception& error) const;
    void error(std::string_view message, std::string_view errorText) const;

    /// True when this build writes log lines at all.
    static constexpr bool enabled() {
#ifdef TINDARO_DEVELOPMENT_LOG
        return true;
#else
        return false;
#endif
    }
};

/// The one logger of the module, created on first use.
const Logger& logger();

}  // namespace tindaro
