// The aurora ring in a view: values it is made with show at once, later changes ease over 420 ms,
// the turn stops where it is, and a ring without a track colour never strokes a dark track.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <QPainter>
#include <QQuickItem>

#include "support/view_fixture.h"
#include "ui/brand/aurora_ring_painter.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

constexpr char kAuroraScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    property alias lit: ring.lit
    property alias busy: ring.busy
    AuroraRing {
        id: ring
        objectName: "ring"
        x: 40; y: 40
        width: 158; height: 158
        lit: true
        busy: true
        Rectangle { objectName: "face"; width: 136; height: 136; color: "white" }
    }
}
)";

struct AuroraRingView : ::testing::Test {
  test::ViewFixture f{{}, QSize(240, 240)};
  QQuickItem* view = nullptr;
  QQuickItem* ring = nullptr;

  void SetUp() override {
    view = f.load(kAuroraScene);
    ASSERT_TRUE(view);
    ring = f.find("ring");
    ASSERT_TRUE(ring);
  }
  double value(const char* name) const { return ring->property(name).toDouble(); }
};

TEST_F(AuroraRingView, TheValuesItIsMadeWithShowAtOnce) {
  EXPECT_EQ(value("litValue"), 1);
  EXPECT_EQ(value("busyValue"), 1);
  // A fade-in from the defaults would pull the values down on the next frames.
  for (int i = 0; i < 6; ++i) {
    f.advance(test::ViewFixture::kFrame);
    EXPECT_EQ(value("litValue"), 1) << "frame " << i;
    EXPECT_EQ(value("busyValue"), 1) << "frame " << i;
  }
  QQuickItem* face = f.find("face");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->mapToItem(ring, QPointF(0, 0)), QPointF(11, 11));
  EXPECT_DOUBLE_EQ(AuroraRingPainter::radiusFor(QSizeF(158, 158)), 76.5);
  EXPECT_EQ(AuroraRingPainter::arcOpacity(1, 1), 0) << "a lit ring hides the arc";
}

TEST_F(AuroraRingView, LaterChangesEaseFromTheCurrentValue) {
  view->setProperty("lit", false);
  f.advance(208ms);
  const double half = value("litValue");
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 1);
  f.advance(240ms);
  EXPECT_EQ(value("litValue"), 0);
  // Back on half-way: it starts from where it is, not from 0 or 1.
  view->setProperty("lit", true);
  f.advance(16ms);
  EXPECT_LT(value("litValue"), 0.5);
  f.advance(450ms);
  EXPECT_EQ(value("litValue"), 1);
}

TEST_F(AuroraRingView, TheTurnStopsWhereItIs) {
  f.advance(300ms);
  const double turning = value("turnValue");
  EXPECT_GT(turning, 0);
  view->setProperty("busy", false);
  f.advance(16ms);
  const double stopped = value("turnValue");
  f.advance(500ms);
  EXPECT_EQ(value("turnValue"), stopped);
  EXPECT_GT(stopped, 0);
}

// Paints a ring of the given lit value onto white and returns the darkest grey it left.
int darkestGrey(double lit, const QColor* track) {
  AuroraRingPainter painter;
  painter.setSize(QSizeF(100, 100));
  painter.setLit(lit);
  painter.setShowGlow(false);
  if (track) painter.setTrackColor(*track);
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    painter.paint(&p);
  }
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  }
  return darkest;
}

TEST(AuroraRingPaint, NoTrackColourMeansNoTrack) {
  // Half lit: the track shows at half its alpha under the half-lit gradient.
  EXPECT_GT(darkestGrey(0.5, nullptr), 120) << "an unset track colour stroked black";
  EXPECT_EQ(darkestGrey(0, nullptr), 255);
  const QColor grey(0, 0, 0, 153);
  EXPECT_LT(darkestGrey(0, &grey), 160) << "a given track is drawn";
}

// The glow is the blurred stroke's strength by distance from the circle, in the sweep's colour:
// at 3 o'clock the sweep starts green. One image per size serves every ring of that size.
TEST(AuroraRingPaint, TheGlowFollowsTheBlurredStrokeAndIsMadeOncePerSize) {
  const double radius = 29.5, half = radius + AuroraRingPainter::kGlowReach;
  const QImage glow = AuroraRingPainter::glowImage(radius, 1);
  ASSERT_EQ(glow.width(), static_cast<int>(std::ceil(2 * half)));
  const QColor green = QColor::fromRgba(0xFF5EE0B9);
  for (double d : {-20.0, -6.0, 0.0, 3.0, 6.0, 12.0, 24.0, 40.0}) {
    const int x = static_cast<int>(std::floor(half + radius + d));
    const QColor c = QColor::fromRgba(glow.pixel(x, static_cast<int>(half)));
    const double at = half + radius + d - (x + 0.5);  // the pixel's centre is off by this much
    EXPECT_NEAR(c.alphaF(), AuroraRingPainter::glowAt(d - at), 2.0 / 255) << "distance " << d;
    if (c.alpha() > 64) {
      const QColor plain =
          QColor::fromRgbF(c.redF() / c.alphaF(), c.greenF() / c.alphaF(), c.blueF() / c.alphaF());
      EXPECT_NEAR(plain.green(), green.green(), 6) << "distance " << d;
      EXPECT_NEAR(plain.red(), green.red(), 6) << "distance " << d;
    }
  }
  EXPECT_EQ(QColor::fromRgba(glow.pixel(0, 0)).alpha(), 0) << "the corner lies beyond the reach";
  EXPECT_EQ(AuroraRingPainter::glowImage(radius, 1).cacheKey(), glow.cacheKey());
  EXPECT_NE(AuroraRingPainter::glowImage(radius, 2).cacheKey(), glow.cacheKey());
}

}  // namespace
}  // namespace tw::ui
