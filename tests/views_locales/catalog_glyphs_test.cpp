// Every text of every catalog, in the families the theme gives that language, draws each of its
// characters in regular and in bold from a real bold face: no empty boxes and no smeared bold on
// a machine with only the listed packages.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/text/font_fallback.h"
#include "ui/text/glyph_coverage.h"
#include "ui/text/text_style.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color/seeded_scheme.h"

namespace tw::test {
namespace {

TEST(CatalogGlyphs, EveryLanguageDrawsEveryTextInRegularAndBold) {
  test::viewTestApp();  // fonts need the application
  const struct {
    const char* name;
    l10n::Locale locale;
  } languages[] = {
      {"en", {"en", "", ""}}, {"zh_CN", {"zh", "", "CN"}}, {"ru", {"ru", "", ""}},
      {"ko", {"ko", "", ""}}, {"fr", {"fr", "", ""}},      {"es", {"es", "", ""}},
      {"ar", {"ar", "", ""}},
  };
  for (const auto& language : languages) {
    auto l10n = AppLocalizations::load(language.locale);
    const QStringList families =
        ui::buildAppTheme(ui::color::seededColorScheme(false, 0xFF0F6B57u), std::nullopt,
                          ui::appFontFamilyFallback(std::nullopt, {language.name}))
            .fontFamilies;
    for (int weight : {400, 700}) {
      const QFont font =
          ui::fontOf(ui::TextStyle{families, 17, 22.0 / 17, weight, 0, std::nullopt, {}}, 1.0);
      QStringList faults;
      for (std::size_t k = 0; k < l10n::kMessageCount; ++k) {
        const auto key = static_cast<l10n::MessageKey>(k);
        std::vector<l10n::MessageArg> args(l10n::messageKeyArity(key), l10n::MessageArg(2));
        const auto text = l10n->lookup(l10n::messageKeyName(key), args);
        if (!text) continue;
        const ui::GlyphCoverage drawn = ui::glyphCoverage(*text, font);
        if (!drawn.drawsAll())
          faults << QStringLiteral("%1: missing \"%2\" regular faces [%3]")
                        .arg(QString::fromUtf8(l10n::messageKeyName(key).data()), drawn.missing,
                             drawn.regularFaces.join(", "));
      }
      EXPECT_TRUE(faults.isEmpty())
          << language.name << " at weight " << weight << ", " << faults.size()
          << " texts, first: " << faults.mid(0, 5).join("; ").toStdString();
    }
  }
}

}  // namespace
}  // namespace tw::test
