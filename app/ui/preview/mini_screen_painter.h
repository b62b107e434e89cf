// The miniature of the client that the theme page previews: page background, one page sketch
// (two during a page switch), the navigation bar docked, floating or floating glass, and its
// four destinations. Every measure derives from one unit, a twentieth of the width, so the same
// painting serves the live preview and the small thumbnails.
#pragma once

#include <QRectF>
#include <QSizeF>

#include "ui/theme/color/scheme.h"

class QPainter;

namespace tw::ui {

enum class MiniPage { dashboard, proxies, profiles, tools };

struct MiniScreenLook {
  const color::Scheme* scheme = nullptr;
  bool floating = true;
  bool glass = false;
  int page = 0;
  int previousPage = -1;  // none while no switch runs
  double progress = 1;
  bool fade = false;  // the switch's animation: fade, else slide
};

struct MiniGeometry {
  QSizeF size;
  double unit = 0;
  double margin = 0;
  double barHeight = 0;
  double pageBottom = 0;  // what the bar takes off the pages' bottom: only when docked
  QRectF bar;
};
MiniGeometry miniGeometry(QSizeF size, bool floating);

// Block corners of an extent: u × e / 3 snapped down to 28, 24, 20, 16, 8 or 4; square below 4.
double miniBlockRadius(double unit, double extent);

// Paints the whole miniature over (0, 0, size).
void paintMiniScreen(QPainter& painter, QSizeF size, const MiniScreenLook& look);

}  // namespace tw::ui
