/*
 * Spaces the colour swatches and edits the theme's colour list together with its selected colour.
 * The edit functions take the props by value and return the altered copy, so a caller has to store
 * the result.
 */
#include "views/preferences/theme_colors.h"

#include <algorithm>
#include <cmath>

namespace tw::preferences {

namespace {
constexpr double kSwatch = 44;
constexpr double kLeastGap = 6;
}  // namespace

SwatchLayout swatchLayout(double width) {
  // A row of n needs 44n + 6(n - 1), hence the extra 6: width 300 gives 306 / 50, so 6 swatches,
  // and a gap of 36 / 5 floored to 7.
  const int n =
      std::max(1, static_cast<int>(std::floor((width + kLeastGap) / (kSwatch + kLeastGap))));
  const double gap = n >= 2 ? std::floor((width - kSwatch * n) / (n - 1)) : 0;
  return {n, gap};
}

bool isDefaultColors(const ThemeProps& props) {
  return props.primaryColor == kDefaultPrimaryColor &&
         props.primaryColors == defaultPrimaryColors() && props.colorStyle == ColorStyle::vivid;
}

bool canAddColor(const ThemeProps& props) { return props.primaryColors.size() < kMaxPrimaryColors; }

ThemeProps selectColor(ThemeProps props, std::optional<int64_t> color) {
  props.primaryColor = color;
  return props;
}

ThemeProps addColor(ThemeProps props, int64_t color) {
  auto& list = props.primaryColors;
  // A colour already listed is just selected, even when the list is full; a new one is then
  // refused and the selection stays.
  if (std::find(list.begin(), list.end(), color) == list.end()) {
    if (!canAddColor(props)) return props;
    list.push_back(color);
  }
  props.primaryColor = color;
  return props;
}

ThemeProps editColor(ThemeProps props, int64_t from, int64_t to) {
  auto& list = props.primaryColors;
  const auto at = std::find(list.begin(), list.end(), from);
  if (from == to || at == list.end()) return props;
  // If the target is already listed, the edited entry is removed instead of becoming a duplicate.
  if (std::find(list.begin(), list.end(), to) != list.end())
    list.erase(at);
  else
    *at = to;
  if (props.primaryColor == from) props.primaryColor = to;
  return props;
}

ThemeProps deleteColor(ThemeProps props, int64_t color) {
  auto& list = props.primaryColors;
  const auto at = std::find(list.begin(), list.end(), color);
  if (at != list.end()) list.erase(at);
  // Only deleting the selected colour moves the selection, to the default colour if still listed,
  // else to none.
  if (props.primaryColor == color) {
    const bool defaultListed =
        std::find(list.begin(), list.end(), kDefaultPrimaryColor) != list.end();
    props.primaryColor =
        defaultListed ? std::optional<int64_t>(kDefaultPrimaryColor) : std::nullopt;
  }
  return props;
}

ThemeProps resetColors(ThemeProps props) {
  props.primaryColor = kDefaultPrimaryColor;
  props.primaryColors = defaultPrimaryColors();
  props.colorStyle = ColorStyle::vivid;
  return props;
}

}  // namespace tw::preferences
