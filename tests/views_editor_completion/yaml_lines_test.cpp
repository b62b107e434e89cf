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
    YamlDocumentLines doc(penwright::listLines(lines));
    const auto scope = doc.mappingScope(line, column, indent, onItem);
    ASSERT_EQ(scope.has_value(), c.found);
    if (!scope) continue;
    EXPECT_EQ(scope->path, stepsOf(c.path));
    std::vector<std::pair<QString, QString>> siblings;
    for (const auto& [k, v] : c.siblings)
      siblings.emplace_back(QString::fromUtf8(k), QString::fromUtf8(v));
    EXPECT_EQ(scope->siblings, siblings);
  }
}

}  // namespace
}  // namespace tw::views
