// The painted shapes, glyphs and spinner paint only what shows: nothing while hidden or empty,
// the look of the moment once shown, and no stale picture once they stop drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "support/view_fixture.h"
#include "ui/feedback/comet_ring_paint.h"
#include "ui/glyph/glyph_canvas.h"
#include "ui/shape/focus_ring.h"
#include "ui/shape/input_border_shape.h"
#include "ui/shape/rounded_shape.h"

namespace tw {
namespace {

// Counts the pictures an item paints: each is a pixmap or texture filled by the renderer.
template <class T>
class Counting : public T {
 public:
  using T::T;
  void paint(QPainter* painter) override {
    ++paints;
    T::paint(painter);
  }
  int paints = 0;
};

constexpr char kStage[] =
    "import QtQuick\n"
    "Item {\n"
    "  Item { objectName: 'shown'; width: 60; height: 60 }\n"
    "  Item { objectName: 'hidden'; x: 100; width: 60; height: 60; visible: false }\n"
    "  Item { objectName: 'target'; x: 200; y: 8; width: 44; height: 44 }\n"
    "}\n";

struct Kind {
  const char* name;
  // Makes the item under `parent`, drawing in `color`; returns its paint counter.
  std::function<int*(QQuickItem* parent, QColor color)> make;
};

template <class T>
int* place(QQuickItem* parent, QColor color, const std::function<void(T&)>& setUp = {}) {
  auto* item = new Counting<T>(parent);
  item->setSize(parent->size());
  item->setColor(color);
  if (setUp) setUp(*item);
  return &item->paints;
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all{
      {"rounded shape", [](QQuickItem* p, QColor c) { return place<ui::RoundedShape>(p, c); }},
      {"glyph",
       [](QQuickItem* p, QColor c) {
         return place<ui::GlyphCanvas>(p, c, [](ui::GlyphCanvas& g) {
           g.setName(QStringLiteral("check"));
           g.setFill(1);
         });
       }},
      {"spinner", [](QQuickItem* p, QColor c) { return place<ui::CometRingPaint>(p, c); }},
      {"input border",
       [](QQuickItem* p, QColor c) {
         auto* item = new Counting<ui::InputBorderShape>(p);
         item->setSize(p->size());
         item->setProperty("color", c);
         item->setProperty("borderWidth", 4);
         return &item->paints;
       }},
  };
  return all;
}

// Whether some pixel of the item's box is close to `color`.
bool shows(const QImage& frame, const QQuickItem* item, QColor color) {
  const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor p = frame.pixelColor(x, y);
      if (std::abs(p.red() - color.red()) < 24 && std::abs(p.green() - color.green()) < 24 &&
          std::abs(p.blue() - color.blue()) < 24)
        return true;
    }
  }
  return false;
}

TEST(LazyPaintView, AHiddenItemPaintsNothingUntilShownThenShowsItsLatestLook) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    test::ViewFixture f;
    ASSERT_TRUE(f.load(kStage));
    QQuickItem* hidden = f.find("hidden");
    int* paints = kind.make(hidden, Qt::red);
    f.settle();
    EXPECT_EQ(*paints, 0);
    // A change while hidden is not painted either.
    hidden->childItems().first()->setProperty("color", QColor(Qt::blue));
    f.settle();
    EXPECT_EQ(*paints, 0);

    hidden->setVisible(true);
    f.settle();
    EXPECT_EQ(*paints, 1);
    const QImage frame = f.window().grabWindow();
    EXPECT_TRUE(shows(frame, hidden, Qt::blue));
    EXPECT_FALSE(shows(frame, hidden, Qt::red)) << "the look before it was hidden";

    // Hidden and shown again with no change between: the picture it has is still right.
    const int before = *paints;
    hidden->setVisible(false);
    f.settle();
    hidden->setVisible(true);
    f.settle();
    EXPECT_EQ(*paints, before);
    EXPECT_TRUE(shows(f.window().grabWindow(), hidden, Qt::blue));
  }
}

TEST(LazyPaintView, AnItemThatStopsDrawingLeavesNoPictureBehind) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    test::ViewFixture f;
    ASSERT_TRUE(f.load(kStage));
    QQuickItem* shown = f.find("shown");
    int* paints = kind.make(shown, Qt::red);
    f.settle();
    EXPECT_EQ(*paints, 1);
    EXPECT_TRUE(shows(f.window().grabWindow(), shown, Qt::red));

    QQuickItem* item = shown->childItems().first();
    item->setProperty("color", QColor(Qt::transparent));
    f.settle();
    EXPECT_EQ(*paints, 1) << "nothing to draw is not painted";
    EXPECT_FALSE(shows(f.window().grabWindow(), shown, Qt::red));

    item->setProperty("color", QColor(Qt::blue));
    f.settle();
    EXPECT_EQ(*paints, 2);
    EXPECT_TRUE(shows(f.window().grabWindow(), shown, Qt::blue));
  }
}

TEST(LazyPaintView, EmptyShapesAndGlyphsPaintNothing) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kStage));
  QQuickItem* shown = f.find("shown");
  // A shape with a border too thin or too faint to see, and a glyph with no name.
  const int* bare = place<ui::RoundedShape>(shown, Qt::transparent, [](ui::RoundedShape& s) {
    s.setBorderColor(Qt::red);
    s.setBorderWidth(0);
  });
  const int* faint = place<ui::RoundedShape>(shown, Qt::transparent, [](ui::RoundedShape& s) {
    s.setBorderColor(Qt::transparent);
    s.setBorderWidth(2);
  });
  const int* nameless = place<ui::GlyphCanvas>(shown, Qt::red);
  f.settle();
  EXPECT_EQ(*bare, 0);
  EXPECT_EQ(*faint, 0);
  EXPECT_EQ(*nameless, 0);
  EXPECT_FALSE(shows(f.window().grabWindow(), shown, Qt::red));
}

TEST(LazyPaintView, TheFocusRingPaintsOnlyWhileFocusIsInside) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kStage));
  QQuickItem* target = f.find("target");
  auto* ring = new Counting<ui::FocusRing>(target);
  ring->setPosition({-ui::FocusRing::kMargin, -ui::FocusRing::kMargin});
  ring->setSize(target->size() + QSizeF(2, 2) * ui::FocusRing::kMargin);
  ring->setColor(Qt::red);
  auto* inside = new QQuickItem(target);
  inside->setActiveFocusOnTab(true);
  f.settle();
  EXPECT_EQ(ring->paints, 0) << "unfocused";
  EXPECT_FALSE(shows(f.window().grabWindow(), ring, Qt::red));

  inside->forceActiveFocus();
  f.settle();
  EXPECT_TRUE(ring->focused());
  EXPECT_EQ(ring->paints, 1);
  EXPECT_TRUE(shows(f.window().grabWindow(), ring, Qt::red));
  f.screenshot("focus-ring-focused");

  // Focus leaves: the ring goes with it, and the ring never took focus itself.
  f.find("shown")->forceActiveFocus();
  f.settle();
  EXPECT_FALSE(ring->focused());
  EXPECT_FALSE(ring->hasActiveFocus());
  EXPECT_FALSE(shows(f.window().grabWindow(), ring, Qt::red));
  EXPECT_EQ(ring->paints, 1);

  inside->forceActiveFocus();
  f.settle();
  EXPECT_EQ(ring->paints, 2);
  EXPECT_TRUE(shows(f.window().grabWindow(), ring, Qt::red));
}

}  // namespace
}  // namespace tw
