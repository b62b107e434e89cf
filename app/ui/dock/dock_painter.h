// paintDock: the dock bar's pixels: its surface and shadows, the lens background, the hover
// highlight, the glass lens, and each slot's glyph and label, split at the lens outline: normal
// (shifted by its parallax) outside the lens, magnified and recoloured inside it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "ui/dock/dock_layout.h"
#include "ui/glyph/glyph_shape.h"
#include "ui/goo/outline_shadow.h"

class QPainter;

namespace tw::ui {

struct DockSlotContent {
  std::optional<Glyph> glyph;
  QString label;
};

struct DockPaintInput {
  // What to paint: everything, only what lies under the glass lens (surface, lens background,
  // hover highlight, the lens's stand-in and shadows), or only the slots above it (content).
  enum class Part { all, under, content };
  Part part = Part::all;
  QSizeF size;  // the bar
  DockLayout layout;
  bool rtl = false;
  bool glass = false;
  double lens = 0, lift = 0, jelly = 0, hover = 0, hoverShow = 0;
  std::vector<double> parallax;
  std::vector<DockSlotContent> entries;
  QFont labelFont;  // at the fitted size
  double labelHeight = 14.5;
  QColor surface;
  std::vector<OutlineShadow> shadows;
  QColor lensBackground;
  std::vector<OutlineShadow> lensShadows;
  QColor glassLens;  // the lifted glass lens where no glass pane draws it
  QColor highlight;  // on-surface; the hover highlight takes 0.08 × hoverShow of it
  QColor content;
  QColor lensContent;
};

// The lens in the bar's own coordinates (the inner origin is at (4, 4)), mirrored in
// right-to-left text.
QRectF dockLensInBar(const DockPaintInput& input);
// Slot i's box in the bar's coordinates, mirrored likewise.
QRectF dockSlotInBar(const DockPaintInput& input, int index);
// Whether the slot's content, as painted outside and inside, misses the lens narrowed by 4 on
// either side (such a slot paints without any clip).
bool dockSlotMissesLens(const DockPaintInput& input, int index);

void paintDock(QPainter& painter, const DockPaintInput& input);

}  // namespace tw::ui
