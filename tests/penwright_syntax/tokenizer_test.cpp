// The line tokenizers, one table per language: each case is a line and its coloured runs as
// "scope:text", in order. Text outside every run is plain.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "penwright/syntax/syntax_token.h"

namespace tw::penwright {
namespace {

struct Case {
  const char* line;
  std::vector<std::string> runs;
};

std::vector<std::string> runsOf(const QString& line, const SyntaxTokens& tokens) {
  std::vector<std::string> out;
  int at = 0;
  for (const SyntaxToken& t : tokens) {
    // Runs are in order, inside the line and never overlap.
    EXPECT_GE(t.start, at) << line.toStdString();
    EXPECT_GT(t.length, 0) << line.toStdString();
    EXPECT_LE(t.start + t.length, line.size()) << line.toStdString();
    at = t.start + t.length;
    out.push_back(std::string(t.scope) + ":" + line.mid(t.start, t.length).toStdString());
  }
  return out;
}

void check(SyntaxTokens (*tokenize)(QStringView), const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const QString line = QString::fromUtf8(c.line);
    EXPECT_EQ(runsOf(line, tokenize(line)), c.runs) << c.line;
  }
}

TEST(YamlTokenizer, Lines) {
  check(tokenizeYamlLine,
        {
            {"", {}},
            {"mixed-port: 7890", {"attr:mixed-port", "number:7890"}},
            {"allow-lan: true  # open to the LAN",
             {"attr:allow-lan", "literal:true", "comment:# open to the LAN"}},
            {"mode: rule", {"attr:mode"}},
            {"  - name: \"🚀 Proxy\"", {"bullet:-", "attr:name", "string:\"🚀 Proxy\""}},
            {"- DOMAIN-SUFFIX,google.com,Proxy", {"bullet:-"}},
            // A "#" inside a quoted string or glued to a word starts no comment.
            {"password: 'a # b'", {"attr:password", "string:'a # b'"}},
            {"url: http://x/#frag", {"attr:url"}},
            {"# only a comment", {"comment:# only a comment"}},
            // Quotes: doubled single quotes and backslash escapes stay inside; unterminated runs
            // to the end of the line.
            {"k: 'it''s'", {"attr:k", "string:'it''s'"}},
            {"k: \"a\\\"b\" # c", {"attr:k", "string:\"a\\\"b\"", "comment:# c"}},
            {"k: \"open", {"attr:k", "string:\"open"}},
            {"\"quoted key\": 1", {"attr:\"quoted key\"", "number:1"}},
            // Block scalar headers, with chomping and indentation indicators.
            {"script: |", {"attr:script", "meta:|"}},
            {"text: >-  # folded", {"attr:text", "meta:>-", "comment:# folded"}},
            {"text: |2+", {"attr:text", "meta:|2+"}},
            {"text: |x", {"attr:text"}},
            // A line inside a block scalar is read on its own.
            {"    return 1;", {}},
            // Numbers and literals of the core schema; anything else is a plain scalar.
            {"a: -1.5e3", {"attr:a", "number:-1.5e3"}},
            {"a: 0x1F", {"attr:a", "number:0x1F"}},
            {"a: .inf", {"attr:a", "number:.inf"}},
            {"a: ~", {"attr:a", "literal:~"}},
            {"a: 1.2.3", {"attr:a"}},
            {"a: truely", {"attr:a"}},
            // Tags, anchors and aliases.
            {"base: &defaults !!map", {"attr:base", "variable:&defaults", "type:!!map"}},
            {"<<: *defaults", {"attr:<<", "variable:*defaults"}},
            // Flow collections.
            {"ports: [80, 443, 'x']", {"attr:ports", "number:80", "number:443", "string:'x'"}},
            {"{a: 1, b: null}", {"attr:a", "number:1", "attr:b", "literal:null"}},
            {"k: [1, 2", {"attr:k", "number:1", "number:2"}},
            {"---", {"meta:---"}},
            {"--- # doc", {"meta:---", "comment:# doc"}},
            {"---x: 1", {"attr:---x", "number:1"}},
            {"? complex", {"meta:?"}},
        });
}

TEST(JsonTokenizer, Lines) {
  check(tokenizeJsonLine,
        {
            {"", {}},
            {"{\"port\": 7890, \"lan\": true}",
             {"attr:\"port\"", "number:7890", "attr:\"lan\"", "literal:true"}},
            {"  \"name\" : \"a\\\"b\",", {"attr:\"name\"", "string:\"a\\\"b\""}},
            {"[1, -2.5e-3, null, false]",
             {"number:1", "number:-2.5e-3", "literal:null", "literal:false"}},
            // "//" inside a string is text.
            {"\"url\": \"http://x\"", {"attr:\"url\"", "string:\"http://x\""}},
            {"\"open", {"string:\"open"}},
            {"1 // note", {"number:1", "comment:// note"}},
            {"/* a */ 2 /* open", {"comment:/* a */", "number:2", "comment:/* open"}},
            {"nullish", {}},
            {"-", {}},
        });
}

TEST(JavaScriptTokenizer, Lines) {
  check(
      tokenizeJavaScriptLine,
      {
          {"", {}},
          {"const main = (config) => {", {"keyword:const"}},
          {"function main(config) {", {"keyword:function", "title.function:main"}},
          {"async function* gen() {}", {"keyword:async", "keyword:function", "title.function:gen"}},
          {"class A extends B {}",
           {"keyword:class", "title.class:A", "keyword:extends", "title.class:B"}},
          {"return config.proxies.length;",
           {"keyword:return", "property:proxies", "property:length"}},
          {"this.x = null;", {"variable.language:this", "property:x", "literal:null"}},
          {"console.log(JSON.stringify(x));",
           {"built_in:console", "property:log", "built_in:JSON", "property:stringify"}},
          // Comments, and comment markers inside strings.
          {"let a = 1; // done", {"keyword:let", "number:1", "comment:// done"}},
          {"s = 'a // b' /* c */ + \"/* d\";",
           {"string:'a // b'", "comment:/* c */", "string:\"/* d\""}},
          {"x = 1 /* open", {"number:1", "comment:/* open"}},
          // Escapes and unterminated strings.
          {"s = 'it\\'s'", {"string:'it\\'s'"}},
          {"s = \"open", {"string:\"open"}},
          // Template literals: substitutions are code, nested templates included.
          {"t = `a ${b + 1} c`", {"string:`a ", "subst:${", "number:1", "subst:}", "string: c`"}},
          {"t = `x ${f(`in ${y}`)} z`",
           {"string:`x ", "subst:${", "string:`in ", "subst:${", "subst:}", "string:`", "subst:}",
            "string: z`"}},
          {"t = `${ {a: 1}.a }`",
           {"string:`", "subst:${", "number:1", "property:a", "subst:}", "string:`"}},
          {"t = `open ${x", {"string:`open ", "subst:${"}},
          {"t = `open", {"string:`open"}},
          // Numbers.
          {"n = 0xFF + 1_000 + .5 + 2e10 + 10n",
           {"number:0xFF", "number:1_000", "number:.5", "number:2e10", "number:10n"}},
          // A "/" after a value divides; elsewhere it starts a regular expression.
          {"r = /a[/]b\\/c/gi.test(s)", {"regexp:/a[/]b\\/c/gi", "property:test"}},
          {"q = a / b / c", {}},
          {"q = (a) / 2", {"number:2"}},
          {"return /x/.test(s)", {"keyword:return", "regexp:/x/", "property:test"}},
          {"q = 1 / 2", {"number:1", "number:2"}},
          {"x = [...a]", {}},
          {"if (x === undefined) {}", {"keyword:if", "literal:undefined"}},
          {"ünï = café", {}},
      });
}

TEST(Tokenizers, PlainLanguageGivesNothing) {
  EXPECT_TRUE(tokenizerFor(SyntaxLanguage::plain)(u"key: 'value'").empty());
  EXPECT_FALSE(tokenizerFor(SyntaxLanguage::yaml)(u"key: 'value'").empty());
}

TEST(Tokenizers, AnyLineGivesOrderedRunsInsideIt) {
  // Lines made of the characters the tokenizers react to, in every order.
  const QString alphabet = QStringLiteral(" \t:#-'\"`${}[]()/*\\!&*|>?,.0x1e+_a\u00e9\U0001F600");
  std::uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int n = 0; n < 3000; ++n) {
    QString line;
    const int length = static_cast<int>(next() % 40);
    for (int i = 0; i < length; ++i) line += alphabet[static_cast<int>(next() % alphabet.size())];
    for (auto tokenize : {tokenizeYamlLine, tokenizeJsonLine, tokenizeJavaScriptLine}) {
      int at = 0;
      for (const SyntaxToken& t : tokenize(line)) {
        ASSERT_GE(t.start, at) << line.toStdString();
        ASSERT_GT(t.length, 0) << line.toStdString();
        ASSERT_LE(t.start + t.length, line.size()) << line.toStdString();
        at = t.start + t.length;
      }
    }
  }
}

}  // namespace
}  // namespace tw::penwright
