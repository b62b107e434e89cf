/*
 * Builds the maps from scope name to text style that colour highlighted code. The base theme comes
 * from a table with a dark and a light colour per scope; the editor theme starts from it,
 * redirects some scopes to the style of others and takes its root colours from the caller.
 * Resolving is a separate step that fills in a missing "tag" entry.
 */
#include "penwright/syntax/highlight_theme.h"

namespace tw::penwright {

// Fields set in `over` win and unset ones keep this style's value. Italic and bold are tested for
// presence, not truth, so an explicit false in `over` turns off an inherited true.
SyntaxStyle SyntaxStyle::merged(const SyntaxStyle& over) const {
  SyntaxStyle out = *this;
  if (over.color.isValid()) out.color = over.color;
  if (over.background.isValid()) out.background = over.background;
  if (over.italic) out.italic = over.italic;
  if (over.bold) out.bold = over.bold;
  return out;
}

namespace {

struct ThemeRow {
  const char* scope;
  const char* dark;
  const char* light;
  bool italic = false;
  bool bold = false;
};

// The editor's two palettes; the last rows are the ones the overrides read from.
const ThemeRow kThemeRows[] = {
    {"comment", "#5C6370", "#A0A1A7", true},
    {"quote", "#5C6370", "#A0A1A7", true},
    {"doctag", "#C678DD", "#A626A4"},
    {"keyword", "#C678DD", "#A626A4"},
    {"formula", "#C678DD", "#A626A4"},
    {"section", "#E06C75", "#E45649"},
    {"name", "#E06C75", "#E45649"},
    {"selector-tag", "#E06C75", "#E45649"},
    {"deletion", "#E06C75", "#E45649"},
    {"subst", "#E06C75", "#E45649"},
    {"literal", "#56B6C2", "#0184BB"},
    {"string", "#98C379", "#50A14F"},
    {"regexp", "#98C379", "#50A14F"},
    {"addition", "#98C379", "#50A14F"},
    {"attribute", "#98C379", "#50A14F"},
    {"meta-string", "#98C379", "#50A14F"},
    {"attr", "#D19A66", "#986801"},
    {"variable", "#D19A66", "#986801"},
    {"template-variable", "#D19A66", "#986801"},
    {"type", "#D19A66", "#986801"},
    {"selector-class", "#D19A66", "#986801"},
    {"selector-attr", "#D19A66", "#986801"},
    {"selector-pseudo", "#D19A66", "#986801"},
    {"number", "#D19A66", "#986801"},
    {"symbol", "#61AEEE", "#4078F2"},
    {"bullet", "#61AEEE", "#4078F2"},
    {"link", "#61AEEE", "#4078F2"},
    {"meta", "#61AEEE", "#4078F2"},
    {"selector-id", "#61AEEE", "#4078F2"},
    {"title", "#61AEEE", "#4078F2"},
    {"built_in", "#E6C07B", "#C18401"},
    {"title.class_", "#E6C07B", "#C18401"},
    {"class", "#E6C07B", "#C18401"},
    {"emphasis", nullptr, nullptr, true},
    {"strong", nullptr, nullptr, false, true},
};

}  // namespace

HighlightTheme baseHighlightTheme(bool dark) {
  HighlightTheme theme;
  theme[QStringLiteral("root")] = {QColor(dark ? "#ABB2BF" : "#383A42"),
                                   QColor(dark ? "#282C34" : "#FAFAFA"), std::nullopt,
                                   std::nullopt};
  for (const ThemeRow& r : kThemeRows) {
    SyntaxStyle s;
    // Rows with null colours, such as "emphasis", leave the colour invalid, so merged() keeps the
    // colour underneath and adds only the italic or bold.
    if (const char* c = dark ? r.dark : r.light) s.color = QColor(c);
    // A false flag in the row stays unset rather than becoming an explicit false, which would
    // cancel italic from a style merged below it.
    if (r.italic) s.italic = true;
    if (r.bold) s.bold = true;
    theme[QLatin1String(r.scope)] = s;
  }
  return theme;
}

HighlightTheme editorHighlightTheme(bool dark, SyntaxLanguage language, QColor onSurface,
                                    QColor surface) {
  HighlightTheme theme = baseHighlightTheme(dark);
  const auto copy = [&](const char* to, const char* from) {
    // at() throws when the source scope is absent, so each `from` name must have a row in the
    // table.
    theme[QLatin1String(to)] = theme.at(QLatin1String(from));
  };
  copy("attr", "name");
  copy("property", "name");
  copy("title.function", "title");
  copy("title.class", "title.class_");
  copy("title.class.inherited", "title.class_");
  copy("variable.language", "built_in");
  // Runs after the base theme is filled, so it replaces the table's entry: in dark JSON, keywords
  // change from #C678DD to #56B6C2, the colour of literals.
  if (language == SyntaxLanguage::json) copy("keyword", "literal");
  theme[QStringLiteral("root")] = {onSurface, surface, std::nullopt, std::nullopt};
  return theme;
}

HighlightTheme resolveHighlightTheme(const HighlightTheme& theme) {
  HighlightTheme out = theme;
  const QString tag = QStringLiteral("tag");
  // A theme's own "tag" entry wins. Otherwise "selector-tag" is preferred to "name", and with
  // neither the copy goes back without a "tag" entry.
  if (out.contains(tag)) return out;
  if (auto it = theme.find(QStringLiteral("selector-tag")); it != theme.end())
    out[tag] = it->second;
  else if (auto n = theme.find(QStringLiteral("name")); n != theme.end())
    out[tag] = n->second;
  return out;
}

}  // namespace tw::penwright
