/*
 * Builds the text shown for a gateway line. lineLabelOf splits the locale, gets a name from
 * lineNameOf and puts a flag before it when the region code is known. lineNameOf prefers the
 * line's own translations and otherwise may swap the Chinese part of its name for a region name
 * from the table here. lineDetailsOf stands apart and joins the rate and the tag labels.
 */
#include "views/shared/line_labels.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <array>
#include <cmath>
#include <vector>

#include "base/text_ext.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"

namespace tw::lines {

namespace {

// One row per region: the code, then the names in ar, en, es, fr, ko, ru.
struct RegionRow {
  const char* code;
  std::array<const char*, 6> names;
};
// The position here is the column in every row's names. Reordering or adding a language means
// changing each row of kRegions in the same way, along with the size 6 in both arrays.
constexpr std::array<const char*, 6> kLanguages{"ar", "en", "es", "fr", "ko", "ru"};

constexpr RegionRow kRegions[] = {
    {"HK", {"هونغ كونغ", "Hong Kong", "Hong Kong", "Hong Kong", "홍콩", "Гонконг"}},
    {"TW", {"تايوان", "Taiwan", "Taiwán", "Taïwan", "대만", "Тайвань"}},
    {"MO", {"ماكاو", "Macao", "Macao", "Macao", "마카오", "Макао"}},
    {"JP", {"اليابان", "Japan", "Japón", "Japon", "일본", "Япония"}},
    {"KR", {"كوريا", "Korea", "Corea", "Corée", "한국", "Корея"}},
    {"SG", {"سنغافورة", "Singapore", "Singapur", "Singapour", "싱가포르", "Сингапур"}},
    {"US", {"الولايات المتحدة", "United States", "Estados Unidos", "États-Unis", "미국", "США"}},
    {"CA", {"كندا", "Canada", "Canadá", "Canada", "캐나다", "Канада"}},
    {"GB",
     {"المملكة المتحدة", "United Kingdom", "Reino Unido", "Royaume-Uni", "영국", "Великобритания"}},
    {"DE", {"ألمانيا", "Germany", "Alemania", "Allemagne", "독일", "Германия"}},
    {"FR", {"فرنسا", "France", "Francia", "France", "프랑스", "Франция"}},
    {"NL", {"هولندا", "Netherlands", "Países Bajos", "Pays-Bas", "네덜란드", "Нидерланды"}},
    {"AU", {"أستراليا", "Australia", "Australia", "Australie", "호주", "Австралия"}},
    {"NZ",
     {"نيوزيلندا", "New Zealand", "Nueva Zelanda", "Nouvelle-Zélande", "뉴질랜드",
      "Новая Зеландия"}},
    {"IN", {"الهند", "India", "India", "Inde", "인도", "Индия"}},
    {"TH", {"تايلاند", "Thailand", "Tailandia", "Thaïlande", "태국", "Таиланд"}},
    {"VN", {"فيتنام", "Vietnam", "Vietnam", "Viêt Nam", "베트남", "Вьетнам"}},
    {"MY", {"ماليزيا", "Malaysia", "Malasia", "Malaisie", "말레이시아", "Малайзия"}},
    {"PH", {"الفلبين", "Philippines", "Filipinas", "Philippines", "필리핀", "Филиппины"}},
    {"ID", {"إندونيسيا", "Indonesia", "Indonesia", "Indonésie", "인도네시아", "Индонезия"}},
    {"TR", {"تركيا", "Türkiye", "Turquía", "Turquie", "튀르키예", "Турция"}},
    {"RU", {"روسيا", "Russia", "Rusia", "Russie", "러시아", "Россия"}},
    {"UA", {"أوكرانيا", "Ukraine", "Ucrania", "Ukraine", "우크라이나", "Украина"}},
    {"AE", {"الإمارات", "UAE", "EAU", "EAU", "아랍에미리트", "ОАЭ"}},
    {"SA",
     {"السعودية", "Saudi Arabia", "Arabia Saudí", "Arabie saoudite", "사우디아라비아",
      "Саудовская Аравия"}},
    {"IL", {"إسرائيل", "Israel", "Israel", "Israël", "이스라엘", "Израиль"}},
    {"BR", {"البرازيل", "Brazil", "Brasil", "Brésil", "브라질", "Бразилия"}},
    {"AR", {"الأرجنتين", "Argentina", "Argentina", "Argentine", "아르헨티나", "Аргентина"}},
    {"MX", {"المكسيك", "Mexico", "México", "Mexique", "멕시코", "Мексика"}},
    {"CL", {"تشيلي", "Chile", "Chile", "Chili", "칠레", "Чили"}},
    {"IT", {"إيطاليا", "Italy", "Italia", "Italie", "이탈리아", "Италия"}},
    {"ES", {"إسبانيا", "Spain", "España", "Espagne", "스페인", "Испания"}},
    {"PT", {"البرتغال", "Portugal", "Portugal", "Portugal", "포르투갈", "Португалия"}},
    {"CH", {"سويسرا", "Switzerland", "Suiza", "Suisse", "스위스", "Швейцария"}},
    {"SE", {"السويد", "Sweden", "Suecia", "Suède", "스웨덴", "Швеция"}},
    {"NO", {"النرويج", "Norway", "Noruega", "Norvège", "노르웨이", "Норвегия"}},
    {"FI", {"فنلندا", "Finland", "Finlandia", "Finlande", "핀란드", "Финляндия"}},
    {"DK", {"الدنمارك", "Denmark", "Dinamarca", "Danemark", "덴마크", "Дания"}},
    {"PL", {"بولندا", "Poland", "Polonia", "Pologne", "폴란드", "Польша"}},
    {"IE", {"أيرلندا", "Ireland", "Irlanda", "Irlande", "아일랜드", "Ирландия"}},
    {"AT", {"النمسا", "Austria", "Austria", "Autriche", "오스트리아", "Австрия"}},
    {"BE", {"بلجيكا", "Belgium", "Bélgica", "Belgique", "벨기에", "Бельгия"}},
    {"ZA",
     {"جنوب أفريقيا", "South Africa", "Sudáfrica", "Afrique du Sud", "남아프리카 공화국",
      "Южная Африка"}},
    {"KZ", {"كازاخستان", "Kazakhstan", "Kazajistán", "Kazakhstan", "카자흐스탄", "Казахстан"}},
};

// Matches a whole run of characters from U+3400 to U+9FFF, so a replacement puts one space for the
// run rather than one per character. The expression is built once and shared.
const QRegularExpression& chineseRun() {
  static const QRegularExpression re(QStringLiteral("[\\x{3400}-\\x{9fff}]+"));
  return re;
}

// An empty translation counts as missing, so the caller goes on to its next choice.
std::optional<std::string> i18nName(const gateway::GatewayLine& line, const std::string& key) {
  auto it = line.nameI18n.find(key);
  if (it == line.nameI18n.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

}  // namespace

bool isRegionCode(std::string_view code) {
  // The size is checked before the characters are indexed. Lower-case codes are refused.
  if (code.size() != 2 || code[0] < 'A' || code[0] > 'Z' || code[1] < 'A' || code[1] > 'Z')
    return false;
  return QLocale::codeToTerritory(QString::fromLatin1(code.data(), 2)) != QLocale::AnyTerritory;
}

std::string regionFlagOf(std::string_view code) {
  QString out;
  for (const QChar c : QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))) {
    // The offset moves A to Z onto the regional indicators: H is 72 and becomes 127469 (U+1F1ED),
    // K is 75 and becomes 127472 (U+1F1F0). Other characters would land elsewhere, so lineLabelOf
    // checks isRegionCode first.
    const char32_t point = static_cast<char32_t>(c.unicode()) + 127397;
    // The result does not fit in one 16-bit QChar, so it is appended from its UCS-4 form.
    out += QString::fromUcs4(&point, 1);
  }
  return out.toStdString();
}

std::optional<std::string> regionNameOf(std::string_view language, std::string_view region) {
  // The array's size stands for "language not found", as no valid column has that value.
  std::size_t column = kLanguages.size();
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (language == kLanguages[i]) column = i;
  }
  if (column == kLanguages.size()) return std::nullopt;
  for (const auto& row : kRegions) {
    if (region == row.code) return std::string(row.names[column]);
  }
  return std::nullopt;
}

// Tries the translation for language and second part, then for the language alone, then the region
// table, and last the plain name. The first one found is returned as it is, without the region
// being added.
std::string lineNameOf(const gateway::GatewayLine& line, const std::string& language,
                       const std::optional<std::string>& secondPart) {
  if (secondPart) {
    if (auto found = i18nName(line, language + "-" + *secondPart)) return *found;
  }
  if (auto found = i18nName(line, language)) return *found;

  // The proxy name stands in for an empty line name.
  const std::string start = line.name.empty() ? line.proxyName : line.name;
  const auto region = regionNameOf(language, line.region);
  // A language or region outside the table, such as "zh", leaves the name unchanged, Chinese text
  // included.
  if (!region) return start;
  QString text = QString::fromStdString(start);
  // A name without Chinese characters is kept whole, so "HK Premium" does not get the region put
  // before it.
  if (!chineseRun().match(text).hasMatch()) return start;
  // In English with region HK, "香港 01" becomes "01" and the result is "Hong Kong 01". A name made
  // up of Chinese characters alone leaves nothing, and the region name is used by itself.
  const std::string rest = trimmed(text.replace(chineseRun(), QStringLiteral(" ")).toStdString());
  return rest.empty() ? *region : *region + " " + rest;
}

std::string lineLabelOf(const gateway::GatewayLine& line, std::string_view locale) {
  const std::string text(locale);
  const auto split = text.find('_');
  // Without an underscore, split is npos and substr takes the whole locale.
  const std::string language = text.substr(0, split);
  std::optional<std::string> second;
  if (split != std::string::npos) {
    const auto rest = text.substr(split + 1);
    // "zh_Hans_CN" gives language "zh" and second part "Hans", so the first key looked up is
    // "zh-Hans"; "en_US" gives "en-US".
    second = rest.substr(0, rest.find('_'));
  }
  const std::string name = lineNameOf(line, language, second);
  if (isRegionCode(line.region)) return regionFlagOf(line.region) + " " + name;
  return name;
}

std::string lineLabelOf(const gateway::GatewayLine& line) {
  return lineLabelOf(line, l10n::AppLocalizationsBase::localeName());
}

std::string rateText(double rate) {
  // Whole rates print without decimals, so 2.0 gives "2x". The finite check is needed because
  // infinity equals its own floor, and the 1e15 bound keeps the cast within long long.
  if (std::isfinite(rate) && rate == std::floor(rate) && std::fabs(rate) < 1e15) {
    return std::to_string(static_cast<long long>(rate)) + "x";
  }
  // The shortest decimal that reads back as the same number, never in a locale's form.
  return QString::number(rate, 'g', QLocale::FloatingPointShortest).toStdString() + "x";
}

std::optional<std::string> lineDetailsOf(const gateway::GatewayLine* line) {
  if (!line) return std::nullopt;
  std::vector<std::string> parts;
  // The usual rate of 1 is left out, so a line with that rate and no tags has no details.
  if (line->rate != 1.0) parts.push_back(rateText(line->rate));
  const auto l10n = currentAppLocalizations();
  for (const auto tag : line->tags) {
    QString label;
    switch (tag) {
      case gateway::LineTag::recommended:
        label = l10n->lineTagRecommended();
        break;
      case gateway::LineTag::game:
        label = l10n->lineTagGame();
        break;
      case gateway::LineTag::streaming:
        label = l10n->lineTagStreaming();
        break;
      case gateway::LineTag::ai:
        label = l10n->lineTagAi();
        break;
    }
    parts.push_back(label.toStdString());
  }
  if (parts.empty()) return std::nullopt;
  std::string out = parts.front();
  // The separator goes before each part but the first, so a single part stands without one.
  for (std::size_t i = 1; i < parts.size(); ++i) out += " · " + parts[i];
  return out;
}

}  // namespace tw::lines
