// ThemeProps and TextScale: colours, brightness, glass, text scaling and font of the client.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "enum/theme_enums.h"
#include "record/record.h"

namespace tw {

constexpr int64_t kDefaultPrimaryColor = 0xFF0F6B57;
// The default of older versions, read as today's default.
constexpr int64_t kLegacyPrimaryColor = 0xFF0284C7;
const std::vector<int64_t>& defaultPrimaryColors();

struct TextScale {
  bool enable = false;
  double scale = 1.0;

  bool operator==(const TextScale&) const = default;
  static constexpr std::string_view recordName = "TextScale";
  template <class Self = TextScale>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("enable", &Self::enable).setting(setting::Toggle{"textScale"}),
        field("scale", &Self::scale).setting(setting::Decimal{"textScale", 0.8, 1.4, 2}));
    return table;
  }
};

struct ThemeProps {
  std::optional<int64_t> primaryColor =
      kDefaultPrimaryColor;  // ARGB; none follows the accent colour
  std::vector<int64_t> primaryColors = defaultPrimaryColors();
  ThemeMode themeMode = ThemeMode::system;
  ColorStyle colorStyle = ColorStyle::vivid;
  bool pureBlack = false;
  bool sidebarBlur = false;
  LiquidGlassMode liquidGlass = LiquidGlassMode::none;
  TextScale textScale;
  std::optional<std::string> fontFamily;

  bool operator==(const ThemeProps&) const = default;
  static constexpr std::string_view recordName = "ThemeProps";
  template <class Self = ThemeProps>
  static const auto& fields() {
    using setting::Choice, setting::Toggle;
    static const auto table = std::make_tuple(
        field("primaryColor", &Self::primaryColor), field("primaryColors", &Self::primaryColors),
        field("themeMode", &Self::themeMode)
            .setting(Choice{.label = "themeMode", .optionLabels = {"auto", "light", "dark"}}),
        field("colorStyle", &Self::colorStyle)
            .setting(Choice{
                .label = "colorStyle",
                .optionLabels = {"vividStyle", "tintedStyle", "softStyle", "monochromeScheme"}}),
        field("pureBlack", &Self::pureBlack).setting(Toggle{"pureBlackMode"}),
        field("sidebarBlur", &Self::sidebarBlur)
            .setting(Toggle{.label = "backgroundBlur", .description = "sidebarBlurDesc"}),
        field("liquidGlass", &Self::liquidGlass)
            .setting(Choice{.label = "liquidGlass", .optionLabels = {"none", "standard", "ultra"}}),
        field("textScale", &Self::textScale),
        field("systemFontFamily", &Self::fontFamily).named("fontFamily"));
    return table;
  }

  // The field reader over a stored section (where a missing primaryColor is none), with the
  // rewrites of older values; throws on damage.
  static ThemeProps fromJson(const Json& json);
  // Null gives the default record; a map is salvaged under "theme settings".
  static ThemeProps safeFromJson(const Json* json);
};
TW_EXTERN_RECORD_CODEC(ThemeProps);

}  // namespace tw
