// The aurora ring in a view: values it is made with show at once, later changes ease over 420 ms,
// the turn stops where it is, and a ring without a track colour never strokes a dark track.
#include <gtest/gtest.h>

#include <QImage>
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

}  // namespace
}  // namespace tw::ui
