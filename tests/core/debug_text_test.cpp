#include "core/debug_text.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <string>

namespace tindaro {
namespace {

TEST(DebugTextTest, TheTextIsBuiltOnlyWhenTheLineIsWritten) {
    int built = 0;
    const auto text = [&] {
        ++built;
        return std::string("DATA RESPONSE: 500 features");
    };
    QLoggingCategory::setFilterRules(QStringLiteral("tindaro.debug=false"));
    debugText(text);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(built, 0) << "debug level off: nothing built";

    test::LogCapture log;  // every level on
    debugText(text);
    EXPECT_EQ(built, Logger::enabled() ? 1 : 0);
    EXPECT_EQ(log.debugLines(QStringLiteral("DATA RESPONSE: 500 features")),
              Logger::enabled() ? 1 : 0);
}

}  // namespace
}  // namespace tindaro
