// Credentials in provider URLs, as the real TarnwickCore repeats them in its messages, never
// reach the client's log: neither its printed lines nor the log list the logs page shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

#include "../core_facade_e2e/facade_fixture.h"
#include "base/common_print.h"
#include "base/log_redaction.h"
#include "gateway/diagnostic_sanitizer.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/app_state_seeds.h"
#include "providers/app/list_holders.h"
#include "providers/app/log_export.h"
#include "providers/app/runtime_providers.h"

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

// A gateway token or an Authorization value in a line: the log keeps the line with its body
// masked, as the support diagnostic masks it (one rule for both).
struct TokenCase {
  const char* line;
  const char* logged;  // what the log keeps
  const char* secret;  // what neither the log nor the diagnostic may keep; null: nothing
};
const TokenCase kTokenCases[] = {
    {"refresh with at_AbCdEf0123456789xyz_-Q ok", "refresh with at_*** ok",
     "AbCdEf0123456789xyz_-Q"},
    {"rt_0123456789abcdefXYZ", "rt_***", "0123456789abcdefXYZ"},
    {"device twd_k9", "device twd_***", "twd_k9"},
    {"(twa_abc).def", "(twa_***).def", "twa_abc"},
    {"Authorization: Bearer eyJhbGciOi.J9x-Z", "Authorization: Bearer ***", "eyJhbGciOi.J9x-Z"},
    {"basic   dXNlcjpwYXNz", "basic ***", "dXNlcjpwYXNz"},
    {"GET https://gw.example/v1/me?token=at_0123456789abcdefgh",
     "GET https://gw.example/v1/me?token=***", "0123456789abcdefgh"},
    // Behind an escaped quote or space, as a percent-encoded or JSON-quoted value carries them.
    {"state=%7B%22at_0123456789abcdefXY%22%7D", "state=%7B%22at_***%22%7D", "0123456789abcdefXY"},
    {"{\\u0022rt_ZYXWVUTSRQPONMLKji\\u0022}", "{\\u0022rt_***\\u0022}", "ZYXWVUTSRQPONMLKji"},
    {"hdr=Bearer%20eyJ0eXAi.K7q", "hdr=Bearer ***", "eyJ0eXAi.K7q"},
    // Too short for an access token, not at a word's start, or no credential after the scheme.
    {"short at_abc stays", "short at_abc stays", nullptr},
    {"cat_ZZZZ9999yyyyxxxx", "cat_ZZZZ9999yyyyxxxx", nullptr},
    {"%2Cfat_ZZZZ9999yyyyxxxx", "%2Cfat_ZZZZ9999yyyyxxxx", nullptr},
    {"the basic settings loaded", "the basic settings loaded", nullptr},
};

TEST(LogRedaction, GatewayTokensAndAuthorizationValuesAreMaskedAsInTheDiagnostic) {
  const gateway::DiagnosticSanitizer diagnostic({});
  for (const TokenCase& c : kTokenCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(redactLogText(c.line), c.logged);
    if (c.secret) EXPECT_EQ(diagnostic.sanitize(c.line).find(c.secret), std::string::npos);
  }
}

class SavedCopy : public SaveFilePicker {
 public:
  std::string content;
  async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string&, const std::filesystem::path& file) override {
    std::ifstream in(file, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), {});
    return async::makeReadyFuture(std::optional<std::filesystem::path>());
  }
};

// The lines as they come in (the core's and the client's own), through the log list the logs
// page shows and the exported file: no token body is left in either.
TEST(LogRedaction, TokensInLogLinesReachNeitherThePageNorTheExport) {
  async::VirtualScheduler scheduler;
  state::Container container(buildAppStateOverrides(AppState{}));
  std::vector<std::string> printed;
  commonPrint().setPrinter([&printed](const std::string& line) { printed.push_back(line); });
  // The client's own lines reach the list as the application routes them.
  commonPrint().setSink([&container](const std::string& line, LogLevel level) {
    container.notifier(logsProvider).add(Log{level, line, "t"});
  });
  for (const TokenCase& c : kTokenCases) {
    container.notifier(logsProvider).add(Log{LogLevel::info, c.line, "t"});
    commonPrint().log(c.line, LogLevel::info);
  }
  commonPrint().setSink({});
  commonPrint().setPrinter({});
  SavedCopy picker;
  const auto temp =
      std::filesystem::temp_directory_path() / ("tw_log_tokens_" + std::to_string(::getpid()));
  auto saved = exportLogs(container, picker, temp);
  scheduler.runUntilIdle();
  ASSERT_TRUE(saved.isReady());
  ASSERT_FALSE(saved.hasError());
  const FixedList<Log> logs = container.read(logsProvider);
  ASSERT_EQ(logs.size(), 2 * std::size(kTokenCases));
  for (std::size_t i = 0; i < std::size(kTokenCases); ++i) {
    const TokenCase& c = kTokenCases[i];
    SCOPED_TRACE(c.line);
    EXPECT_EQ(logs[2 * i].payload, c.logged);
    EXPECT_EQ(logs[2 * i + 1].payload, std::string("[APP] ") + c.logged);
    EXPECT_NE(picker.content.find(c.logged), std::string::npos);
    if (!c.secret) continue;
    EXPECT_EQ(picker.content.find(c.secret), std::string::npos);
    for (const std::string& line : printed) EXPECT_EQ(line.find(c.secret), std::string::npos);
  }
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
