// The popup morph's geometry over time: the drop that leaves the anchor and swells into the menu
// card, the snapshot it carries, and the closing that shrinks the card into its anchor.
#pragma once

#include <QRectF>
#include <optional>

namespace tw::ui {

inline constexpr double kMorphOpenSeconds = 0.45;
inline constexpr double kMorphDismissSeconds = 0.5;

// 0 up to t = 0, then (t/p)^k · e^((1 − t/p)·k): exactly 1 at t = p, decaying after.
double morphBump(double t, double p, double k);

struct MorphOpening {
  std::optional<QRectF> source;  // where the anchor's snapshot is drawn
  QRectF frame;                  // the growing card
  double progress = 0;           // the opening spring, may pass 1
  double radius = 0;
};

// The opening at `seconds` for a card rectangle and an anchor, both in the morph's coordinates.
MorphOpening morphOpeningOf(const QRectF& card, const QRectF& anchor, double seconds,
                            bool hasSource);

// The content's blur while opening: 4 at the start, 0 once open and the bump has died out.
double morphContentBlur(double progress, double seconds);

// The closing without a snapshot: the frozen frame shrinks to 80 % about the anchor and fades.
struct MorphShrink {
  double scale = 1;
  double opacity = 1;
};
MorphShrink morphShrinkAt(double progress);

// The closing into the anchor at `seconds` of its 0.5 s: the card as a shrinking drop and the
// drop that grows back into the anchor's snapshot.
struct MorphReturn {
  QRectF frame;
  QRectF drop;
  double radius = 0;
  double contentOpacity = 0;
  double dropOpacity = 1;
  double sourceMix = 0;      // the fill turns from the surface colour to the anchor's by this
  double shadowOpacity = 0;  // the glass and shadows fade out by this
  double merge = 0;          // the neck between the card's drop and the anchor's
};
MorphReturn morphReturnAt(const QRectF& card, const QRectF& anchor,
                          const std::optional<MorphOpening>& frozen, double seconds);

}  // namespace tw::ui
