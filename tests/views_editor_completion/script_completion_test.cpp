// Script completion: what an override script is offered by the text before the caret.

#include <gtest/gtest.h>

#include <algorithm>

#include "completion_cases.h"
#include "views/editor/completion/script_completion.h"

namespace tw::views {
namespace {

using test::labelsOf;
using test::requestIn;
using Labels = std::vector<std::string>;

// Checks what the script source offers when all it has to go on is the text up to the caret and a
// list of the document's words. A table covers which kind of suggestion wins in each place, the
// tests after it pin the exact text a suggestion inserts, and the last one checks the string and
// comment scans directly.
struct ScriptCase {
  const char* name;
  std::string text;
  Labels includes;
  Labels excludes = {};
  // When set, the labels must be empty and the two lists above are not looked at.
  bool none = false;
  std::vector<QString> words = {};
};

std::string blankLines(int n) { return std::string(static_cast<size_t>(n), '\n'); }

TEST(ScriptCompletion, OffersByPattern) {
  // The brace cases pass "nameless" as a document word beside the schema's "name", so the label
  // that turns up tells whether the brace was taken for an object or for a block. After "=" it
  // opens an object, after ")" or "else" a block.
  const ScriptCase cases[] = {
      {"after a comment", "x = 1 // con|", {}, {}, true},
      {"a comment marker inside a string", "const s = '//'; con|", {"const", "config", "console"}},
      {"config key in brackets", "config['mi|", {"mixed-port"}, {"cipher"}},
      {"entry field in brackets", "p[\"ci|", {"cipher"}, {"mixed-port"}},
      {"a value the schema lists for the key", "if (g.type === 'u|", {"url-test"}, {"select"}},
      {"a value in an object literal", "{ type: 'sel|", {"select"}},
      {"a key without listed values", "if (p.name === 'a|", {}, {}, true},
      {"inside a string", "const s = 'con|", {}, {}, true},
      {"right after a dot", "config.|", {}, {}, true},
      {"static members", "Math.m|", {"max", "min"}, {"map", "mixed-port"}},
      {"instance methods and fields", "list.fi|", {"filter", "find", "findIndex"}, {"floor"}},
      {"a word starting with a digit", "x = 7ab|", {}, {}, true},
      {"object key after =", "const p = {\n  na|", {"name"}, {"nameless"}, false, {"nameless"}},
      {"block after )", "if (x) {\n  na|", {"nameless"}, {"name"}, false, {"nameless"}},
      {"block after else", "} else {\n  na|", {"nameless"}, {"name"}, false, {"nameless"}},
      {"brace 199 lines up", "const p = {" + blankLines(199) + "  na|", {"name"}},
      {"brace 201 lines up",
       "const p = {" + blankLines(201) + "  na|",
       {"nameless"},
       {"name"},
       false,
       {"nameless"}},
      {"keywords, globals, then words", "ret|", {"return"}, {}, false, {"retries"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new source for each case, so nothing remembered from one text can reach the next.
    ScriptCompletionSource source;
    const Labels labels = labelsOf(source(requestIn(c.text.c_str(), c.words)));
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

TEST(ScriptCompletion, ConfigMembersReplaceTheDot) {
  ScriptCompletionSource source;
  const auto completion = source(requestIn("config.mi|"));
  ASSERT_TRUE(completion && !completion->suggestions.empty());
  // The dot belongs to the prefix, so accepting replaces it too: "config.mi" becomes
  // "config['mixed-port']", with no dot left before the bracket. A key that is a valid identifier,
  // such as "mode", brings its own dot back instead.
  EXPECT_EQ(completion->prefix, QStringLiteral(".mi"));
  const auto& first = completion->suggestions[0];
  EXPECT_EQ(first.label, QStringLiteral("mixed-port"));
  EXPECT_EQ(first.snippet->body, QStringLiteral("['mixed-port']"));
  const auto mode = source(requestIn("config.mo|"));
  ASSERT_TRUE(mode && !mode->suggestions.empty());
  EXPECT_EQ(mode->suggestions[0].snippet->body, QStringLiteral(".mode"));
}

TEST(ScriptCompletion, CallsPutTheCaretInsideTheParentheses) {
  ScriptCompletionSource source;
  const auto completion = source(requestIn("Math.fl|"));
  ASSERT_TRUE(completion && completion->suggestions.size() == 1);
  // Unlike the config members, this body has no leading dot; $0 marks where the caret lands,
  // between the parentheses.
  EXPECT_EQ(completion->suggestions[0].snippet->body, QStringLiteral("floor($0)"));
  EXPECT_EQ(completion->suggestions[0].detail, QStringLiteral("Math"));
}

TEST(ScriptCompletion, ObjectKeysQuoteWhatIsNoIdentifier) {
  ScriptCompletionSource source;
  const auto completion = source(requestIn("const p = {\n  skip-c|"));
  // "skip-c" is typed as the word "c" after "-": no object key start, so keywords instead.
  EXPECT_TRUE(labelsOf(completion).empty() || labelsOf(completion)[0] != "skip-cert-verify");
  const auto keys = source(requestIn("const p = {\n  ski|"));
  ASSERT_TRUE(keys);
  // Looked up by label, as its place in the list is not what is tested. The label stays bare while
  // the inserted text has quotes, since a hyphen cannot stand in an unquoted key.
  const auto it = std::find_if(keys->suggestions.begin(), keys->suggestions.end(),
                               [](const auto& s) { return s.label == u"skip-cert-verify"; });
  ASSERT_NE(it, keys->suggestions.end());
  EXPECT_EQ(it->snippet->body, QStringLiteral("'skip-cert-verify': "));
}

// The string scan tells whether the text ends inside an open quote. In the third case the escaped
// quote does not close the string, so it is still open after the b; in the fifth the first string
// is closed and a second one has just begun.
TEST(ScriptCompletion, StringAndCommentScan) {
  const std::pair<const char*, bool> strings[] = {
      {"'a", true}, {"'a'", false},     {"\"a\\\"b", true},
      {"`x", true}, {"'a' + \"", true}, {"", false},
  };
  for (const auto& [text, open] : strings)
    EXPECT_EQ(scriptInString(QString::fromUtf8(text)), open) << text;
  EXPECT_TRUE(scriptInComment(u"a // b"));
  // The quote before the slashes is never closed, so they are string content and start no comment.
  EXPECT_FALSE(scriptInComment(u"'a // b"));
  EXPECT_FALSE(scriptInComment(u"a / b"));
}

}  // namespace
}  // namespace tw::views
