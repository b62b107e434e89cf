// The bar search layer's geometry: where the open field, the controls beside it and the cancel
// button sit in the bar, and where each piece is drawn in a frame of the search motion.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

#include "ui/scaffold/search_frame.h"
#include "ui/scaffold/search_origin.h"

namespace tw::ui {

struct SearchLayerInput {
  QSizeF bar;                // the bar frame
  double extent = 44;        // the bar button extent
  double startPadding = 0;   // media padding on the reading start side
  double endPadding = 0;     // and on the end side
  bool cancel = false;       // a compact bar puts a cancel button after the field
  double trailingWidth = 0;  // the controls shown beside the field
  bool rightToLeft = false;
};

// Rectangles of the open layout, in the bar frame (mirrored for right-to-left text).
struct SearchLayerLayout {
  QRectF field;
  QRectF trailing;
  QRectF cancel;
  QRectF rest;  // the button-sized square the pill starts from when nothing was measured

  static SearchLayerLayout make(const SearchLayerInput& in);
};

// Where the pieces are drawn in one frame.
struct SearchLayerFrame {
  QRectF pill;
  QRectF trailing;
  QRectF cancel;
};

SearchLayerFrame searchLayerFrame(const SearchLayerInput& in, const SearchLayerLayout& layout,
                                  const std::optional<SearchOrigin>& origin,
                                  const SearchFrame& frame);

// Width of the controls beside the field: `buttons` bar buttons (selection buttons, kept actions,
// the overflow button) in `components` pieces (a joined pair is one), 8 apart.
double searchTrailingWidth(int buttons, int components, double extent);

// The swell of a bar button: a horizontal shift and a uniform scale about its centre.
struct SearchSwell {
  double shift = 0;
  double scale = 1;
};

// width: the button's (or group's) width; collapse: the part that leaves with the search
// button; value: the channel driving it. Only a lone search button follows the origin.
SearchSwell searchSwell(double width, double collapse, double value, const SearchFrame& frame,
                        const std::optional<SearchOrigin>& origin);

}  // namespace tw::ui
