// Links from the gateway open in the browser only as https addresses with a host, and are logged
// without what their query or fragment may carry.
#include <gtest/gtest.h>

#include "desktop/link/web_link_check.h"

namespace tw {
namespace {

TEST(WebLinkCheck, OnlyHttpsWithAHostIsOpened) {
  struct Case {
    const char* link;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://pay.tarnwick.test/checkout/T1?session=s1#card", true},
      {"https://example.com", true},
      {"http://example.com/pay", false},
      {"file:///etc/passwd", false},
      {"smb://server/share", false},
      {"javascript:alert(1)", false},
      {"tarnwick://activate?code=ABCD2345", false},
      {"vscode://file/x", false},
      {"https:///no-host", false},
      {"https://user:secret@example.com/", false},
      {"", false},
      {"not a link at all", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> opened;
    const bool launched = launchWebLink(c.link, [&](const QUrl& url) {
      opened.push_back(url.toString().toStdString());
      return true;
    });
    EXPECT_EQ(launched, c.opens) << c.link;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
  }
}

TEST(WebLinkCheck, TheLogShowsNeitherQueryNorFragmentNorCredentials) {
  EXPECT_EQ(loggableLink("https://pay.tarnwick.test/checkout/T1?session=s1#card"),
            "https://pay.tarnwick.test/checkout/T1");
  EXPECT_EQ(loggableLink("https://user:secret@example.com/a?token=x"), "https://example.com/a");
}

}  // namespace
}  // namespace tw
