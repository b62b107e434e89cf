// Springs on a frame clock move QML items, frame by frame, with no wall-clock waits: by hand on
// the manual clock, and in step with QML's own animations on Qt's animation driver.
#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <chrono>
#include <memory>

#include "qt_test_app.h"
#include "ui/motion/animation_driver_frame_clock.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/motion/spring.h"
#include "ui/motion/spring_curve.h"
#include "ui/motion/spring_easing.h"
#include "ui/motion/springs.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

QStringList* gWarnings = nullptr;

void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg && gWarnings) gWarnings->push_back(text);
}

// A white scene with a red box that a spring moves and a blue one that a QML animation moves.
struct Scene {
  bool ready = (test::qtApp(), true);
  QStringList warnings;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> root;
  QQuickItem* box = nullptr;
  QQuickItem* follower = nullptr;
  QObject* animation = nullptr;

  Scene() {
    gWarnings = &warnings;
    qInstallMessageHandler(collect);
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
Rectangle {
  width: 200; height: 40; color: "white"
  property QtObject animation: springEased
  Rectangle { objectName: "box"; width: 10; height: 10; color: "red" }
  Rectangle { id: follower; objectName: "follower"; y: 20; width: 10; height: 10; color: "blue" }
  NumberAnimation {
    id: springEased; target: follower; property: "x"; from: 0; to: 100; duration: 650
  }
}
)",
                      QUrl::fromLocalFile(QStringLiteral("/nonexistent/SpringScene.qml")));
    if (component.isError()) {
      warnings << component.errorString();
      return;
    }
    root.reset(component.create());
    if (!root) {
      warnings << component.errorString();
      return;
    }
    auto* item = qobject_cast<QQuickItem*>(root.get());
    item->setParentItem(window.contentItem());
    window.resize(200, 40);
    box = item->findChild<QQuickItem*>("box");
    follower = item->findChild<QQuickItem*>("follower");
    animation = item->property("animation").value<QObject*>();
  }
  ~Scene() {
    root.reset();
    qInstallMessageHandler(nullptr);
    gWarnings = nullptr;
  }
};

TEST(SpringQmlFixture, AManualClockSpringMovesAnItemFrameByFrame) {
  Scene scene;
  ASSERT_NE(scene.box, nullptr) << scene.warnings.join('\n').toStdString();
  ManualFrameClock clock;
  Spring spring(clock, 0);
  spring.addListener([&] { scene.box->setX(spring.value()); });
  spring.springTo(pressSpring(), 100);
  const SpringTolerance tolerance{0.001, 0.001, 0.001 * std::sqrt(311.0)};
  const auto expected = SpringSimulation::make(pressSpring(), 0, 100, 0, tolerance);

  clock.advance(16ms);
  EXPECT_EQ(scene.box->x(), 0);
  double peak = 0;
  int frame = 0;
  while (spring.isMoving() && frame < 500) {
    clock.advance(16ms);
    ++frame;
    if (spring.isMoving()) {
      EXPECT_DOUBLE_EQ(scene.box->x(), expected->x(frame * 0.016)) << frame;
    }
    peak = std::max(peak, scene.box->x());
  }
  EXPECT_FALSE(spring.isMoving());
  EXPECT_EQ(scene.box->x(), 100) << "rests exactly on the target";
  EXPECT_GT(peak, 100) << "this spring overshoots";

  // The item is drawn where the spring left it.
  const QImage image = scene.window.grabWindow();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(105, 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  EXPECT_TRUE(scene.warnings.isEmpty()) << scene.warnings.join('\n').toStdString();
}

TEST(SpringQmlFixture, DriverClockSpringsAndSpringEasedQmlAnimationsStepTogether) {
  Scene scene;
  ASSERT_NE(scene.animation, nullptr) << scene.warnings.join('\n').toStdString();
  test::SteppedAnimationDriver driver;
  AnimationDriverFrameClock clock;
  Spring spring(clock, 0);
  spring.addListener([&] { scene.box->setX(spring.value()); });

  SpringEasing easing;
  easing.setPerceivedDuration(0.35);
  easing.setBounce(0.55);
  easing.setSeconds(0.65);
  ASSERT_TRUE(QQmlProperty::write(scene.animation, "easing", QVariant::fromValue(easing.curve())));
  const auto curve = SpringCurve::make(*SpringDescription::withDuration(0.35, 0.55), 0.65);
  const auto expected = SpringSimulation::make(
      liftSpring(), 0, 100, 0, {0.001, 0.001, 0.001 * std::sqrt(liftSpring().stiffness)});

  // The spring's clock starts the driver; an animation started while no driver runs would take
  // its first step from the wall clock.
  spring.springTo(liftSpring(), 100);
  ASSERT_TRUE(driver.startPending());
  ASSERT_TRUE(clock.isRunning());
  QMetaObject::invokeMethod(scene.animation, "start");
  driver.startPending();
  for (int frame = 1; frame <= 42; ++frame) {  // 672 ms: past the animation's 650
    driver.step(16);
    const double ms = frame * 16.0;
    // The ticker's first frame is its time zero, so the spring runs one frame behind.
    if (spring.isMoving()) {
      EXPECT_DOUBLE_EQ(scene.box->x(), expected->x((ms - 16) / 1000)) << frame;
    }
    const double progress = std::min(ms / 650, 1.0);
    EXPECT_NEAR(scene.follower->x(), 100 * curve->transform(progress), 0.2) << frame;
  }
  EXPECT_EQ(scene.follower->x(), 100);
  for (int i = 0; i < 100 && spring.isMoving(); ++i) driver.step(16);
  EXPECT_EQ(scene.box->x(), 100);
  EXPECT_FALSE(clock.isRunning());
  EXPECT_TRUE(scene.warnings.isEmpty()) << scene.warnings.join('\n').toStdString();
}

}  // namespace
}  // namespace tw::ui
