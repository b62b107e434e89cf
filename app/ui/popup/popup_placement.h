// PopupPlacement and the placing of a popup against its anchor, the window's safe insets and the
// corner it was pinned at.
#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace tw::ui {

enum class PopupPlacement {
  overAnchorEnd,    // covers the anchor, end edges aligned
  overAnchorStart,  // covers the anchor, start edges aligned
  belowPoint,       // hangs below a point, above it when there is no room
};

// "PopupPlacement.overAnchorEnd".
QString enumText(PopupPlacement placement);

// What a popup is placed by. Rectangles are in the overlay's coordinates; `insets` are the
// window's safe insets (padding plus view insets), without the popup's own margin.
struct PopupLayoutInput {
  QRectF anchor;
  QMarginsF insets;
  PopupPlacement placement = PopupPlacement::overAnchorEnd;
  std::optional<QRectF> avoid;  // kept clear by a belowPoint popup
  bool mirrored = false;        // right-to-left: start and end swap sides

  bool placesLike(const PopupLayoutInput& other) const;
};

// The corner a popup was last placed at, so that a popup growing wider (a sub-menu) keeps its
// top-end corner while nothing else changed.
class PopupPin {
 public:
  std::optional<QPointF> cornerFor(const PopupLayoutInput& input, QSizeF overall) const;
  void hold(const PopupLayoutInput& input, QSizeF overall, QPointF corner);
  bool isHeld() const { return input_.has_value(); }

 private:
  std::optional<PopupLayoutInput> input_;
  QSizeF overall_;
  QPointF corner_;
};

inline constexpr double kPopupMargin = 16;

// The largest popup the overlay leaves room for: the overlay less the insets and margins.
QSizeF popupMaxSize(const PopupLayoutInput& input, QSizeF overall);

// The popup's top-left corner for its size. Pins the top-end corner when none was held for
// this input and overlay size.
QPointF placePopup(const PopupLayoutInput& input, QSizeF overall, QSizeF popup, PopupPin& pin);

}  // namespace tw::ui
