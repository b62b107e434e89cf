// Free names, numbered names, names of decoded links, and keeping fields a share link cannot carry.
#include <gtest/gtest.h>

#include "providers/custom_profile/proxy_naming.h"

namespace tw {
namespace {

// The set is both input and output: each call adds the name it returns. A batch of proxies can
// thus be named in a row without clashes, which is why the second jp becomes jp-01.
TEST(ProxyNamingTest, FreeNameSuffixesOnlyWhenTakenAndRecordsTheChoice) {
  std::unordered_set<std::string> taken = {"hk", "hk-01"};
  EXPECT_EQ(freeProxyName("hk", taken), "hk-02");
  EXPECT_EQ(taken, (std::unordered_set<std::string>{"hk", "hk-01", "hk-02"}));
  EXPECT_EQ(freeProxyName("jp", taken), "jp");
  EXPECT_EQ(freeProxyName("jp", taken), "jp-01");

  // With hk-01 to hk-99 all taken, the search goes on to hk-100. Two digits are a minimum width,
  // not a limit.
  std::unordered_set<std::string> full = {"hk"};
  for (int i = 1; i <= 99; ++i) full.insert(numberedName("hk", i));
  EXPECT_EQ(freeProxyName("hk", full), "hk-100");

  // An empty name is treated like any other: free the first time, then given a suffix. The
  // resulting -01 has the form that the link naming below regards as no name.
  std::unordered_set<std::string> blank;
  EXPECT_EQ(freeProxyName("", blank), "");
  EXPECT_EQ(freeProxyName("", blank), "-01");
}

TEST(ProxyNamingTest, NumberedNamePadsToTwoDigits) {
  EXPECT_EQ(numberedName("G", 1), "G-01");
  EXPECT_EQ(numberedName("G", 42), "G-42");
  EXPECT_EQ(numberedName("G", 123), "G-123");
}

TEST(ProxyNamingTest, LinkNameFallsBackToServerThenType) {
  struct Case {
    std::string label;
    Json definition;
    std::string expected;
  };
  // The name is trimmed first. A hyphen followed by digits counts as unnamed, so -1 gives way to
  // the server, while -a and a bare hyphen are kept. A numeric name is turned into text, and the
  // type is used only when the server is missing too.
  const std::vector<Case> cases = {
      {"a real name", {{"name", " Tokyo 1 "}, {"server", "a.example"}, {"type", "ss"}}, "Tokyo 1"},
      {"hyphen and digit with blanks",
       {{"name", " -1 "}, {"server", "a.example"}, {"type", "ss"}},
       "a.example"},
      {"hyphen and a letter", {{"name", "-a"}, {"server", "a.example"}}, "-a"},
      {"no name", {{"server", "a.example"}, {"type", "ss"}}, "a.example"},
      {"no name and no server", {{"type", "vmess"}}, "vmess"},
      {"a number as name", {{"name", 7}, {"server", "a.example"}}, "7"},
      {"a bare hyphen is a name", {{"name", "-"}, {"server", "a.example"}}, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(linkProxyName(c.definition), c.expected) << c.label;
  EXPECT_TRUE(isUnnamedLinkName("-12"));
  EXPECT_FALSE(isUnnamedLinkName("12"));
}

TEST(ProxyNamingTest, QuickEditKeepsFieldsTheLinkCannotCarry) {
  // The old definition is compared with what its own link decodes to. A field in old but not in
  // link could not be carried, so its absence from a new decode says nothing about the user's
  // wish.
  const Json old = {
      {"name", "hk"},       {"type", "vmess"},
      {"server", "a"},      {"udp", true},
      {"dialer-hint", "x"}, {"ws-opts", {{"path", "/old"}, {"headers", {{"Host", "h"}}}}},
      {"alpn", {"h2"}}};
  // What the core makes of the old definition's link: no udp, no dialer-hint, no headers.
  const Json link = {{"name", "hk"},
                     {"type", "vmess"},
                     {"server", "a"},
                     {"ws-opts", {{"path", "/old"}}},
                     {"alpn", {"h2"}}};
  struct Case {
    std::string label;
    Json decoded;
    Json expected;
  };
  // The first case drops alpn, which the link does carry, so its absence is a real removal and it
  // stays away. udp and dialer-hint are not in the link and return. Within ws-opts the new path is
  // kept and only headers is added.
  const std::vector<Case> cases = {
      {"unlinked fields come back after the decode's keys, sections merge key by key",
       {{"name", "hk2"}, {"type", "vmess"}, {"server", "b"}, {"ws-opts", {{"path", "/new"}}}},
       {{"name", "hk2"},
        {"type", "vmess"},
        {"server", "b"},
        {"ws-opts", {{"path", "/new"}, {"headers", {{"Host", "h"}}}}},
        {"udp", true},
        {"dialer-hint", "x"}}},
      {"the decode's own value wins",
       {{"name", "hk"}, {"type", "vmess"}, {"server", "a"}, {"udp", false}},
       {{"name", "hk"}, {"type", "vmess"}, {"server", "a"}, {"udp", false}, {"dialer-hint", "x"}}},
      {"a section that is a map on one side only is the decode's",
       {{"name", "hk"}, {"type", "vmess"}, {"server", "a"}, {"ws-opts", "plain"}},
       {{"name", "hk"},
        {"type", "vmess"},
        {"server", "a"},
        {"ws-opts", "plain"},
        {"udp", true},
        {"dialer-hint", "x"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(withUnlinkedFields(c.decoded, link, old), c.expected) << c.label;

  // Fields of a vmess proxy have no place in a trojan one, so a change of type returns the decode
  // untouched.
  const Json otherType = {{"name", "hk"}, {"type", "trojan"}, {"server", "a"}};
  EXPECT_EQ(withUnlinkedFields(otherType, link, old), otherType);
  // Without a link to compare with, nothing shows which fields were lost, so nothing is restored,
  // not even udp.
  const Json noLink = {{"name", "hk"}, {"type", "vmess"}};
  EXPECT_EQ(withUnlinkedFields(noLink, std::nullopt, old), noLink);
}

}  // namespace
}  // namespace tw
