// The stand-in's made-up load and DNS events: many closable live connections, log lines at a
// rate only while the log is on, and one "dns" event per looked-up domain.
#include "dns_events.h"
#include "standin_core_fixture.h"
#include "synthetic_load.h"

#include <chrono>
#include <thread>

namespace standin::test {
namespace {

// Tests made-up connections, log lines and DNS reports through the fixture's method table and
// event list. A SyntheticLoad is built on the shared state; the connection methods reach it
// through a pointer there, while its log lines arrive in the background once logging is on. The
// helpers therefore count events under the lock and poll for a result instead of expecting it at
// once.
class SyntheticLoadTest : public StandinCore {
 protected:
  size_t countOf(const std::string& type) {
    std::lock_guard lock(eventsMutex);
    size_t n = 0;
    for (const auto& e : events) {
      // Events may arrive singly or batched in an array, and each one inside a batch counts.
      if (e.is_array()) {
        for (const auto& inner : e) n += inner.value("type", "") == type;
      } else {
        n += e.value("type", "") == type;
      }
    }
    return n;
  }
  // Waits (up to a generous limit) until `done`, checking every 10 ms.
  bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }
};

TEST_F(SyntheticLoadTest, ListsClosesAndClosesAllMadeUpConnections) {
  SyntheticLoad load(state, 500, 0);
  // The state merely borrows this local object and outlives it, so the pointer is cleared again at
  // the end.
  state.synthetic = &load;
  Json answer = call("getConnections");
  ASSERT_EQ(answer["connections"].size(), 500u);
  const Json& first = answer["connections"][0];
  EXPECT_EQ(first["id"], "synthetic-0");
  EXPECT_TRUE(first.contains("metadata"));
  EXPECT_TRUE(first.contains("start"));
  EXPECT_EQ(call("closeConnection", "synthetic-7"), Json(true));
  // Closing the same id twice fails the second time, so just one of the three closes counts and
  // 499 remain.
  EXPECT_EQ(call("closeConnection", "synthetic-7"), Json(false));
  EXPECT_EQ(call("closeConnection", "synthetic-9999"), Json(false));
  EXPECT_EQ(call("getConnections")["connections"].size(), 499u);
  call("closeConnections");
  EXPECT_TRUE(call("getConnections")["connections"].empty());
  state.synthetic = nullptr;
}

TEST_F(SyntheticLoadTest, LogLinesFlowOnlyWhileTheLogIsOn) {
  SyntheticLoad load(state, 0, 2000);
  // Long enough for about 100 lines at 2000 a second if the log switch were ignored.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(countOf("log"), 0u);
  {
    // The flag is set under the state's mutex, and the scope releases it before the wait begins.
    std::lock_guard lock(state.mutex);
    state.logging = true;
  }
  EXPECT_TRUE(waitFor([&] { return countOf("log") >= 200; }));
}

TEST_F(SyntheticLoadTest, ADomainLookupIsReportedAndAnAddressIsNot) {
  reportDnsQuery(state, "127.0.0.1");
  reportDnsQuery(state, "::1");
  EXPECT_EQ(countOf("dns"), 0u);
  reportDnsQuery(state, "localhost");
  ASSERT_EQ(countOf("dns"), 1u);
  // Held to the end because data refers into the list; countOf takes the same mutex and must not
  // be called from here on.
  std::lock_guard lock(eventsMutex);
  const Json& data = events.back()["data"];
  EXPECT_EQ(data["domain"], "localhost");
  EXPECT_EQ(data["type"], "A");
  EXPECT_EQ(data["rcode"], "NOERROR");
  // Searches the answers, as the name may resolve to further addresses.
  EXPECT_NE(std::find(data["answers"].begin(), data["answers"].end(), Json("127.0.0.1")),
            data["answers"].end());
  EXPECT_TRUE(data.contains("time"));
}

}  // namespace
}  // namespace standin::test
