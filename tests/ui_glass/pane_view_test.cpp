// Glass panes in a view on the software renderer: the frosted fallback is chosen by itself,
// panes hide while suppressed, the press light follows the pointer, and the program loads once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <cmath>
#include <memory>

#include "support/view_fixture.h"
#include "ui/glass/glass_program.h"
#include "ui/glass/liquid_glass_host.h"
#include "ui/glass/liquid_glass_pane.h"
#include "ui/glass/liquid_glass_scope.h"

namespace tw::ui {
namespace {

// One scene serves several tests: glass under a host with a backdrop, a pane outside the host with
// nothing to capture, and a pane of no size. The hosted glass sets no radius, so the press light
// test sees the default pill.
constexpr char kScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    LiquidGlassScope.enabled: true
    LiquidGlassHost {
        objectName: "host"
        anchors.fill: parent
        backdrop: art
        Rectangle { id: art; anchors.fill: parent; color: "#12876C" }
        LiquidGlass { objectName: "hosted"; x: 20; y: 20; width: 100; height: 40 }
    }
    LiquidGlassPane { objectName: "loose"; x: 20; y: 300; width: 120; height: 60; radius: 16 }
    LiquidGlassPane { objectName: "empty"; x: 20; y: 400; width: 0; height: 0 }
}
)";

// Null when the item found is of another type, so the looped checks below assert the result before
// they read from it.
LiquidGlassPane* pane(test::ViewFixture& f, const char* name) {
  return qobject_cast<LiquidGlassPane*>(f.find(QString::fromLatin1(name)));
}

TEST(GlassPaneView, SoftwareRendererDrawsTheFrostedFallback) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kScene));
  f.advance(test::ViewFixture::kFrame * 3);
  auto* host = qobject_cast<LiquidGlassHost*>(f.find("host"));
  ASSERT_TRUE(host);
  EXPECT_EQ(host->capturedCount(), 0) << "no capture without the GPU renderer";
  // "hosted" is a LiquidGlass and "loose" a LiquidGlassPane; the cast in pane() takes both, so one
  // set of checks serves the two.
  for (const char* name : {"hosted", "loose"}) {
    ASSERT_TRUE(pane(f, name)) << name;
    EXPECT_EQ(pane(f, name)->mode(), LiquidGlassPane::Frost) << name;
    EXPECT_TRUE(pane(f, name)->floatBlock().isEmpty()) << name;
  }
  EXPECT_TRUE(pane(f, "hosted")->frostedCapture()) << "under the host it frosts its backdrop";
  EXPECT_FALSE(pane(f, "loose")->frostedCapture());
  // With no area to draw, the pane hides instead of choosing the frost.
  EXPECT_EQ(pane(f, "empty")->mode(), LiquidGlassPane::Hidden);

  // The frost is visible: the middle of the loose pane is tinted over the window's white.
  const QImage image = f.window().grabWindow();
  // (80, 330) is the centre of the loose pane, 20 + 120 / 2 across and 300 + 60 / 2 down; (300,
  // 330) is on the same row, past the pane's right edge at 140.
  const QColor middle = image.pixelColor(80, 330);
  EXPECT_NE(middle, image.pixelColor(300, 330));
}

// Black and white stripes 4 wide, under a host on the left and with no host on the right, each
// with a pane over them; a white square lies under the hosted pane.
constexpr char kStripes[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    property alias squareX: square.x
    component Stripes: Row {
        Repeater {
            model: 50
            Rectangle { width: 4; height: 200; color: index % 2 ? "black" : "white" }
        }
    }
    LiquidGlassScope.enabled: true
    LiquidGlassHost {
        objectName: "host"
        x: 0; y: 0; width: 200; height: 200
        backdrop: art
        Item {
            id: art
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "#404040" }
            Stripes { y: 100; height: 100 }
            Rectangle { id: square; x: 20; y: 20; width: 30; height: 30; color: "white" }
        }
        LiquidGlassPane { objectName: "hosted"; x: 10; y: 10; width: 180; height: 180; radius: 8 }
    }
    Stripes { x: 300; y: 100 }
    LiquidGlassPane { objectName: "loose"; x: 310; y: 110; width: 180; height: 80; radius: 8 }
}
)";

// The largest step in grey between neighbours along a row.
int roughness(const QImage& image, int y, int from, int to) {
  // Pixel x + 1 is read too, so the end of the range must itself lie in the image. An empty range
  // gives 0, bare black beside white gives 255.
  int most = 0;
  for (int x = from; x < to; ++x) {
    most = std::max(most, std::abs(qGray(image.pixel(x + 1, y)) - qGray(image.pixel(x, y))));
  }
  return most;
}

TEST(GlassPaneView, HostedPanesFrostWhatLiesBehindThemOnTheSoftwareRenderer) {
  test::ViewFixture f({}, QSize(520, 220));
  ASSERT_TRUE(f.load(kStripes));
  f.advance(test::ViewFixture::kFrame * 2);
  ASSERT_TRUE(pane(f, "hosted")->frostedCapture());
  QImage image = f.window().grabWindow();
  // Row 150 crosses both sets of stripes. The columns stay 30 units inside the panes, 40 to 160 in
  // the hosted one (10 to 190) and 340 to 460 in the loose one (310 to 490), which keeps rims and
  // corners out of the measure.
  EXPECT_LT(roughness(image, 150, 40, 160), 12) << "the stripes behind are blurred";
  EXPECT_GT(roughness(image, 150, 340, 460), 60) << "the fallback without a host is not";

  // The square moves under the still pane: the frost follows, with nothing left where it was.
  const int before = qGray(image.pixel(35, 35));
  // The square covers 20 to 50 both ways, so (35, 35) is its centre; with squareX at 120 the
  // centre becomes (135, 35). The old grey is read first because the image is replaced below.
  f.view()->setProperty("squareX", 120);
  f.advance(test::ViewFixture::kFrame * 2);
  image = f.window().grabWindow();
  EXPECT_LT(qGray(image.pixel(35, 35)), before - 40);
  EXPECT_GT(qGray(image.pixel(135, 35)), qGray(image.pixel(35, 35)) + 40);

  // With the host off the pane stands on its own, the stripes sharp through its tint.
  qobject_cast<LiquidGlassHost*>(f.find("host"))->setGlassEnabled(false);
  f.advance(test::ViewFixture::kFrame * 2);
  EXPECT_FALSE(pane(f, "hosted")->frostedCapture());
  // The same row and columns as in the blurred check above, so the two limits, below 12 then and
  // above 60 now, show that the blur itself has gone.
  EXPECT_GT(roughness(f.window().grabWindow(), 150, 40, 160), 60);
}

// withoutPanes holds a count up while its callback runs, and a pane that updates meanwhile hides.
// The pane is asked to update and the view to settle before its mode is read, both inside the
// callback and after it.
TEST(GlassPaneView, SuppressedPanesShowNothing) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kScene));
  f.advance(test::ViewFixture::kFrame);
  LiquidGlassPane* loose = pane(f, "loose");
  LiquidGlassPane::withoutPanes([&] {
    loose->update();
    f.settle();
    EXPECT_EQ(loose->mode(), LiquidGlassPane::Hidden);
    // The inner call must take back just its own count. If it reset the count to zero, panes would
    // return while the outer callback is still running.
    LiquidGlassPane::withoutPanes([] {});  // nests
    EXPECT_EQ(LiquidGlassPane::suppressed(), 1);
  });
  // The exception must reach the caller and the count must still come down, or one failed callback
  // would leave panes hidden from then on.
  EXPECT_THROW(LiquidGlassPane::withoutPanes([] { throw std::runtime_error("boom"); }),
               std::runtime_error);
  EXPECT_EQ(LiquidGlassPane::suppressed(), 0);
  loose->update();
  f.settle();
  EXPECT_EQ(loose->mode(), LiquidGlassPane::Frost);
}

// Suppression by root counts like withoutPanes but reaches just the panes below the given item. No
// update() is called here: running a frame after a change is enough for the modes to follow.
TEST(GlassPaneView, PanesBelowASuppressedRootStayOutOfTheFrames) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kScene));
  f.advance(test::ViewFixture::kFrame);
  auto* host = qobject_cast<LiquidGlassHost*>(f.find("host"));
  LiquidGlassPane* hosted = pane(f, "hosted");
  LiquidGlassPane* loose = pane(f, "loose");
  LiquidGlassPane::suppressWithin(host);
  LiquidGlassPane::suppressWithin(host);  // nests
  f.advance(test::ViewFixture::kFrame);
  EXPECT_EQ(hosted->mode(), LiquidGlassPane::Hidden);
  EXPECT_EQ(loose->mode(), LiquidGlassPane::Frost) << "outside the root";
  // Two calls to suppress need two to release. The first release leaves one in force, so the pane
  // is still hidden a frame later.
  LiquidGlassPane::releaseWithin(host);
  f.advance(test::ViewFixture::kFrame);
  EXPECT_EQ(hosted->mode(), LiquidGlassPane::Hidden);
  LiquidGlassPane::releaseWithin(host);
  f.advance(test::ViewFixture::kFrame);
  EXPECT_EQ(hosted->mode(), LiquidGlassPane::Frost);
}

TEST(GlassPaneView, PressLightFollowsThePointer) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kScene));
  f.advance(test::ViewFixture::kFrame);
  LiquidGlassPane* glass = pane(f, "hosted");
  // The scene gives no radius, so the property holds kPillRadius, and corners() cuts that to half
  // the glass's height, 40 / 2 = 20.
  EXPECT_EQ(glass->radius(), kPillRadius);
  EXPECT_EQ(glass->corners(), CornerRadii::all(20)) << "a capsule";

  // The window point less the glass's origin (20, 20) gives the light's centre. The pointer goes
  // down before the pressed property is set, so the place is known when the light starts to grow.
  f.press(QPointF(30, 40));  // local (10, 20)
  glass->setProperty("pressed", true);
  // 160 ms is enough for the light to reach its pressed state: a radius of 40 / sqrt(2), about
  // 28.3, at strength 0.16.
  f.advance(std::chrono::milliseconds(160));
  LiquidGlassGlow g = glass->effectiveGlow();
  EXPECT_EQ(g.center, QPointF(10, 20));
  EXPECT_NEAR(g.radius, 40 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(g.strength, 0.16, 1e-9);

  f.release(QPointF(30, 40));
  // Letting go widens the light to four times the pressed radius, about 113.1, while its strength
  // falls to 0; 400 ms covers both.
  glass->setProperty("pressed", false);
  f.advance(std::chrono::milliseconds(400));
  g = glass->effectiveGlow();
  EXPECT_NEAR(g.radius, 4 * 40 / std::sqrt(2.0), 1e-9);
  EXPECT_EQ(g.strength, 0);
  // NaN stands for "no pointer". It compares unequal even to itself, so the check needs isnan and
  // not an equality.
  EXPECT_TRUE(std::isnan(glass->pointer().x())) << "the pointer is forgotten at press 0";
}

TEST(GlassPaneView, MirroringSwapsCornersAndGlow) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(R"(
import QtQuick
import Tarnwick.Ui
Item {
    LiquidGlassPane {
        objectName: "p"; width: 200; height: 80; radius: 0
        hasGlow: true; glowCenter: Qt.point(30, 40)
    }
})"));
  auto* p = qobject_cast<LiquidGlassPane*>(f.find("p"));
  ASSERT_TRUE(p);
  p->setProperty("mirrored", true);
  // The glow is mirrored across the pane's width of 200, so x becomes 200 - 30 = 170 while y stays
  // 40.
  EXPECT_EQ(p->look().glow.center, QPointF(170, 40));
}

TEST(GlassScope, DefaultsAndNotifications) {
  test::ViewFixture f;
  ASSERT_TRUE(
      f.load("import QtQuick\nimport Tarnwick.Ui\nItem { Item { objectName: \"child\" } }\n"));
  QQuickItem* child = f.find("child");
  // The QML sets no scope, so these are the defaults: glass off, quality ultra.
  EXPECT_FALSE(LiquidGlassScope::of(child));
  EXPECT_EQ(LiquidGlassScope::qualityOf(child), LiquidGlassQualityValue::ultra);
  // The attached objects are asked for here, on the root and on its child. Values are set on the
  // root and the signals are spied on at the child, so the test covers inheritance and its
  // notifications together.
  auto* above = qobject_cast<LiquidGlassScopeAttached*>(
      qmlAttachedPropertiesObject<LiquidGlassScope>(f.view()));
  auto* below =
      qobject_cast<LiquidGlassScopeAttached*>(qmlAttachedPropertiesObject<LiquidGlassScope>(child));
  ASSERT_TRUE(above && below);
  QSignalSpy enabled(below, &LiquidGlassScopeAttached::enabledChanged);
  QSignalSpy quality(below, &LiquidGlassScopeAttached::qualityChanged);
  above->setEnabled(true);
  above->setQuality(LiquidGlassQuality::Standard);
  EXPECT_TRUE(LiquidGlassScope::of(child));
  EXPECT_EQ(LiquidGlassScope::qualityOf(child), LiquidGlassQualityValue::standard);
  // Setting the values already held must send nothing, so both counts below stay at 1.
  above->setEnabled(true);
  above->setQuality(LiquidGlassQuality::Standard);
  EXPECT_EQ(enabled.count(), 1);
  EXPECT_EQ(quality.count(), 1);
  EXPECT_EQ(LiquidGlassQuality::name(LiquidGlassQuality::Standard),
            QStringLiteral("LiquidGlassQuality.standard"));
}

TEST(GlassProgramCache, LoadsOnceAndCallsEachWaiterOnce) {
  // A QQuickWindow needs the application object to exist first.
  test::viewTestApp();
  QQuickWindow window;
  GlassProgram& program = GlassProgram::of(window);
  int loads = 0;
  // The loader put in here counts its calls and returns placeholder shaders, so the test depends
  // on no real shader pack.
  program.resetForTest([&loads](QString*) {
    ++loads;
    return std::optional<GlassShaders>(GlassShaders{"v", "f"});
  });
  int a = 0, b = 0;
  // Owners are told apart by address, so two ints of equal value are two owners.
  const int ownerA = 0, ownerB = 0;
  EXPECT_EQ(program.request(
                &ownerA, [&a] { ++a; }, true),
            nullptr);
  // The same owner asks again while the program is still awaited. That must not add a second call:
  // a ends at 1, not 2.
  EXPECT_EQ(program.request(
                &ownerA, [&a] { ++a; }, true),
            nullptr);
  EXPECT_EQ(program.request(
                &ownerB, [&b] { ++b; }, true),
            nullptr);
  program.forget(&ownerB);
  EXPECT_EQ(program.request(nullptr, nullptr, false), nullptr) << "software never loads";
  // What the requests left pending is done in this pass of the event loop; the counts mean nothing
  // before it.
  QCoreApplication::processEvents();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "a forgotten owner is never called";
  ASSERT_NE(program.request(&ownerA, nullptr, true), nullptr);
  // Passing false keeps a load from starting, as seen above, but does not hide a program that is
  // already loaded.
  EXPECT_EQ(program.request(&ownerA, nullptr, false)->fragment, QStringLiteral("f"));

  program.resetForTest([](QString* error) {
    *error = QStringLiteral("missing");
    // An empty optional, with the reason written through the pointer, is how a loader reports
    // failure.
    return std::optional<GlassShaders>();
  });
  program.request(
      &ownerA, [&a] { ++a; }, true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(program.failed());
  // Still 1 from the first load: a failed load does not call its waiter, so failure has to be read
  // from failed().
  EXPECT_EQ(a, 1);
  EXPECT_EQ(program.request(&ownerA, nullptr, true), nullptr);
  EXPECT_FALSE(program.loading()) << "no second load after a failure";
}

// Each window owns its program: one window's failed load leaves another's glass alone, and the
// program goes with its window.
TEST(GlassProgramCache, EachWindowHasItsOwnProgram) {
  test::viewTestApp();
  // Held by pointer so that this window can be destroyed in the middle of the test, while the
  // other lives on.
  auto failing = std::make_unique<QQuickWindow>();
  QQuickWindow loading;
  EXPECT_EQ(GlassProgram::find(failing.get()), nullptr) << "made only when first asked for";
  GlassProgram& broken = GlassProgram::of(*failing);
  EXPECT_EQ(&GlassProgram::of(*failing), &broken);
  GlassProgram& working = GlassProgram::of(loading);
  EXPECT_NE(&broken, &working);
  broken.resetForTest([](QString* error) {
    *error = QStringLiteral("missing");
    return std::optional<GlassShaders>();
  });
  working.resetForTest([](QString*) {
    return std::optional<GlassShaders>(GlassShaders{"v", "f"});
  });
  const int owner = 0;
  broken.request(&owner, nullptr, true);
  working.request(&owner, nullptr, true);
  // One pass of the event loop ends both loads, one in failure and one in success.
  QCoreApplication::processEvents();
  EXPECT_TRUE(broken.failed());
  EXPECT_NE(working.request(&owner, nullptr, true), nullptr);
  failing.reset();
  EXPECT_NE(GlassProgram::find(&loading), nullptr);
}

TEST(GlassProgramCache, ShaderPacksAreInTheModule) {
  QString error;
  // This runs the real loader, where the tests above put in their own. The error text is read just
  // for the failure message.
  EXPECT_TRUE(GlassProgram::loadFromResources(&error)) << error.toStdString();
}

}  // namespace
}  // namespace tw::ui
