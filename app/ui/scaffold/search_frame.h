// SearchFrame: the eighteen channel values the bar search is drawn from at one instant, and the
// two frames it rests in (closed and open).
#pragma once

#include <array>
#include <cstddef>

namespace tw::ui {

enum class SearchChannel {
  growth,       // pill from its start rectangle toward the open field (may overshoot 1)
  travel,       // where along the origin's start-to-home span the pill starts
  overBar,      // opacity of the whole search layer
  title,        // opacity of the title
  actions,      // opacity of the other actions
  sides,        // blur-in of the pieces beside the field
  field,        // blur-in of the text field inside the pill
  glyph,        // blur-in of the search button's magnifier
  actionSwell,  // extra swell of the search button
  leading,      // opacity of the leading control
  home,         // pull of the pill's start toward the pinch square
  lift,         // swell of the pill, the side pieces and the leading control
  lead,         // opacity of the search button itself
  fieldGlyph,   // blur-in of a magnifier over the closing pill
  fieldLift,    // extra lift of the pill alone
  shift,        // share of the way the lone button slides toward the field
  scale,        // scale of the lone button
  sideScale,    // scale of the side pieces about their centres
  count
};

inline constexpr std::size_t kSearchChannels = static_cast<std::size_t>(SearchChannel::count);

struct SearchFrame {
  std::array<double, kSearchChannels> values{};

  double operator[](SearchChannel c) const { return values[static_cast<std::size_t>(c)]; }
  double& operator[](SearchChannel c) { return values[static_cast<std::size_t>(c)]; }
  bool operator==(const SearchFrame&) const = default;

  static const SearchFrame& closedRest();
  static const SearchFrame& openRest();
  static const SearchFrame& restOf(bool open) { return open ? openRest() : closedRest(); }
};

}  // namespace tw::ui
