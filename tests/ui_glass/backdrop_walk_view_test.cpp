// What the host replays behind a pane: earlier siblings whole, the own paint of the items around
// the pane as stand-in fills, clips and opacities on the way, glass of the pane's level walked
// around, lower glass echoed, and a veil over the whole region handed to the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "support/view_fixture.h"
#include "ui/glass/glass_backdrop_walk.h"

namespace tw::ui {
namespace {

constexpr char kWalkScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    Item {
        objectName: "host"
        width: 400; height: 300
        Rectangle { objectName: "bg"; anchors.fill: parent; color: "#123456" }
        Rectangle { objectName: "far"; x: 380; y: 0; width: 10; height: 10 }
        Item {
            objectName: "glassRow"
            x: 60; y: 100; width: 120; height: 30
            Item { objectName: "lowGlass"; width: 60; height: 30 }
            Rectangle { objectName: "rowText"; x: 70; width: 40; height: 30 }
        }
        Rectangle {
            objectName: "card"
            x: 50; y: 50; width: 300; height: 200
            color: "#FF0000"; radius: 10
            Rectangle { objectName: "under"; z: -1; width: 300; height: 20 }
            Text { objectName: "label"; x: 10; y: 60; text: "behind the pane" }
            Item {
                objectName: "paneParent"
                x: 20; y: 60; width: 100; height: 60
                clip: true
                opacity: 0.5
                Rectangle { objectName: "tint"; width: 100; height: 60; opacity: 0.5 }
                Rectangle { objectName: "pane"; y: 10; width: 80; height: 40 }
                Rectangle { objectName: "above"; width: 100; height: 60 }
            }
        }
        LiquidGlassVeil {
            objectName: "veil"
            width: 400; height: 300
            color: "#80000000"
            Rectangle { objectName: "dialogPane"; x: 100; y: 100; width: 100; height: 50 }
        }
    }
}
)";

class BackdropWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.load(kWalkScene));
    walk.host = f.find("host");
    walk.glassLevelBelow = [this](QQuickItem* item) {
      auto it = glass.find(item);
      return it == glass.end() ? -1 : it->second;
    };
  }
  QQuickItem* at(const char* name) { return f.find(QString::fromLatin1(name)); }
  std::vector<QString> names(const Backdrop& b) {
    std::vector<QString> out;
    for (const auto& p : b.pieces)
      out.push_back(p.kind == BackdropPiece::Fill ? QStringLiteral("fill ") + p.color.name()
                                                  : p.item->objectName());
    return out;
  }

  test::ViewFixture f;
  BackdropWalk walk;
  std::unordered_map<QQuickItem*, int> glass;
};

TEST_F(BackdropWalkTest, EarlierContentAroundThePaneInPaintOrder) {
  walk.region = QRectF(60, 110, 120, 60);  // the pane at (70, 120, 80 x 40) with a margin
  const Backdrop b = backdropOf(walk, at("pane"), 0);
  EXPECT_EQ(names(b),
            (std::vector<QString>{"bg", "glassRow", "under", "fill #ff0000", "label", "tint"}))
      << "far is out of reach; above and the veil come after the pane";
  ASSERT_EQ(b.pieces.size(), 6u);
  const BackdropPiece& card = b.pieces[3];
  EXPECT_EQ(card.fillRect, QRectF(50, 50, 300, 200));
  EXPECT_EQ(card.area, walk.region);
  EXPECT_EQ(card.radius, 10);
  const BackdropPiece& tint = b.pieces[5];
  EXPECT_EQ(tint.area, QRectF(70, 110, 100, 60)) << "cut to the clipping parent";
  EXPECT_DOUBLE_EQ(tint.opacity, 0.25) << "its own opacity under its parent's";
  EXPECT_EQ(b.veil.a, 0);
}

TEST_F(BackdropWalkTest, GlassOfThePanesLevelIsWalkedAround) {
  walk.region = QRectF(60, 110, 120, 60);
  glass[at("glassRow")] = 1;
  glass[at("lowGlass")] = 1;
  // Below the glass, the row is one piece; at the glass's own level its pane is left out.
  EXPECT_EQ(names(backdropOf(walk, at("pane"), 2))[1], "glassRow");
  const auto same = names(backdropOf(walk, at("pane"), 1));
  EXPECT_EQ(same[1], "rowText");
  EXPECT_EQ(std::count(same.begin(), same.end(), QStringLiteral("lowGlass")), 0);

  // A lower pane seen from around its children is echoed on its own, its children walked.
  walk.lowerGlass = [this](QQuickItem* item) { return item == at("lowGlass"); };
  const Backdrop echoed = backdropOf(walk, at("pane"), 1);
  ASSERT_GE(echoed.pieces.size(), 3u);
  EXPECT_EQ(echoed.pieces[1].kind, BackdropPiece::Glass);
  EXPECT_EQ(echoed.pieces[1].item, at("lowGlass"));
  EXPECT_EQ(echoed.pieces[1].fillRect, QRectF(60, 100, 60, 30));
  EXPECT_EQ(echoed.pieces[2].item, at("rowText"));
}

TEST_F(BackdropWalkTest, AVeilOverTheWholeRegionGoesToTheProgram) {
  walk.region = QRectF(90, 90, 120, 70);
  const Backdrop b = backdropOf(walk, at("dialogPane"), 0);
  EXPECT_NEAR(b.veil.a, 128 / 255.0, 1e-3);
  for (const auto& p : b.pieces) EXPECT_NE(p.color, QColor(0, 0, 0, 128));
  // Under a partly covering veil, the veil is drawn as a fill.
  at("veil")->setWidth(150);
  const Backdrop part = backdropOf(walk, at("dialogPane"), 0);
  EXPECT_EQ(part.veil.a, 0);
  EXPECT_EQ(part.pieces.back().color, QColor(0, 0, 0, 128));
  EXPECT_EQ(part.pieces.back().area, QRectF(90, 90, 60, 70));
}

TEST_F(BackdropWalkTest, ABackdropLimitsWhatIsReplayed) {
  walk.region = QRectF(60, 110, 120, 60);
  walk.backdrop = at("card");
  EXPECT_EQ(names(backdropOf(walk, at("pane"), 0)),
            (std::vector<QString>{"under", "fill #ff0000", "label", "tint"}));
}

// A childless rectangle stands in for itself with the border it draws: a set border of one
// black unit is drawn, an unset one is not (frame after frame), nor a clear or too thin one.
TEST(BackdropWalkBorders, ARectangleKeepsTheBorderItDraws) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(R"(
import QtQuick
Item {
    Item {
        objectName: "host"
        width: 400; height: 100
        Rectangle { objectName: "plain"; x: 0; width: 50; height: 50; color: "red" }
        Rectangle { objectName: "black"; x: 60; width: 50; height: 50; border.width: 1 }
        Rectangle {
            objectName: "wide"; x: 120; width: 50; height: 50
            border.color: "blue"; border.width: 3
        }
        Rectangle {
            objectName: "clear"; x: 180; width: 50; height: 50; border.color: "transparent"
        }
        Rectangle { objectName: "thin"; x: 240; width: 50; height: 50; border.width: 0.4 }
        Rectangle { objectName: "pane"; y: 60; width: 300; height: 30 }
    }
}
)"));
  BackdropWalk walk;
  walk.host = f.find("host");
  walk.region = QRectF(0, 0, 400, 100);
  struct Case {
    const char* name;
    double width;
    QColor color;
  };
  const Case cases[] = {{"plain", 0, {}},
                        {"black", 1, QColor(Qt::black)},
                        {"wide", 3, QColor(Qt::blue)},
                        {"clear", 0, {}},
                        {"thin", 0, {}}};
  for (int pass = 0; pass < 2; ++pass) {
    const Backdrop b = backdropOf(walk, f.find("pane"), 0);
    for (const Case& c : cases) {
      const auto it = std::find_if(b.pieces.begin(), b.pieces.end(), [&](const BackdropPiece& p) {
        return p.item && p.item->objectName() == QLatin1String(c.name);
      });
      ASSERT_NE(it, b.pieces.end()) << c.name;
      EXPECT_EQ(it->kind, BackdropPiece::Shape) << c.name;
      EXPECT_EQ(it->borderWidth, c.width) << c.name << " pass " << pass;
      if (c.width > 0) {
        EXPECT_EQ(it->borderColor, c.color) << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace tw::ui
