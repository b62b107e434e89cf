// StatusOverlay.qml as the root places it: loads without warnings with or without a model, shows a
// card per toast, and hands a toast back for removal once its hide transition has played.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <memory>

#include "manager/status_toast_model.h"
#include "platform/async/virtual_scheduler.h"

#ifdef TW_HAVE_QTTEST
#include <QTest>
#endif

namespace tw {
namespace {

QGuiApplication& app() {
  static int argc = 1;
  static char arg0[] = "test_status_manager";
  static char* argv[] = {arg0, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  static QGuiApplication* instance = new QGuiApplication(argc, argv);
  return *instance;
}

QStringList* gWarnings = nullptr;

void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg && gWarnings) gWarnings->push_back(text);
}

// Generous caps: a loaded machine compiles the QML and plays the animations slowly, and a
// wait ends as soon as its condition holds.
bool waitFor(const std::function<bool()>& done, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

struct Overlay {
  bool appReady = (app(), true);  // before any QML object
  async::VirtualScheduler scheduler;
  StatusManagerState state;
  StatusToastModel model{state};
  QStringList warnings;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> root;

  explicit Overlay(bool withModel) {
    state.setIdSource([n = 0]() mutable { return "m" + std::to_string(++n); });
    gWarnings = &warnings;
    qInstallMessageHandler(collect);
    model.setOverlayTopOffset(72);
    engine.rootContext()->setContextProperty("statusToasts",
                                             withModel ? static_cast<QObject*>(&model) : nullptr);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\n"
        "Item { width: 900; height: 600\n"
        "  StatusOverlay { objectName: \"overlay\"; anchors.fill: parent; model: statusToasts } "
        "}\n",
        QUrl::fromLocalFile(QStringLiteral(TW_QML_DIR "/StatusOverlayHost.qml")));
    root.reset(component.create());
    if (!root) warnings << component.errorString();
    if (auto* item = qobject_cast<QQuickItem*>(root.get()))
      item->setParentItem(window.contentItem());
    window.resize(900, 600);
    window.show();
  }
  ~Overlay() {
    root.reset();
    qInstallMessageHandler(nullptr);
    gWarnings = nullptr;
  }
  // Delegates belong to the item tree, not to the QObject tree of the root.
  QQuickItem* toast(const std::string& id) const {
    return find(qobject_cast<QQuickItem*>(root.get()), QString::fromStdString("toast:" + id));
  }
  static QQuickItem* find(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
  }
};

TEST(StatusOverlay, LoadsWithoutAModel) {
  Overlay o(false);
  ASSERT_TRUE(o.root);
  QCoreApplication::processEvents();
  EXPECT_TRUE(o.warnings.isEmpty()) << o.warnings.join('\n').toStdString();
}

TEST(StatusOverlay, ShowsACardPerToastAndRemovesItAfterItsHideTransition) {
  Overlay o(true);
  ASSERT_TRUE(o.root);
  o.state.message("Profile updated", std::nullopt, MessageLevel::success);
  o.state.message("Core stopped unexpectedly", MessageActionState{"Restart", nullptr},
                  MessageLevel::error);
  o.state.message("Heads up", std::nullopt, MessageLevel::warning);
  o.state.message("Plain", std::nullopt, MessageLevel::info);
  ASSERT_TRUE(waitFor([&] { return o.toast("m1") && o.toast("m4"); }))
      << o.warnings.join('\n').toStdString();

  // The drop-in has played: full slot heights, the newest at the top, right-aligned.
  ASSERT_TRUE(waitFor([&] { return o.toast("m1")->height() >= 62; }, 15000));
  QQuickItem* newest = o.toast("m4");
  QQuickItem* oldest = o.toast("m1");
  ASSERT_TRUE(waitFor([&] { return newest->y() < oldest->y(); }, 15000));
  EXPECT_LE(newest->mapToScene({0, 0}).y(), 72 + 8 + 1);
  EXPECT_NEAR(oldest->mapToScene({oldest->width(), 0}).x(), 900 - 4, 1);
  EXPECT_LE(oldest->width(), 500 + 16);

  o.state.cancelMessage("m1");
  EXPECT_EQ(o.model.rowCount(), 4) << "the row stays while the toast fades";
  ASSERT_TRUE(waitFor([&] { return o.model.rowCount() == 3; }, 15000))
      << "the hide transition did not remove it";
  EXPECT_EQ(o.toast("m1"), nullptr);
  EXPECT_TRUE(o.warnings.isEmpty()) << o.warnings.join('\n').toStdString();
}

#ifdef TW_HAVE_QTTEST
TEST(StatusOverlay, ASwipeFreezesTheTimersAndDismissesTheToast) {
  Overlay o(true);
  ASSERT_TRUE(o.root);
  o.state.message("Swipe me");
  o.state.message("Still here");
  ASSERT_TRUE(waitFor([&] { return o.toast("m1") && o.toast("m1")->height() >= 62; }));
  QTest::qWait(500);

  QQuickItem* slot = o.toast("m1");
  const QPointF start = slot->mapToScene({slot->width() / 2, slot->height() / 2});
  QTest::mousePress(&o.window, Qt::LeftButton, {}, start.toPoint());
  for (int dx = 10; dx <= 300; dx += 10)
    QTest::mouseMove(&o.window, (start - QPointF(dx, 0)).toPoint(), 5);
  EXPECT_EQ(o.state.draggingId(), std::optional<std::string>("m1"));
  EXPECT_EQ(o.state.timerCount(), 0u);
  QTest::mouseRelease(&o.window, Qt::LeftButton, {}, (start - QPointF(300, 0)).toPoint(), 5);

  ASSERT_TRUE(waitFor([&] { return o.model.rowCount() == 1; }, 15000))
      << "the swiped toast was not removed";
  EXPECT_FALSE(o.state.draggingId().has_value());
  EXPECT_TRUE(o.state.hasTimer("m2")) << "the other toast's timer runs again";
  EXPECT_TRUE(o.warnings.isEmpty()) << o.warnings.join('\n').toStdString();
}
#endif

}  // namespace
}  // namespace tw
