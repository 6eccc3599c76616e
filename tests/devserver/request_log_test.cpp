#include "request_log.h"

#include <gtest/gtest.h>

namespace tindaro::devserver {
namespace {

TEST(RequestLogTest, KeepsTheLatestRequestsOnly) {
    RequestLog log;
    const auto total = RequestLog::kKept + 5;
    for (std::size_t i = 0; i < total; ++i) {
        ReceivedRequest request;
        request.method = "GET";
        request.path = "/r/" + std::to_string(i);
        log.add(std::move(request));
    }
    const auto kept = log.all();
    ASSERT_EQ(kept.size(), RequestLog::kKept);
    EXPECT_EQ(kept.front().path, "/r/5");
    EXPECT_EQ(kept.back().path, "/r/" + std::to_string(total - 1));
    EXPECT_TRUE(log.to("/r/4").empty());
    EXPECT_EQ(log.to("/r/5").size(), 1U);
}

}  // namespace
}  // namespace tindaro::devserver
