#include "ui/text/font_fallback.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>

namespace tw::ui {

namespace {

struct Tag {
  QString language, script, country;
};

// Canonical parts of a tag: lower-case language, title-case script, upper-case region.
Tag parse(const QString& locale) {
  const QStringList parts = QString(locale).replace(u'_', u'-').split(u'-', Qt::SkipEmptyParts);
  Tag tag;
  if (parts.isEmpty()) return tag;
  tag.language = parts.front().toLower();
  if (tag.language == QLatin1String("iw")) tag.language = QStringLiteral("he");
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& p = parts[i];
    if (p.size() == 4 && tag.script.isEmpty()) {
      tag.script = p.left(1).toUpper() + p.mid(1).toLower();
    } else if ((p.size() == 2 || (p.size() == 3 && p[0].isDigit())) && tag.country.isEmpty()) {
      tag.country = p.toUpper();
    }
  }
  return tag;
}

}  // namespace

bool isTraditional(const QString& locale) {
  const Tag tag = parse(locale);
  if (tag.script == QLatin1String("Hant")) return true;
  if (tag.script == QLatin1String("Hans")) return false;
  return tag.country == QLatin1String("TW") || tag.country == QLatin1String("HK") ||
         tag.country == QLatin1String("MO");
}

HanVariant hanVariantOf(const QStringList& locales) {
  for (const QString& locale : locales) {
    const QString language = parse(locale).language;
    if (language == QLatin1String("zh")) {
      return isTraditional(locale) ? HanVariant::traditional : HanVariant::simplified;
    }
    if (language == QLatin1String("ja")) return HanVariant::japanese;
    if (language == QLatin1String("ko")) return HanVariant::korean;
  }
  return HanVariant::simplified;
}

const QStringList& cjkFamilies(HanVariant variant) {
  static const QStringList simplified{"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC",
                                      "WenQuanYi Micro Hei"};
  static const QStringList traditional{"Noto Sans CJK TC", "Noto Sans TC", "Source Han Sans TC"};
  static const QStringList japanese{"Noto Sans CJK JP", "Noto Sans JP", "Source Han Sans"};
  static const QStringList korean{"Noto Sans CJK KR", "Noto Sans KR", "Source Han Sans K"};
  switch (variant) {
    case HanVariant::simplified:
      return simplified;
    case HanVariant::traditional:
      return traditional;
    case HanVariant::japanese:
      return japanese;
    case HanVariant::korean:
      break;
  }
  return korean;
}

const QStringList& arabicFamilies() {
  static const QStringList families{"Noto Sans Arabic UI", "Noto Sans Arabic",
                                    "Noto Naskh Arabic UI"};
  return families;
}

BaseFamily platformBaseFamily() {
  const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  BaseFamily base;
  // The family fontconfig draws it with: a generic name ("Sans Serif") is no installed family, and
  // a family list starting with one falls through to the first real family in it, the CJK face,
  // which would then draw every Latin text and open both its files for the first frame.
  base.family = QFontInfo(general).family();
  base.fallback = QFont::substitutes(general.family());
  return base;
}

QStringList appFontFamilyFallback(const std::optional<QString>& fontFamily,
                                  const QStringList& locales, const BaseFamily& base) {
  QStringList list;
  if (fontFamily && !fontFamily->isEmpty()) list << base.family;
  list << base.fallback;
  list << cjkFamilies(hanVariantOf(locales));
  // Behind the CJK faces, so that a platform family without Arabic still draws it in a face
  // with a bold weight.
  list << arabicFamilies();
  return list;
}

QString enumText(HanVariant variant) {
  static const char* kNames[] = {"simplified", "traditional", "japanese", "korean"};
  return QStringLiteral("_HanVariant.") + QLatin1String(kNames[static_cast<int>(variant)]);
}

}  // namespace tw::ui
