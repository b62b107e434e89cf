// The font fallback list: the platform family behind a chosen one, then the CJK family that
// suits the user's languages, then the Arabic faces.
#pragma once

#include <QStringList>
#include <optional>

namespace tw::ui {

enum class HanVariant { simplified, traditional, japanese, korean };

// Locales as BCP 47 tags ("zh-Hant-HK", "ja_JP"), most preferred first.
HanVariant hanVariantOf(const QStringList& locales);
bool isTraditional(const QString& locale);
const QStringList& cjkFamilies(HanVariant variant);
// Noto's Arabic faces, regular and bold, for platform families that lack Arabic.
const QStringList& arabicFamilies();

// The platform's body family, as the installed family fontconfig resolves it to, and its own
// fallbacks.
struct BaseFamily {
  QString family;
  QStringList fallback;
};
BaseFamily platformBaseFamily();

QStringList appFontFamilyFallback(const std::optional<QString>& fontFamily,
                                  const QStringList& locales,
                                  const BaseFamily& base = platformBaseFamily());

// "_HanVariant.traditional".
QString enumText(HanVariant variant);

}  // namespace tw::ui
