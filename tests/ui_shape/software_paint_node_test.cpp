// On the software renderer a rounded shape draws through its own node, which keeps one image of
// the shape where Qt's painter node keeps two; what reaches the window must not change.
#include <gtest/gtest.h>

#include <QImage>
#include <QSGNode>
#include <string>
#include <vector>

#include "support/view_fixture.h"
#include "ui/shape/rounded_shape.h"
#include "ui/shape/software_paint_node.h"

namespace tw {
namespace {

// The same shape through Qt's own painter node.
class QtNodeShape : public ui::RoundedShape {
 public:
  using RoundedShape::RoundedShape;

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override {
    return QQuickPaintedItem::updatePaintNode(old, data);
  }
};

constexpr int kRow = 80;
constexpr int kTwin = 320;  // the Qt-node twin of each box stands this far to the right

// Each case is a box around one shape; its twin gets the same properties `kTwin` to the right, so
// both have the same fractional alignment.
struct Case {
  const char* name;
  const char* box;  // QML properties of the box
};
const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"on whole pixels", "x: 10; y: 8"},
      {"between pixels", "x: 10.37; y: 8.61"},
      {"half transparent", "x: 10.5; y: 8; opacity: 0.55"},
      {"clipped", "x: 10; y: 8; width: 60; height: 30; clip: true"},
      {"in a layer", "x: 10.25; y: 8.75; width: 100; height: 60; layer.enabled: true"},
      {"scaled", "x: 30; y: 14; scale: 1.4; transformOrigin: Item.TopLeft"},
      {"rotated", "x: 30; y: 4; rotation: 9"},
  };
  return all;
}

QByteArray stage() {
  std::string qml = "import QtQuick\nItem {\n";
  for (std::size_t i = 0; i < cases().size(); ++i)
    for (int twin = 0; twin < 2; ++twin)
      qml += "  Item { objectName: 'box" + std::to_string(i) + (twin ? "q" : "") +
             "'; width: 120; height: 70\n    Item { x: " + std::to_string(twin * kTwin) +
             "; y: " + std::to_string(int(i) * kRow) + "; width: 120; height: 70\n      Item { " +
             cases()[i].box + " } } }\n";
  return QByteArray::fromStdString(qml + "}\n");
}

template <class T>
T* shapeIn(QQuickItem* box) {
  auto* shape = new T(box);
  shape->setSize({90.4, 50.6});
  shape->setRadius(14);
  shape->setColor(QColor(40, 120, 220, 200));
  shape->setBorderColor(QColor(250, 180, 20));
  shape->setBorderWidth(2.5);
  shape->setBorderAlign(0);
  return shape;
}

// The largest difference of one channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int shift : {0, 8, 16, 24})
        most = std::max(most, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
    }
  return most;
}

QImage rowOf(const QImage& frame, std::size_t i, int twin) {
  return frame.copy(twin * kTwin, int(i) * kRow, kTwin, kRow);
}

TEST(SoftwarePaintNode, ARoundedShapeDrawsExactlyAsThroughQtsPainterNode) {
  test::ViewFixture f({}, {2 * kTwin, int(cases().size()) * kRow});
  ASSERT_TRUE(f.load(stage()));
  std::vector<ui::RoundedShape*> ours, theirs;
  for (std::size_t i = 0; i < cases().size(); ++i) {
    const QString box = QStringLiteral("box%1").arg(i);
    // The box proper is the innermost item, which carries the case's properties.
    auto inner = [&](const QString& name) {
      return f.find(name)->childItems().first()->childItems().first();
    };
    ours.push_back(shapeIn<ui::RoundedShape>(inner(box)));
    theirs.push_back(shapeIn<QtNodeShape>(inner(box + QStringLiteral("q"))));
  }
  f.settle();
  ASSERT_TRUE(ui::SoftwarePaintNode::serves(*ours.front()));
  auto compare = [&](const char* step, bool drawn) {
    const QImage frame = f.window().grabWindow().convertToFormat(QImage::Format_ARGB32);
    for (std::size_t i = 0; i < cases().size(); ++i) {
      const QImage a = rowOf(frame, i, 0), b = rowOf(frame, i, 1);
      QImage blank(a.size(), a.format());
      blank.fill(a.pixel(0, 0));
      // A layer's first frame may come a frame late, with either node.
      if (drawn) EXPECT_NE(a, blank) << step << ", " << cases()[i].name << ": nothing drawn";
      EXPECT_EQ(a, b) << step << ", " << cases()[i].name << ": " << largestDifference(a, b);
    }
  };
  compare("first look", false);

  // A new look and a new size repaint in place, as Qt's node does.
  for (auto* shapes : {&ours, &theirs})
    for (ui::RoundedShape* s : *shapes) {
      s->setColor(QColor(200, 60, 90, 160));
      s->setSize({70.2, 40.7});
      s->setMirrored(true);
      s->setTopLeftRadius(4);
    }
  f.settle();
  compare("after a change", true);
  f.screenshot("software-paint-node");
}

}  // namespace
}  // namespace tw
