// Log lines: tag, routed and failed connections, and text that only looks like one.
#include "common/log_payload.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Feeds whole log lines to LogPayload::parse and compares the tag, the text after the tag and the
// connection read from that text. Each row holds one line with its expected parts. A line that
// does not fit the connection pattern still keeps its tag and text and merely has no route. Within
// a route, parts that the line lacks are empty strings.
struct RouteCase {
  std::string payload;
  std::string tag;
  std::string text;
  std::optional<LogRoute> route;
};

TEST(LogPayload, TagsAndRoutes) {
  // In the first dial row the proxy HK-1 and the rule stand before the source address. The rule
  // keeps its own parentheses, giving "Match()", and the error loses its "error: " prefix but
  // keeps its line break. A tag needs at least one character and text after it, so "[TCP] " and
  // "[] x" stay whole as text with an empty tag.
  const std::vector<RouteCase> cases = {
      {"[TCP] 127.0.0.1:50000(curl) --> example.com:443 match DomainSuffix(example.com) using "
       "Proxy",
       "TCP",
       "127.0.0.1:50000(curl) --> example.com:443 match DomainSuffix(example.com) using Proxy",
       LogRoute{"127.0.0.1:50000", "curl", "example.com:443", "DomainSuffix(example.com)", "Proxy",
                ""}},
      {"[UDP] [::1]:5353 --> 8.8.8.8:53 doesn't match any rule using DIRECT", "UDP",
       "[::1]:5353 --> 8.8.8.8:53 doesn't match any rule using DIRECT",
       LogRoute{"[::1]:5353", "", "8.8.8.8:53", "doesn't match any rule", "DIRECT", ""}},
      {"[TCP] mihomo --> api.test:80 using GLOBAL[HK]", "TCP",
       "mihomo --> api.test:80 using GLOBAL[HK]",
       LogRoute{"mihomo", "", "api.test:80", "", "GLOBAL[HK]", ""}},
      {"[TCP] dial HK-1 (match Match()) 10.0.0.2:1234(app name) --> host.test:443 error: connect "
       "refused\nretry",
       "TCP",
       "dial HK-1 (match Match()) 10.0.0.2:1234(app name) --> host.test:443 error: connect "
       "refused\nretry",
       LogRoute{"10.0.0.2:1234", "app name", "host.test:443", "Match()", "HK-1",
                "connect refused\nretry"}},
      {"[TCP] dial Proxy A 10.0.0.2:1 --> h:1 error: timeout", "TCP",
       "dial Proxy A 10.0.0.2:1 --> h:1 error: timeout",
       LogRoute{"10.0.0.2:1", "", "h:1", "", "Proxy A", "timeout"}},
      // The tag may span lines after it; the route pattern may not.
      {"[DNS] resolve a.test\nfrom cache", "DNS", "resolve a.test\nfrom cache", std::nullopt},
      {"[TCP] 1.2.3.4:5 --> a:1 using P\n", "TCP", "1.2.3.4:5 --> a:1 using P\n", std::nullopt},
      // Case matters; an untagged line is text only.
      {"[TCP] 1.2.3.4:5 --> a:1 USING P", "TCP", "1.2.3.4:5 --> a:1 USING P", std::nullopt},
      {"1.2.3.4:5 --> a:1 using P", "", "1.2.3.4:5 --> a:1 using P", std::nullopt},
      {"[TCP] ", "", "[TCP] ", std::nullopt},
      {"[] x", "", "[] x", std::nullopt},
      {"", "", "", std::nullopt},
      {"[ру] сообщение", "ру", "сообщение", std::nullopt},
  };
  for (const auto& c : cases) {
    const LogPayload p = LogPayload::parse(c.payload);
    EXPECT_EQ(p.tag, c.tag) << c.payload;
    EXPECT_EQ(p.text, c.text) << c.payload;
    // Compares optionals: a row with nullopt also fails when a route is found where none belongs.
    EXPECT_EQ(p.route, c.route) << c.payload;
  }
}

}  // namespace
}  // namespace tw
