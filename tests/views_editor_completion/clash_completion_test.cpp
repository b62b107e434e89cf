// Configuration completion: what is offered where the caret stands in a half-typed document.

#include <gtest/gtest.h>

#include <algorithm>

#include "completion_cases.h"
#include "models/editor/editor_schema.h"
#include "views/editor/completion/clash_completion.h"

namespace tw::views {
namespace {

using test::labelsOf;
using test::requestIn;
using Labels = std::vector<std::string>;

constexpr const char* kDoc =
    "proxy-groups:\n"
    "  - name: G1\n"
    "    type: select\n"
    "proxies:\n"
    "  - name: P1\n"
    "    type: ss\n"
    "  - {name: Flow1, type: vmess}\n"
    "rule-providers:\n"
    "  rp1:\n"
    "    type: http\n"
    "rules:\n";

struct ClashCase {
  const char* name;
  std::string text;
  Labels includes;
  Labels excludes = {};
  bool none = false;  // nothing offered at all
  std::vector<QString> words = {};
  EditorSchema schema = EditorSchema::config;
};

TEST(ClashCompletion, OffersByPlace) {
  const std::string doc = kDoc;
  const ClashCase cases[] = {
      {"comment line", "# mo|", {}, {}, true},
      {"after a value's comment", "mode: rule # ru|", {}, {}, true},
      {"root key", "mixed-port: 7890\nmo|", {"mode"}, {"mixed-port"}},
      {"root key, present keys left out", "mixed-port: 7890\nmi|", {}, {"mixed-port"}},
      {"proxy key of its type", "proxies:\n  - name: a\n    type: ss\n    ci|", {"cipher"}},
      {"another type's key", "proxies:\n  - name: a\n    type: ss\n    uu|", {}, {"uuid"}},
      {"that type's own key", "proxies:\n  - name: a\n    type: vmess\n    uu|", {"uuid"}},
      {"keys in the item left out", "proxies:\n  - name: a\n    type: ss\n    na|", {}, {"name"}},
      {"nothing right after the colon", "mode: |", {}, {}, true},
      {"listed values", "mode: gl|", {"global"}, {"rule"}},
      {"quoted value", "mode: 'di|", {"direct"}},
      {"free value from words", "mixed-port: 78|", {"7890"}, {}, false, {"7890", "abc"}},
      {"flow list item", "lan-allowed-ips: [a, 1|", {"10.0.0.0"}, {}, false, {"10.0.0.0"}},
      {"right after a comma", doc + "  - DOMAIN,a.com,|", {}, {}, true},
      {"rule target", doc + "  - DOMAIN,a.com,P|", {"P1", "PASS", "PASS-RULE"}},
      {"rule target with GLOBAL", doc + "  - DOMAIN,a.com,G|", {"G1", "GLOBAL"}},
      {"flow-mapped proxy", doc + "  - MATCH,F|", {"Flow1"}},
      {"MATCH target", doc + "  - MATCH,D|", {"DIRECT"}},
      {"MATCH in a payload",
       "rule-providers:\n  p:\n    type: inline\n    payload:\n      - MATCH,D|",
       {},
       {},
       true},
      {"rule type", "rules:\n  - DOM|", {"DOMAIN", "DOMAIN-SUFFIX", "DOMAIN-REGEX"}},
      {"inner rule type", "rules:\n  - AND,((D|", {"DOMAIN", "DST-PORT"}, {"MATCH", "SUB-RULE"}},
      {"inner MATCH left out", "rules:\n  - OR,((M|", {}, {"MATCH"}},
      {"logic rule target", "rules:\n  - AND,((DOMAIN,a),(NETWORK,udp)),D|", {"DIRECT"}},
      {"payload values", "rules:\n  - NETWORK,u|", {"udp"}, {"tcp"}},
      {"rule set names", doc + "  - RULE-SET,r|", {"rp1"}},
      {"IP option", "rules:\n  - IP-CIDR,1.0.0.0/8,DIRECT,n|", {"no-resolve"}},
      {"no options for a domain", "rules:\n  - DOMAIN,a.com,DIRECT,n|", {}, {"no-resolve"}},
      {"provider names in use",
       "proxy-providers:\n  pp:\n    type: http\nproxy-groups:\n  - name: g\n    use:\n"
       "      - p|",
       {"pp"}},
      {"group members",
       "proxy-groups:\n  - name: Auto\n    type: url-test\n  - name: Sel\n    proxies:\n"
       "      - A|",
       {"Auto"}},
      {"a DNS quick edit",
       "enable: true\nenha|",
       {"enhanced-mode"},
       {"enable"},
       false,
       {},
       EditorSchema::dns},
      {"unknown section falls back to words",
       "foo:\n  bar: 1\n  ba|",
       {"bazooka"},
       {},
       false,
       {"bazooka"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClashCompletionSource source(editorSchemaRoot(c.schema));
    const auto completion = source(requestIn(c.text.c_str(), c.words));
    const Labels labels = labelsOf(completion);
    if (c.none) {
      EXPECT_TRUE(labels.empty());
      continue;
    }
    for (const auto& l : c.includes)
      EXPECT_NE(std::find(labels.begin(), labels.end(), l), labels.end()) << l;
    for (const auto& l : c.excludes)
      EXPECT_EQ(std::find(labels.begin(), labels.end(), l), labels.end()) << l;
  }
}

TEST(ClashCompletion, KeySnippetsByKindAndRestOfLine) {
  struct SnippetCase {
    const char* text;
    const char* label;
    std::optional<const char*> body;
  };
  const SnippetCase cases[] = {
      {"mo|", "mode", "mode: "},
      {"dn|", "dns", "dns:\n\t"},
      {"proxy-g|", "proxy-groups", "proxy-groups:\n\t- "},
      {"proxies:\n  - ws-o|", "ws-opts", "ws-opts:\n  \t"},  // under a dash: its width more
      {"mo|x", "mode", std::nullopt},                        // the line goes on: the key alone
  };
  // One source over several documents, each its own version, as an editor's would see them.
  ClashCompletionSource source(clashConfigSchema());
  int version = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto completion = source(requestIn(c.text, {}, ++version));
    ASSERT_TRUE(completion);
    const auto it = std::find_if(completion->suggestions.begin(), completion->suggestions.end(),
                                 [&](const auto& s) { return s.label == c.label; });
    ASSERT_NE(it, completion->suggestions.end());
    if (c.body)
      EXPECT_EQ(it->snippet->body, QString::fromUtf8(*c.body));
    else
      EXPECT_FALSE(it->snippet);
  }
  // A typed key equal to a suggestion without a snippet goes; others that hold it stay.
  const Labels echo = labelsOf(source(requestIn("mode|x", {}, ++version)));
  EXPECT_EQ(std::find(echo.begin(), echo.end(), "mode"), echo.end());
  EXPECT_NE(std::find(echo.begin(), echo.end(), "find-process-mode"), echo.end());
  // The detail is the key's hint.
  const auto mode = source(requestIn("mod|", {}, ++version));
  ASSERT_TRUE(mode && !mode->suggestions.empty());
  EXPECT_EQ(mode->suggestions[0].detail, QStringLiteral("rule | global | direct"));
  EXPECT_EQ(mode->prefix, QStringLiteral("mod"));
}

// The names index over document versions: an edit inside the rules keeps it, an edit of a
// proxy's name builds it again.
TEST(ClashCompletion, NamesIndexFollowsEditsOutsideNamedSections) {
  ClashCompletionSource source(clashConfigSchema());
  const std::string doc = std::string(kDoc) + "  - DOMAIN,a.com,DIRECT\n  - MATCH,";
  auto first = requestIn((doc + "P|").c_str(), {}, 1);
  EXPECT_EQ(labelsOf(source(first))[0], "P1");
  EXPECT_EQ(source.namesBuilds(), 1);

  const int ruleLine = 11;
  auto second = requestIn((doc + "G|").c_str(), {}, 2);
  second.linesEditedSince = [&](int since) {
    EXPECT_EQ(since, 1);
    return std::optional<penwright::LineEdit>({ruleLine, 0, 0});
  };
  EXPECT_EQ(labelsOf(source(second))[0], "G1");
  EXPECT_EQ(source.namesBuilds(), 1);

  std::string renamed = doc;
  renamed.replace(renamed.find("P1"), 2, "P2");
  auto third = requestIn((renamed + "P|").c_str(), {}, 3);
  third.linesEditedSince = [](int) { return std::optional<penwright::LineEdit>({4, 0, 0}); };
  EXPECT_EQ(labelsOf(source(third))[0], "P2");
  EXPECT_EQ(source.namesBuilds(), 2);

  // Edits the log no longer covers build it again too.
  auto fourth = requestIn((renamed + "P|").c_str(), {}, 9);
  fourth.linesEditedSince = [](int) { return std::optional<penwright::LineEdit>(); };
  source(fourth);
  EXPECT_EQ(source.namesBuilds(), 3);
}

TEST(ClashCompletion, NamesIndexReadsEverySection) {
  const auto lines =
      penwright::textLines(QStringLiteral("proxies:\n"
                                          "- name: \"P 1\"\n"
                                          "  type: ss\n"
                                          "  plugin-opts:\n"
                                          "    name: not-a-proxy\n"
                                          "- name: P1\n"
                                          "proxy-groups:\n"
                                          "  - name: G\n"
                                          "    proxies: [P1]\n"
                                          "  - type: select\n"
                                          "    name: Late\n"
                                          "proxy-providers:\n"
                                          "  pp:\n"
                                          "    url: x\n"
                                          "sub-rules:\n"
                                          "  s1:\n"
                                          "    - MATCH,DIRECT\n"
                                          "rules:\n"
                                          "  - MATCH,DIRECT"));
  const DocumentNames names = DocumentNames::build(*lines);
  using Pairs = std::vector<std::pair<QString, QString>>;
  EXPECT_EQ(names.proxies, (Pairs{{"P 1", "ss"}, {"P1", ""}}));
  EXPECT_EQ(names.groups, (Pairs{{"G", ""}, {"Late", "select"}}));
  EXPECT_EQ(names.proxyProviders, std::vector<QString>{"pp"});
  EXPECT_EQ(names.subRules, std::vector<QString>{"s1"});
  EXPECT_EQ(names.sections, (std::vector<std::pair<int, bool>>{
                                {0, true}, {6, true}, {11, true}, {14, true}, {17, false}}));
}

// The walks up a long list are remembered across versions; an edit that puts a new key inside
// the list must not leave the old owner in place.
TEST(ClashCompletion, RememberedListWalksFollowEdits) {
  ClashCompletionSource source(clashConfigSchema());
  auto first = requestIn("rules:\n  - A,a\n  - B,b\n  - C,c\n  - MATCH,D|", {}, 1);
  EXPECT_EQ(labelsOf(source(first))[0], "DIRECT");

  // Typing inside a rule keeps the walk.
  auto second = requestIn("rules:\n  - A,ax\n  - B,b\n  - C,c\n  - MATCH,D|", {}, 2);
  second.linesEditedSince = [](int) { return std::optional<penwright::LineEdit>({1, 0, 0}); };
  EXPECT_EQ(labelsOf(source(second))[0], "DIRECT");

  // A new key line inside the list: the caret's list now belongs to "sub", which the schema does
  // not know, so the document's words are offered instead of targets.
  auto third = requestIn("rules:\n  - A,ax\nsub:\n  - B,b\n  - C,c\n  - MATCH,D|", {"Dwords"}, 3);
  third.linesEditedSince = [](int) { return std::optional<penwright::LineEdit>({2, 0, 1}); };
  EXPECT_EQ(labelsOf(source(third)), (Labels{"Dwords"}));
}

// Lines that throw once a budget of reads is spent, as the pause's share of the UI thread does.
class SpentLines : public penwright::CompletionLines {
 public:
  SpentLines(QStringList lines, int reads) : lines_(std::move(lines)), reads_(reads) {}
  int length() const override { return static_cast<int>(lines_.size()); }
  const QString& at(int index) override {
    if (reads_-- <= 0) throw penwright::CompletionLinesSpent();
    return lines_.at(index);
  }

 private:
  QStringList lines_;
  int reads_;
};

// A walk cut short by its budget leaves the source able to answer the same version again over
// the whole text, with the answer a source that never ran short gives: at a root key, at a
// rule's target and at a proxy's key below a long list.
TEST(ClashCompletion, AWalkCutShortAnswersAgainOverTheWholeText) {
  QString rules, proxies;
  for (int i = 0; i < 3000; ++i) {
    rules += QStringLiteral("  - DOMAIN,s%1.org,G1\n").arg(i);
    proxies += QStringLiteral("  - name: p%1\n    type: ss\n").arg(i);
  }
  const QString doc = QString::fromUtf8(kDoc);
  const QString texts[] = {
      doc + rules + QStringLiteral("mode: rule\nmi"),
      doc + rules + QStringLiteral("  - MATCH,G"),
      QStringLiteral("proxies:\n") + proxies + QStringLiteral("  - name: a\n    type: ss\n    ci"),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.split(u'\n').back().toStdString());
    const QStringList lines = text.split(u'\n');
    const int last = static_cast<int>(lines.size()) - 1;
    ClashCompletionSource plain(clashConfigSchema());
    const auto expected = plain(penwright::requestAt(penwright::listLines(lines), last, -1, 7));
    ASSERT_TRUE(expected);
    EXPECT_FALSE(expected->suggestions.empty());

    ClashCompletionSource source(clashConfigSchema());
    EXPECT_THROW(
        source(penwright::requestAt(std::make_shared<SpentLines>(lines, 200), last, -1, 7)),
        penwright::CompletionLinesSpent);
    EXPECT_EQ(source(penwright::requestAt(penwright::wholeTextLines(text), last, -1, 7)), expected);
  }
}

}  // namespace
}  // namespace tw::views
