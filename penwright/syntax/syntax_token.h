// The languages the editor colours and the tokens a line is cut into. Each line is tokenized on
// its own, without the state of earlier lines, so equal line texts always colour alike and a
// cached result survives edits elsewhere in the document.
#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace tw::penwright {

enum class SyntaxLanguage { plain, yaml, javaScript, json };

// A coloured run of a line. Offsets and lengths are UTF-16 units of the line's QString, as the
// text layout counts them. `scope` names a theme entry (a string literal that lives forever);
// text between tokens takes the theme's "root" style.
struct SyntaxToken {
  int start = 0;
  int length = 0;
  const char* scope = "";
  bool operator==(const SyntaxToken& o) const {
    return start == o.start && length == o.length && QLatin1String(scope) == QLatin1String(o.scope);
  }
};

using SyntaxTokens = std::vector<SyntaxToken>;
// A tokenizer may throw; the highlighter then shows the line plain.
using LineTokenizer = std::function<SyntaxTokens(QStringView line)>;

// The scopes the tokenizers produce.
namespace scope {
inline constexpr const char* comment = "comment";
inline constexpr const char* string = "string";
inline constexpr const char* number = "number";
inline constexpr const char* literal = "literal";
inline constexpr const char* keyword = "keyword";
inline constexpr const char* attr = "attr";          // YAML and JSON keys
inline constexpr const char* bullet = "bullet";      // YAML "- "
inline constexpr const char* meta = "meta";          // "---", "...", block scalar headers
inline constexpr const char* type = "type";          // YAML tags (!!str)
inline constexpr const char* variable = "variable";  // YAML anchors and aliases
inline constexpr const char* regexp = "regexp";
inline constexpr const char* subst = "subst";  // "${" … "}" in a template literal
inline constexpr const char* builtIn = "built_in";
inline constexpr const char* variableLanguage = "variable.language";  // this, super
inline constexpr const char* titleFunction = "title.function";
inline constexpr const char* titleClass = "title.class";
inline constexpr const char* property = "property";
}  // namespace scope

// Tokens in ascending, non-overlapping order.
SyntaxTokens tokenizeYamlLine(QStringView line);
SyntaxTokens tokenizeJsonLine(QStringView line);
SyntaxTokens tokenizeJavaScriptLine(QStringView line);
// The tokenizer of a language; plain gives no tokens.
LineTokenizer tokenizerFor(SyntaxLanguage language);

}  // namespace tw::penwright
