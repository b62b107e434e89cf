// Credentials in provider URLs, as the real TarnwickCore repeats them in its messages, never
// reach the client's log: neither its printed lines nor the log list the logs page shows.
#include <gtest/gtest.h>

#include "../core_facade_e2e/facade_fixture.h"
#include "base/common_print.h"
#include "base/log_redaction.h"
#include "providers/app/list_holders.h"

namespace tw::core::test {
namespace {

TEST(LogRedaction, CredentialsInUrlsAreMasked) {
  const std::pair<const char*, const char*> cases[] = {
      {"pull https://user:s3cret@sub.example/p?token=abc123&flag=1#f",
       "pull https://***@sub.example/p?token=***&flag=1#f"},
      {"at http://only-user@h.example:8080/x end", "at http://***@h.example:8080/x end"},
      // The last "@" of the authority: the password held one of its own.
      {"ws://a:b@c@h.example/ and then", "ws://***@h.example/ and then"},
      {"\"https://h.example/sub?key=K1&Password=P2&sign=S3\"",
       "\"https://h.example/sub?key=***&Password=***&sign=***\""},
      {"mail user@h.example, ratio a=b, https://h.example/?page=2",
       "mail user@h.example, ratio a=b, https://h.example/?page=2"},
      {"no url here", "no url here"},
      {"api?access_token=&x=1", "api?access_token=&x=1"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(redactLogText(in), out) << in;
}

class LogRedactionE2e : public FacadeE2e {};

TEST_F(LogRedactionE2e, TheCoresProviderMessagesReachTheLogWithoutCredentials) {
  const std::string url = "http://puller:hunter2-pw@127.0.0.1:" + std::to_string(origin.port()) +
                          "/missing?token=tok-7f3a9c&region=hk";
  setupProfile("proxy-providers:\n  sub: {type: http, url: '" + url +
               "'}\nproxy-groups:\n  - {name: Proxy, type: select, use: [sub], "
               "proxies: [DIRECT]}\n");

  // The log list, fed as the core manager feeds it, and the printed lines.
  state::Container container;
  auto kept = container.listen(logsProvider, [](const FixedList<Log>*, const FixedList<Log>&) {});
  std::vector<std::string> printed;
  commonPrint().setPrinter([&printed](const std::string& line) { printed.push_back(line); });
  spinUntil([&] {
    for (const CoreEvent& event : events) {
      if (event.type != CoreEventType::log) continue;
      Log log;
      log.payload = event.data.value("Payload", "");
      if (log.payload.find("pull error") == std::string::npos) continue;
      container.notifier(logsProvider).add(log);
      return true;
    }
    return false;
  });
  // A failed update answers with the core's text, which the client logs.
  commonPrint().log(
      "updateExternalProvider " + await(controller->updateExternalProvider("sub")) + " " + url,
      LogLevel::warning);
  commonPrint().setPrinter({});

  const FixedList<Log> logs = container.read(logsProvider);
  ASSERT_FALSE(logs.empty());
  std::vector<std::string> lines = printed;
  for (size_t i = 0; i < logs.size(); ++i) lines.push_back(logs[i].payload);
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find("hunter2-pw"), std::string::npos);
    EXPECT_EQ(line.find("puller"), std::string::npos);
    EXPECT_EQ(line.find("tok-7f3a9c"), std::string::npos);
  }
  EXPECT_NE(lines.back().find("/missing?token=***&region=hk"), std::string::npos);
}

}  // namespace
}  // namespace tw::core::test
