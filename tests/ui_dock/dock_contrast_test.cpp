// The dock's labels against what lies behind them, in the default theme light and dark, with and
// without glass: the selected label inside the lens and the others on the bar read at 4.5:1.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/dock/dock_look.h"
#include "ui/glass/liquid_glass_style.h"
#include "ui/theme/color/seeded_scheme.h"
#include "ui/theme/surface_level.h"

namespace tw::ui {
namespace {

double luminance(const QColor& c) {
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  double x = luminance(a), y = luminance(b);
  if (x < y) std::swap(x, y);
  return (x + 0.05) / (y + 0.05);
}

QColor over(const QColor& top, const QColor& bottom) {
  const double a = top.alphaF();
  return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a),
                          top.greenF() * a + bottom.greenF() * (1 - a),
                          top.blueF() * a + bottom.blueF() * (1 - a));
}

TEST(DockContrast, LabelsReadAtFourAndAHalfToOne) {
  for (bool dark : {false, true}) {
    const auto scheme = color::seededColorScheme(dark, 0xFF0F6B57u);
    const QColor page = QColor::fromRgba(colorOf(SurfaceLevel::page, scheme));
    for (bool glass : {false, true}) {
      SCOPED_TRACE(std::string(dark ? "dark" : "light") + (glass ? " glass" : " solid"));
      QColor surface = dockSurfaceColor(scheme);
      if (glass) surface.setAlphaF(0.78);  // the frosted stand-in for the pill pane
      const QColor bar = over(surface, page);
      const QColor lens = over(dockLensColor(scheme, glass, 0), bar);
      const QColor selected = dockLensContentColor(scheme, glass, false, 1);
      const QColor other = dockContentColor(scheme);
      EXPECT_GE(contrast(selected, lens), 4.5)
          << selected.name().toStdString() << " on " << lens.name().toStdString();
      EXPECT_GE(contrast(other, bar), 4.5)
          << other.name().toStdString() << " on " << bar.name().toStdString();
      // Lifted with glass, the brightened tint over the lens glass.
      if (glass) {
        const QColor lifted = dockLensContentColor(
            scheme, true, true, LiquidGlassStyle::lensContent(scheme).brightness);
        EXPECT_GE(contrast(lifted, bar), 4.5)
            << lifted.name().toStdString() << " on " << bar.name().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace tw::ui
