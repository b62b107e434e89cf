// The toast overlay under the real X pointer (XTest, so the events come from the display as a
// mouse's do): a toast without a button that stands aside under the pointer lets a click through
// to the button beneath, yet a swipe on it still dismisses it and does not click that button; a
// short, slow drag springs back; a toast with a button stays solid and its button takes the click.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickItem>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "manager/status_toast_model.h"
#include "support/view_fixture.h"

// Last: Xlib's macros (Bool, Status, None...) would break the Qt headers after them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)

namespace tw {
namespace {

using std::chrono::milliseconds;

// The pointer is the display's own, so these tests run on a display of their own: on a shared
// one, a window another test maps under the pointer would take the click. Without Xvfb they stay
// on the display they were given.
class OwnDisplay {
 public:
  OwnDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
  }
  ~OwnDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

 private:
  pid_t pid_ = -1;
};

// Before the fixture's application picks its defaults: the display's own window system.
[[maybe_unused]] const bool kOnTheDisplay = [] {
  static OwnDisplay display;
  if (!qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}();

// The display's pointer, driven as a user's mouse.
class XPointer {
 public:
  XPointer() : display_(XOpenDisplay(nullptr)) {}
  ~XPointer() {
    if (!display_) return;
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XCloseDisplay(display_);
  }
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;

  bool ready() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
  }
  void moveTo(QPoint global) {
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    XSync(display_, False);
  }
  void button(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

constexpr char kScene[] =
    "import QtQuick\n"
    "import QtQuick.Templates as T\n"
    "import Tarnwick.Shell\n"
    "Item { id: host\n"
    "  property StatusToastModel toasts: null\n"
    "  property int clicks: 0\n"
    "  T.Button { objectName: 'beneath'; x: 200; y: 40; width: 700; height: 200\n"
    "    background: Rectangle { color: parent.down ? 'navy' : 'steelblue' }\n"
    "    onClicked: host.clicks++ }\n"
    "  StatusOverlay { anchors.fill: parent; model: host.toasts }\n"
    "}\n";

class ToastPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<test::ViewFixture>(std::vector<tw::state::Override>{}, QSize(900, 600));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !pointer.ready())
      GTEST_SKIP() << "needs an X display with the XTest extension (xvfb-run -a)";
    manager.emplace(StatusManagerState::CompactLayout{}, f->scheduler());
    manager->setIdSource([n = 0]() mutable { return "m" + std::to_string(++n); });
    model.emplace(*manager);
    model->setOverlayTopOffset(72);
    ASSERT_TRUE(f->load(kScene, {{"toasts", QVariant::fromValue<QObject*>(&*model)}}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f->window()));
    // Start away from every toast, as a user's pointer would.
    pointer.moveTo(f->window().mapToGlobal(QPoint(100, 500)));
    pump([] { return false; }, milliseconds(60));
  }
  void TearDown() override {
    if (!f) return;
    f->unload();
    model.reset();
    manager.reset();
    f.reset();
  }

  // Runs the event loop on the wall clock (the display's events arrive in their own time) until
  // `done` holds; virtual time stays put.
  bool pump(const std::function<bool()>& done, milliseconds limit = milliseconds(2000)) {
    QDeadlineTimer deadline(limit);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QThread::msleep(4);
      f->settle();
    }
    return true;
  }
  QPoint global(QPointF scene) const { return f->window().mapToGlobal(scene.toPoint()); }
  QQuickItem* card(const char* id) const {
    QQuickItem* fill = f->find(QString("toastFill:") + id);
    return fill ? fill->parentItem() : nullptr;
  }
  QPointF middleOf(QQuickItem* item) const {
    return item->mapToScene({item->width() / 2, item->height() / 2});
  }
  int clicks() const { return f->view()->property("clicks").toInt(); }
  // Moves the pointer over `scene` and lets the fade play.
  void hover(QPointF scene) {
    pointer.moveTo(global(scene));
    pump([] { return false; }, milliseconds(40));
    f->advance(milliseconds(200));
  }
  // A press and release where the pointer is.
  void click() {
    pointer.button(true);
    pump([] { return false; }, milliseconds(40));
    pointer.button(false);
    pump([] { return false; }, milliseconds(40));
  }
  // A drag of `dx` in steps of 10 px, each delivered before the next.
  void drag(QPointF from, double dx) {
    pointer.moveTo(global(from));
    pump([] { return false; }, milliseconds(20));
    pointer.button(true);
    pump([] { return false; }, milliseconds(20));
    const int steps = static_cast<int>(std::abs(dx) / 10);
    for (int i = 1; i <= steps; ++i) {
      pointer.moveTo(global(from + QPointF(dx * i / steps, 0)));
      pump([] { return false; }, milliseconds(8));
    }
    pointer.button(false);
    pump([] { return false; }, milliseconds(40));
  }

  XPointer pointer;
  std::unique_ptr<test::ViewFixture> f;
  std::optional<StatusManagerState> manager;
  std::optional<StatusToastModel> model;
};

TEST_F(ToastPointer, AFadedToastLetsTheClickThroughAndASwipeStillDismissesIt) {
  manager->message("Order cancelled.");
  f->advance(milliseconds(500));
  QQuickItem* toast = card("m1");
  ASSERT_TRUE(toast);
  const QPointF over = middleOf(toast);
  ASSERT_TRUE(f->find("beneath")->contains(f->find("beneath")->mapFromScene(over)));

  hover(over);
  EXPECT_LT(toast->opacity(), 0.2) << "standing aside under the pointer";
  click();
  EXPECT_EQ(clicks(), 1) << "the button beneath the faded toast took the click";
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_FALSE(manager->draggingId().has_value()) << "a click is no hold of the toast";
  EXPECT_TRUE(manager->hasTimer("m1"));

  // A swipe that starts and ends over the same button: the toast goes, the button stays quiet.
  drag(over, -300);
  EXPECT_EQ(clicks(), 1) << "the swipe was taken from the button beneath";
  f->advance(milliseconds(600));
  EXPECT_EQ(model->rowCount(), 0) << "the swiped toast was not dismissed";
  EXPECT_FALSE(manager->draggingId().has_value());
  f->screenshot("toast-pointer");

  // What lies beneath answers the pointer again once the toast has gone.
  hover(over);
  click();
  EXPECT_EQ(clicks(), 2);
}

TEST_F(ToastPointer, AShortSlowDragSpringsBackAndHoldsTheTimersMeanwhile) {
  manager->message("Order cancelled.");
  manager->message("Profile updated", std::nullopt, MessageLevel::success);
  f->advance(milliseconds(500));
  QQuickItem* toast = card("m1");
  ASSERT_TRUE(toast);
  const QPointF over = middleOf(toast);
  hover(over);

  pointer.moveTo(global(over));
  pump([] { return false; }, milliseconds(20));
  pointer.button(true);
  pump([] { return false; }, milliseconds(20));
  for (int dx = 10; dx <= 40; dx += 10) {
    pointer.moveTo(global(over + QPointF(dx, 0)));
    pump([] { return false; }, milliseconds(8));
  }
  EXPECT_EQ(manager->draggingId(), std::optional<std::string>("m1"));
  EXPECT_EQ(manager->timerCount(), 0u) << "every toast freezes while one is held";
  f->advance(milliseconds(200));
  EXPECT_GT(toast->opacity(), 0.5) << "a held toast comes back from aside";
  EXPECT_EQ(model->rowCount(), 2) << "and no toast hid meanwhile";
  // Still for longer than a fling lasts, then let go: under a third of the width.
  pump([] { return false; }, milliseconds(200));
  pointer.button(false);
  pump([] { return false; }, milliseconds(40));
  f->advance(milliseconds(400));
  EXPECT_EQ(model->rowCount(), 2) << "a short drag springs back";
  EXPECT_FALSE(manager->draggingId().has_value());
  EXPECT_TRUE(manager->hasTimer("m1") && manager->hasTimer("m2")) << "the timers run again";
  EXPECT_NEAR(toast->x(), 8, 0.5) << "back in its place";
  EXPECT_EQ(clicks(), 0) << "the drag reached the button beneath neither";
}

TEST_F(ToastPointer, AToastWithAButtonStaysSolidAndItsButtonTakesTheClick) {
  int ran = 0;
  manager->message("Core stopped unexpectedly",
                   MessageActionState{
                       "Restart", std::make_shared<const std::function<void()>>([&ran] { ++ran; })},
                   MessageLevel::error);
  f->advance(milliseconds(500));
  QQuickItem* toast = card("m1");
  ASSERT_TRUE(toast);
  QQuickItem* restart = f->button("Restart");
  ASSERT_TRUE(restart);

  hover(middleOf(toast));
  EXPECT_NEAR(toast->opacity(), 1, 0.01) << "a toast with a button does not stand aside";
  // A press on the toast itself stays on the toast.
  click();
  EXPECT_EQ(clicks(), 0);

  hover(middleOf(restart));
  click();
  EXPECT_EQ(ran, 1) << "the toast's own button ran its action";
  EXPECT_EQ(clicks(), 0) << "and nothing beneath was clicked";
  f->advance(milliseconds(400));
  EXPECT_EQ(model->rowCount(), 0);
}

}  // namespace
}  // namespace tw
