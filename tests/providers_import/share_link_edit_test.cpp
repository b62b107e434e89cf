// Share-link editing of the custom-proxy list: kept, dropped, reused and new proxies, names, and
// where the proxies without a link go.
#include <gtest/gtest.h>

#include "providers/import/share_link_edit.h"

namespace tw {
namespace {

CustomProxy proxy(int64_t id, const std::string& name, const std::string& server = "s.example") {
  CustomProxy p;
  p.id = id;
  p.definition = Json{{"name", name}, {"type", "ss"}, {"server", server}, {"port", 443}};
  return p;
}

std::vector<int64_t> ids(const std::vector<CustomProxy>& list) {
  std::vector<int64_t> out;
  for (const auto& p : list) out.push_back(p.id);
  return out;
}
std::vector<std::string> names(const std::vector<CustomProxy>& list) {
  std::vector<std::string> out;
  for (const auto& p : list) out.push_back(p.name());
  return out;
}

// A: linked, u1: unlinked, B: linked, u2: unlinked, C: linked.
struct ShareLinkEditTest : ::testing::Test {
  std::vector<CustomProxy> proxies = {proxy(1, "A"), proxy(10, "u1"), proxy(2, "B"),
                                      proxy(20, "u2"), proxy(3, "C")};
  std::vector<std::string> links = {"ss://a", "", "ss://b", "", "ss://c"};
  ShareLinkEdit edit(const std::string& text) { return ShareLinkEdit::read(text, links, proxies); }
};

TEST_F(ShareLinkEditTest, AnUnchangedTextKeepsEveryProxy) {
  const std::string text = ShareLinkEdit::textOf(links);
  EXPECT_EQ(text, "ss://a\nss://b\nss://c");
  const auto e = edit(text);
  EXPECT_TRUE(e.pending().empty());
  EXPECT_TRUE(e.droppedLinks().empty());
  EXPECT_EQ(ids(e.apply({}, {}, {})), (std::vector<int64_t>{1, 10, 2, 20, 3}));
}

TEST_F(ShareLinkEditTest, DeletingAndMovingLinesCarriesTheUnlinkedFollowers) {
  struct Case {
    const char* text;
    std::vector<int64_t> expected;
  };
  const std::vector<Case> cases = {
      {"ss://a\nss://c", {1, 10, 20, 3}},             // B gone: u2 follows A's group
      {"ss://c\nss://b\nss://a", {3, 2, 20, 1, 10}},  // each carries its followers
      {"ss://b\nss://c", {10, 2, 20, 3}},             // A gone: u1 stays at the top
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(ids(edit(k.text).apply({}, {}, {})), k.expected);
  }
  EXPECT_EQ(edit("ss://a\nss://c").droppedLinks(),
            (std::vector<std::pair<int64_t, std::string>>{{2, "ss://b"}}));
}

TEST_F(ShareLinkEditTest, BlankLinesAreSkippedButCounted) {
  const auto e = edit("  ss://a  \n\n\nss://new\n");
  ASSERT_EQ(e.entries.size(), 2u);
  EXPECT_EQ(e.entries[0].kept->id, 1);
  EXPECT_EQ(e.entries[1].line, 4);
  EXPECT_EQ(e.entries[1].link, "ss://new");
  ASSERT_EQ(e.pending().size(), 1u);
}

TEST_F(ShareLinkEditTest, AnEditedLinkThatKeepsItsNameKeepsTheIdAndUnlinkedFields) {
  proxies[2].definition["plugin-opts"] = Json{{"mode", "websocket"}};
  proxies[2].emptyOptions = {ProxyField::sni};
  const auto e = edit("ss://a\nss://b-changed\nss://c");
  Json decoded = proxy(0, "B", "new.example").definition;
  Json backForm = proxy(0, "B").definition;  // what B's own link decodes to
  const auto list = e.apply({{2, {decoded}}}, {}, {{2, backForm}});
  // B is reused, not kept: u2 travels with A, the nearest kept linked proxy before it.
  ASSERT_EQ(ids(list), (std::vector<int64_t>{1, 10, 20, 2, 3}));
  EXPECT_EQ(list[3].definition.value("server", ""), "new.example");
  EXPECT_EQ(list[3].definition["plugin-opts"], (Json{{"mode", "websocket"}}));
  EXPECT_EQ(list[3].emptyOptions, std::set<ProxyField>{ProxyField::sni});
}

TEST_F(ShareLinkEditTest, NewLinesGetNamesThatClashWithNothing) {
  const auto e = edit("ss://a\nss://b\nss://c\nss://1\nss://2\nss://3\nss://4");
  std::map<int, std::vector<Json>> decoded = {
      {4, {proxy(0, "A").definition}},                                  // a kept proxy's name
      {5, {proxy(0, "Group").definition}},                              // a reserved name
      {6, {proxy(0, "DIRECT").definition}},                             // a built-in policy
      {7, {proxy(0, "香港").definition, proxy(0, "香港").definition}},  // one link, two proxies
  };
  const auto list = e.apply(decoded, {"Group"}, {});
  EXPECT_EQ(names(list), (std::vector<std::string>{"A", "u1", "B", "u2", "C", "A-01", "Group-01",
                                                   "DIRECT-01", "香港", "香港-01"}));
  EXPECT_NE(list[5].id, 0);
  EXPECT_NE(list[8].id, list[9].id);
}

TEST(ImportedCustomProxies, NamesFollowLinkNamesAndAvoidTakenOnes) {
  Json unnamed = Json{{"name", " -1 "}, {"type", "vmess"}, {"server", "v.example"}};
  Json taken = Json{{"name", "Old"}, {"type", "ss"}};
  const auto list = importedCustomProxies({unnamed, taken, taken}, {proxy(5, "Old")}, {"REJECT"});
  EXPECT_EQ(names(list), (std::vector<std::string>{"v.example", "Old-01", "Old-02"}));
  EXPECT_TRUE(list[0].emptyOptions.empty());
}

}  // namespace
}  // namespace tw
