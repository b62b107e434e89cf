// The shape of a profile file decides whether a refused file may become a list of proxies: a
// whole configuration never may, so its groups, rules and providers are never thrown away.
#include <gtest/gtest.h>

#include "common/profile/profile_shape.h"

namespace tw {
namespace {

// The name only labels a failed row; the shape is what the text must be classified as.
struct ShapeCase {
  const char* name;
  const char* text;
  ProfileShape shape;
};

// One key of a whole configuration is enough for fullConfig, even beside proxies or payload, in
// quotes, or as a last line without a line break. Only without such a key do proxies make a
// proxyList and payload a ruleList. Comments, document markers and CRLF endings do not change the
// answer. A page is recognised by how the text begins, after blanks or a byte order mark, so '<b>'
// inside a proxy name does not count.
TEST(ProfileShape, ReadsTheTopLevelKeys) {
  const ShapeCase cases[] = {
      {"groups", "proxies:\n  - {name: a, type: ss}\nproxy-groups:\n  - {name: G}\n",
       ProfileShape::fullConfig},
      {"rules only", "rules:\n  - MATCH,DIRECT\n", ProfileShape::fullConfig},
      {"providers", "proxy-providers:\n  p: {type: http, url: 'http://x'}\n",
       ProfileShape::fullConfig},
      {"a port and proxies", "mixed-port: 7890\nproxies: []\n", ProfileShape::fullConfig},
      {"quoted key", "\"proxy-groups\": []\nproxies: []\n", ProfileShape::fullConfig},
      {"key at the end", "proxies:\n  - a\ndns:", ProfileShape::fullConfig},
      {"payload beside groups", "payload:\n  - a\nproxy-groups: []\n", ProfileShape::fullConfig},
      {"proxies only", "# comment\nproxies:\n  - name: a\n    type: ss\n", ProfileShape::proxyList},
      {"proxies with a document start", "---\nproxies:\n  - {name: a}\n...\n",
       ProfileShape::proxyList},
      {"rule list", "payload:\n  - DOMAIN-SUFFIX,example.com\n", ProfileShape::ruleList},
      {"rule list with a comment", "# rules\npayload:\r\n  - '+.example.com'\r\n",
       ProfileShape::ruleList},
      {"share links", "ss://YWVzLTEyOC1nY206eA@192.0.2.1:8388#a\nvmess://eyJ2IjoiMiJ9\n",
       ProfileShape::other},
      {"base64", "c3M6Ly9ZV1Z6TFRFeU9DMW5ZMjA2ZUFAMTkyLjAuMi4xOjgzODgjYQ==\n", ProfileShape::other},
      {"empty", "", ProfileShape::other},
      {"doctype", "\n  <!DOCTYPE HTML>\n<html>\n<body>key: value</body>\n", ProfileShape::webPage},
      {"bom and html", "\xEF\xBB\xBF<html lang=\"en\"><body></body></html>", ProfileShape::webPage},
      {"fragment", "<div>\n<body>\nuser: x\n</body>\n", ProfileShape::webPage},
      {"an xml-like proxy name is no page", "proxies:\n  - {name: '<b>'}\n",
       ProfileShape::proxyList},
  };
  // The table goes on after a mismatch, so one run reports every wrong row.
  for (const ShapeCase& c : cases) EXPECT_EQ(profileShapeOf(c.text), c.shape) << c.name;
}

// The variant that takes a path reports a missing file as other and does not throw, so callers get
// no separate signal for it.
TEST(ProfileShape, AnUnreadableFileIsNoConfiguration) {
  EXPECT_EQ(profileShapeOfFile("/nonexistent/tarnwick/profile.yaml"), ProfileShape::other);
}

}  // namespace
}  // namespace tw
