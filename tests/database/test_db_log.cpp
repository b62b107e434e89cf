#include <gtest/gtest.h>

#include "base/common_print.h"
#include "database/db_log.h"
#include "platform/async/log_sink.h"

namespace tw::db {
namespace {

// The application logger adds the one "[APP] " prefix; the database's lines carry none of their
// own.
TEST(DbLog, WarningsReachTheLogWithOnePrefix) {
  std::vector<std::string> lines;
  CommonPrint::installAsAsyncLogger();
  CommonPrint::instance().setPrinter([&](const std::string& line) { lines.push_back(line); });
  setWarningHandler({});
  logWarning("Discarded damaged row");
  CommonPrint::instance().setPrinter({});
  async::setLogHandler({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[APP] Discarded damaged row");
}

}  // namespace
}  // namespace tw::db
