// A still window of glass panes, glass over glass among them, stops drawing once settled: a pane
// redrawn in the host's pass must not ask for the next frame, and that one for the next.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <vector>

#include "support/gpu_environment.h"
#include "support/view_fixture.h"
#include "ui/glass/liquid_glass_echo.h"
#include "ui/glass/liquid_glass_pane.h"

namespace tw::ui {
namespace {

// A dock along the bottom of the page with its menu over part of it (the menu refracts the dock's
// glass through an echo of it), and a lone pane elsewhere.
constexpr char kDockScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    LiquidGlassScope.enabled: true
    LiquidGlassHost {
        anchors.fill: parent
        backdrop: art
        Item {
            id: art
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "white" }
            Item { width: 300; height: 400; Rectangle { anchors.fill: parent; color: "black" } }
            LiquidGlassPane {
                objectName: "dock"; x: 100; y: 300; width: 400; height: 80; radius: 20
                LiquidGlassPane {
                    objectName: "menu"; x: 100; y: -120; width: 160; height: 160; radius: 16
                }
            }
        }
        LiquidGlassPane { objectName: "lone"; x: 40; y: 40; width: 200; height: 80; radius: 20 }
    }
}
)";

class GlassIdleFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.load(kDockScene));
    ASSERT_NE(f.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
        << "this suite needs the GPU renderer (Mesa GL under a display)";
    for (const char* name : {"lone", "dock", "menu"}) {
      auto* pane = qobject_cast<LiquidGlassPane*>(f.find(name));
      ASSERT_TRUE(pane) << name;
      panes.push_back(pane);
    }
    // The first captures can come a few frames late on a busy machine.
    f.pumpUntil(
        [&] {
          for (auto* pane : panes)
            if (pane->mode() != LiquidGlassPane::Glass) return false;
          return true;
        },
        std::chrono::seconds(5));
    for (auto* pane : panes) ASSERT_EQ(pane->mode(), LiquidGlassPane::Glass) << "glass at all";
    const auto objects = f.view()->findChildren<QObject*>();
    ASSERT_TRUE(std::any_of(objects.begin(), objects.end(), [](QObject* o) {
      return dynamic_cast<LiquidGlassEcho*>(o);
    })) << "the menu sees the dock through an echo";
  }

  // Frames the window draws by itself, the event loop running on the wall clock, over `span`.
  // Other tests' windows share the display: a span in which one of them uncovered this window
  // (an expose, which any window answers with a frame) is measured again.
  int framesDrawnWithin(std::chrono::milliseconds span) {
    int frames = 0;
    for (int tries = 0; tries < 5; ++tries) {
      exposed = false;
      frames = framesDrawn(span, false);
      if (!exposed) break;
    }
    return frames;
  }

  // Whether the window draws a frame within `limit`; returns at the first.
  bool drawsWithin(std::chrono::milliseconds limit) { return framesDrawn(limit, true) > 0; }

  // Waits, up to `limit`, for a spell of `quiet` without a frame: on a busy machine what was
  // asked for can draw late, and a window that never stops drawing leaves it at the limit.
  void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
              std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limit.count() && framesDrawnWithin(quiet) > 0) {
    }
  }

  int framesDrawn(std::chrono::milliseconds span, bool firstOnly) {
    int frames = 0;
    ExposeWatch watch(&f.window(), &exposed);
    QObject context;  // frames queued from a render thread go with it
    QObject::connect(
        &f.window(), &QQuickWindow::afterRendering, &context, [&] { ++frames; },
        Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count() && !(firstOnly && frames > 0))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(&f.window(), &QQuickWindow::afterRendering, &context, nullptr);
    return frames;
  }

  // Notes an expose of the watched window while it lives.
  struct ExposeWatch : QObject {
    ExposeWatch(QWindow* window, bool* seen) : window_(window), seen_(seen) {
      window_->installEventFilter(this);
    }
    ~ExposeWatch() override { window_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Expose) *seen_ = true;
      return false;
    }
    QWindow* window_;
    bool* seen_;
  };

  test::ViewFixture f{{}, QSize(600, 400)};
  std::vector<LiquidGlassPane*> panes;
  bool exposed = false;
};

TEST_F(GlassIdleFrames, AStillWindowDrawsNothingAndAMovedPaneDrawsAgain) {
  // What was asked for while settling draws first.
  settle();
  EXPECT_EQ(framesDrawnWithin(std::chrono::milliseconds(500)), 0)
      << "a still window keeps drawing frames";

  // Moving the menu over the dock changes what it refracts: the window draws, then stops again.
  panes[2]->setX(240);
  EXPECT_TRUE(drawsWithin(std::chrono::seconds(5))) << "a moved pane draws";
  settle();
  EXPECT_EQ(framesDrawnWithin(std::chrono::milliseconds(500)), 0) << "and settles after it";
  panes[1]->setY(290);
  EXPECT_TRUE(drawsWithin(std::chrono::seconds(5))) << "the dock under the menu";
  settle();
  EXPECT_EQ(framesDrawnWithin(std::chrono::milliseconds(500)), 0);
}

}  // namespace
}  // namespace tw::ui
