// The YAML line model: one line split into its parts, and the caret's mapping found by
// indentation in half-typed documents.

#include <gtest/gtest.h>

#include "completion_cases.h"
#include "views/editor/completion/yaml_lines.h"

namespace tw::views {
namespace {

TEST(YamlLine, Parts) {
  struct Case {
    const char* text;
    bool parsed;
    int indent = 0;
    bool isItem = false;
    int column = 0;
    const char* key = nullptr;
    const char* value = nullptr;
  };
  const Case cases[] = {
      {"", false},
      {"   ", false},
      {"  # note", false},
      {"key: value", true, 0, false, 0, "key", "value"},
      {"  key:", true, 2, false, 2, "key", ""},
      {"  - name: a # the first", true, 2, true, 4, "name", "a"},
      {"-", true, 0, true, 1},  // a dash alone: an item, no key
      {"- ", true, 0, true, 2},
      {"-   x", true, 0, true, 4},
      {"'a b': \"c\"", true, 0, false, 0, "a b", "c"},
      {"key:value", true, 0, false, 0},  // no white space after the colon
      {"-key: v", true, 0, false, 0, "-key", "v"},
      {"- # item note", true, 0, true, 2},
      {"\tkey: v", true, 0, false, 0},  // a tab is content
      {"url: http://x", true, 0, false, 0, "url", "http://x"},
      {"{a: b}", true, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto line = YamlLine::parse(QString::fromUtf8(c.text));
    ASSERT_EQ(line.has_value(), c.parsed);
    if (!line) continue;
    EXPECT_EQ(line->indent, c.indent);
    EXPECT_EQ(line->isItem, c.isItem);
    EXPECT_EQ(line->column, c.column);
    EXPECT_EQ(line->key, c.key ? std::optional<QString>(QString::fromUtf8(c.key)) : std::nullopt);
    EXPECT_EQ(line->value,
              c.value ? std::optional<QString>(QString::fromUtf8(c.value)) : std::nullopt);
  }
}

TEST(YamlLine, Unquote) {
  const std::pair<const char*, const char*> cases[] = {
      {" 'a' ", "a"}, {"\"b c\"", "b c"}, {"v # note", "v"},  {"# all", ""},      {"'", "'"},
      {"a#b", "a#b"}, {"'a", "'a"},       {"'a\\n'", "a\\n"}, {"\"x\" # c", "x"}, {"", ""},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(unquoteYaml(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

struct ScopeCase {
  const char* name;
  const char* text;  // "|" marks the caret line's content column
  bool found;
  std::vector<const char*> path;  // "-" for an item step
  std::vector<std::pair<const char*, const char*>> siblings;
};

std::vector<YamlStep> stepsOf(const std::vector<const char*>& path) {
  std::vector<YamlStep> out;
  for (const char* s : path)
    out.push_back(std::string_view(s) == "-" ? YamlStep::itemStep()
                                             : YamlStep::keyStep(QString::fromUtf8(s)));
  return out;
}

TEST(YamlMappingScope, CasesByIndentation) {
  const ScopeCase cases[] = {
      // Siblings below the caret come first, then those above.
      {"root",
       "mode: rule\n|mi\nallow-lan: true",
       true,
       {},
       {{"allow-lan", "true"}, {"mode", "rule"}}},
      {"proxy item's type line",
       "proxies:\n  - name: a\n    |ty\n    server: s\nrules:",
       true,
       {"proxies", "-"},
       {{"server", "s"}, {"name", "a"}}},
      {"under dns",
       "dns:\n  enable: true\n  |nam\n\n  # note\n  ipv6: false\nmode: rule",
       true,
       {"dns"},
       {{"ipv6", "false"}, {"enable", "true"}}},
      {"group members",
       "proxy-groups:\n  - name: g\n    proxies:\n      - |DI",
       true,
       {"proxy-groups", "-", "proxies", "-"},
       {}},
      {"items at their key's indent", "proxies:\n- name: a\n- |na", true, {"proxies", "-"}, {}},
      {"inside a value", "name: value\n  |x", false, {}, {}},
      {"a comment between", "dns:\n  # a note\n\n  |en", true, {"dns"}, {}},
      {"list at the root", "- a\n- |b", true, {"-"}, {}},
      {"dash line key",
       "proxy-groups:\n  - proxies:\n      - |x",
       true,
       {"proxy-groups", "-", "proxies", "-"},
       {}},
      // A root line between nested maps and lists: only the root keys count, nearest above
      // first, a key seen twice once; the blank and comment lines and the lists are passed.
      {"root between nested sections",
       "dns:\n  enable: true\n  fallback:\n    - 1.1.1.1\n\n# note\nproxies:\n- name: a\n  "
       "type: ss\n|\nrules:\n  - MATCH,DIRECT\ndns: again\nmode: rule",
       true,
       {},
       {{"rules", ""}, {"dns", "again"}, {"mode", "rule"}, {"proxies", ""}}},
      {"root at the end",
       "mode: rule\nrules:\n  - MATCH,DIRECT\n  # the last\n\n|mi",
       true,
       {},
       {{"rules", ""}, {"mode", "rule"}}},
      {"root at the start", "|m\n  indented: x\nport: 7890", true, {}, {{"port", "7890"}}},
      {"nested map at its end",
       "tun:\n  enable: true\n  dns-hijack:\n    - any:53\n  |st\nmode: rule",
       true,
       {"tun"},
       {{"dns-hijack", ""}, {"enable", "true"}}},
      // Sibling items, a bare dash and a dash before a comment among them, are passed on the
      // way up to the list's owner; a dash that starts a key is no item and decides.
      {"sibling items of every form",
       "rules:\n  - A\n  -\n  - # note\n  -   C\n  - |B",
       true,
       {"rules", "-"},
       {}},
      {"a dash key among the items", "rules:\n  - A\n  -x: y\n  - |B", false, {}, {}},
      // Folded block scalars: the marker would take a literal one's bar.
      {"in a block scalar", "script:\n  code: >\n    def main():\n    |re", false, {}, {}},
      {"below a block scalar",
       "script:\n  code: >\n    line: one\n\n    two\n  |sh\n  shortcuts:",
       true,
       {"script"},
       {{"shortcuts", ""}, {"code", ">"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList lines = QString::fromUtf8(c.text).split(u'\n');
    int line = 0;
    int column = 0;
    for (int i = 0; i < lines.size(); ++i) {
      const auto at = lines[i].indexOf(u'|');
      if (at < 0) continue;
      lines[i].remove(at, 1);
      line = i;
      column = static_cast<int>(at);
    }
    const auto parsed = YamlLine::parse(lines[line]);
    const int indent = parsed ? parsed->indent : column;
    const bool onItem = parsed && parsed->isItem;
    std::vector<std::pair<QString, QString>> siblings;
    for (const auto& [k, v] : c.siblings)
      siblings.emplace_back(QString::fromUtf8(k), QString::fromUtf8(v));
    // Without remembered runs, then twice with them: the walk that records them and the one
    // that jumps over them find the same scope.
    YamlPassedRuns runs;
    for (YamlPassedRuns* remembered : {static_cast<YamlPassedRuns*>(nullptr), &runs, &runs}) {
      YamlDocumentLines doc(penwright::listLines(lines), remembered);
      const auto scope = doc.mappingScope(line, column, indent, onItem);
      ASSERT_EQ(scope.has_value(), c.found);
      if (!scope) continue;
      EXPECT_EQ(scope->path, stepsOf(c.path));
      EXPECT_EQ(scope->siblings, siblings);
    }
  }
}

// Lines that count how often they are read.
class CountedLines : public penwright::CompletionLines {
 public:
  explicit CountedLines(QStringList lines) : lines_(std::move(lines)) {}
  int length() const override { return static_cast<int>(lines_.size()); }
  const QString& at(int index) override {
    ++reads;
    return lines_.at(index);
  }
  int reads = 0;

 private:
  QStringList lines_;
};

// A caret at the root of a long document: the first walk reads every line once, the next walks
// jump over the lists between the root keys, and an edit that adds a root key inside a
// remembered list is still found.
TEST(YamlMappingScope, RootWalksRememberTheListsBetweenKeys) {
  QStringList lines{QStringLiteral("proxies:")};
  for (int i = 0; i < 5000; ++i) lines << QStringLiteral("  - name: p%1").arg(i);
  lines << QStringLiteral("mode: rule") << QStringLiteral("rules:");
  for (int i = 0; i < 5000; ++i) lines << QStringLiteral("  - MATCH,DIRECT");
  lines << QStringLiteral("mi");
  const int caret = static_cast<int>(lines.size()) - 1;
  const auto noEdit = [](int) { return std::optional<penwright::LineEdit>(); };
  const auto keysOf = [](const YamlMappingScope& scope) {
    QStringList keys;
    for (const auto& s : scope.siblings) keys << s.first;
    return keys;
  };

  YamlPassedRuns runs;
  auto first = std::make_shared<CountedLines>(lines);
  runs.follow(1, noEdit, *first);
  const auto scope1 = YamlDocumentLines(first, &runs).mappingScope(caret, 0, 0, false);
  ASSERT_TRUE(scope1);
  EXPECT_EQ(keysOf(*scope1), (QStringList{"rules", "mode", "proxies"}));
  EXPECT_GE(first->reads, 10000);

  // Typing at the caret: the same version's lines, one line changed.
  auto second = std::make_shared<CountedLines>(lines);
  runs.follow(
      2,
      [&](int) {
        return std::optional<penwright::LineEdit>({caret, 0, 0});
      },
      *second);
  const auto scope2 = YamlDocumentLines(second, &runs).mappingScope(caret, 0, 0, false);
  ASSERT_TRUE(scope2);
  EXPECT_EQ(keysOf(*scope2), keysOf(*scope1));
  EXPECT_LT(second->reads, 50);

  // A root key typed inside the proxies list splits the remembered run.
  lines[2500] = QStringLiteral("dns:");
  auto third = std::make_shared<CountedLines>(lines);
  runs.follow(
      3,
      [](int) {
        return std::optional<penwright::LineEdit>({2500, 0, 0});
      },
      *third);
  const auto scope3 = YamlDocumentLines(third, &runs).mappingScope(caret, 0, 0, false);
  ASSERT_TRUE(scope3);
  EXPECT_EQ(keysOf(*scope3), (QStringList{"rules", "mode", "dns", "proxies"}));
}

}  // namespace
}  // namespace tw::views
