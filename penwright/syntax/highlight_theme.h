// The editor's highlight theme: a map from scope name to text style. The base tables are the
// editor's own light and dark palettes; editorHighlightTheme applies the editor's overrides (keys,
// titles, JSON literals, and the root that follows the application's colours).
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <unordered_map>

#include "penwright/syntax/syntax_token.h"

namespace tw::penwright {

// Unset members inherit from the style around (the base text style, then "root").
struct SyntaxStyle {
  QColor color;       // invalid: inherit
  QColor background;  // invalid: none
  std::optional<bool> italic;
  std::optional<bool> bold;
  bool operator==(const SyntaxStyle&) const = default;
  // `over`'s set members replace this one's.
  SyntaxStyle merged(const SyntaxStyle& over) const;
};

using HighlightTheme = std::unordered_map<QString, SyntaxStyle>;

// The base table of a brightness, every scope the tokenizers produce included.
HighlightTheme baseHighlightTheme(bool dark);
// The editor's theme for a colour scheme: the base table with "attr" and "property" taking
// "name", "title.function" taking "title", "title.class" and "title.class.inherited" taking
// "title.class_", "variable.language" taking "built_in", JSON's "keyword" taking "literal",
// and "root" the scheme's on-surface colour on its surface colour.
HighlightTheme editorHighlightTheme(bool dark, SyntaxLanguage language, QColor onSurface,
                                    QColor surface);
// A copy where a missing "tag" takes "selector-tag", else "name", when either exists.
HighlightTheme resolveHighlightTheme(const HighlightTheme& theme);

}  // namespace tw::penwright
