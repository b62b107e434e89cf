#include "support/view_fixture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QTest>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include "models/app/app_state.h"
#include "providers/app/runtime_providers.h"
#include "providers/global_state.h"
#include "ui/layout/scope_node.h"
#include "ui/layout/theme_scope.h"
#include "ui/text/font_fallback.h"
#include "ui/theme/color/seeded_scheme.h"
#include "viewkit/texts_locale_feed.h"

// The app-side toolkit's module: the shell's root and the pages' fixtures use its types.
Q_IMPORT_QML_PLUGIN(TarnwickViewKitPlugin)

namespace tw::test {

namespace {

void setDefault(const char* name, const char* value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

QPalette darkPalette() {
  QPalette p;
  const QColor window(0x1C, 0x1F, 0x26), text(0xE6, 0xE8, 0xEC), base(0x12, 0x14, 0x18);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(0x2A, 0x2E, 0x37));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::ToolTipBase, QColor(0x2A, 0x2E, 0x37));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Highlight, QColor(0x4C, 0x8D, 0xF6));
  p.setColor(QPalette::HighlightedText, Qt::white);
  return p;
}

const char* kHost =
    "import QtQuick\n"
    "Item {\n"
    "  property bool rtl: false\n"
    "  property bool dark: false\n"
    "  LayoutMirroring.enabled: rtl\n"
    "  LayoutMirroring.childrenInherit: true\n"
    "}\n";

// The default seed's themes, one of each brightness for the whole program.
ui::AppThemeObject* seededTheme(bool dark) {
  auto make = [](bool isDark) {
    const auto scheme = ui::color::seededColorScheme(isDark, 0xFF0F6B57u);
    return new ui::AppThemeObject(std::make_shared<const ui::AppTheme>(ui::buildAppTheme(
        scheme, std::nullopt, ui::appFontFamilyFallback(std::nullopt, QStringList()))));
  };
  static ui::AppThemeObject* light = make(false);
  static ui::AppThemeObject* darkOne = make(true);
  return dark ? darkOne : light;
}

QQuickItem* findIn(QQuickItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findIn(child, name)) return found;
  return nullptr;
}

}  // namespace

QGuiApplication& viewTestApp() {
  static int argc = 1;
  static char arg0[] = "tw_view_test";
  static char* argv[] = {arg0, nullptr};
  setDefault("QT_QPA_PLATFORM", "offscreen");
  setDefault("QT_QUICK_BACKEND", "software");
  setDefault("QSG_RENDER_LOOP", "basic");
  static QGuiApplication* app = [] {
    if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      return existing;
    return new QGuiApplication(argc, argv);
  }();
  return *app;
}

ViewFixture::ViewFixture(std::vector<state::Override> overrides, QSize size)
    : appReady_((viewTestApp(), true)) {
  init(std::move(overrides), size);
}

ViewFixture::ViewFixture(QSize size, const OverrideMaker& makeOverrides)
    : appReady_((viewTestApp(), true)) {
  init(makeOverrides(), size);
}

void ViewFixture::init(std::vector<state::Override> overrides, QSize size) {
  container_ = std::make_unique<state::Container>(std::move(overrides), scheduler_);
  previousContainer_ = globalState().container;
  globalState().container = container_.get();
  ui::feedTextsFromGlobalState();
  engine_ = std::make_unique<QQmlEngine>();
  // Where the modules' static plugins put their qmldir and QML files.
  engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
  window_ = std::make_unique<QQuickWindow>();
  // Every view model below the window runs on the fixture's container, as under the shell.
  scope_ = std::make_unique<ui::ScopedContainer>(*container_);
  ui::ContainerScope::install(window_->contentItem(), scope_.get());
  window_->setColor(Qt::white);

  QQmlComponent host(engine_.get());
  host.setData(kHost, QUrl(QStringLiteral("qrc:/tw_view_test/Host.qml")));
  host_.reset(qobject_cast<QQuickItem*>(host.create()));
  if (!host_) {
    ADD_FAILURE() << "the fixture's host did not load: " << host.errorString().toStdString();
    return;
  }
  host_->setParentItem(window_->contentItem());
  applyTheme();
  resize(size);
  window_->show();
  settle();
}

ViewFixture::~ViewFixture() {
  view_.reset();
  host_.reset();
  scope_.reset();
  window_.reset();
  engine_.reset();
  if (dark_) QGuiApplication::setPalette(QPalette());
  globalState().container = previousContainer_;
  container_.reset();
}

QQuickItem* ViewFixture::load(const QByteArray& qml, const QVariantMap& initialProperties) {
  view_.reset();
  QQmlComponent component(engine_.get());
  component.setData(qml, QUrl(QStringLiteral("qrc:/tw_view_test/View.qml")));
  if (!component.isReady()) {
    // createWithInitialProperties crashes on a component in error.
    ADD_FAILURE() << "the view did not compile: " << component.errorString().toStdString();
    return nullptr;
  }
  // Placed before it completes, as a Loader or the navigator places a page: its view models find
  // their scope from their first read.
  view_.reset(component.beginCreate(engine_->rootContext()));
  auto* item = qobject_cast<QQuickItem*>(view_.get());
  if (!item) {
    ADD_FAILURE() << "the view did not load: " << component.errorString().toStdString();
    if (view_) component.completeCreate();
    view_.reset();
    return nullptr;
  }
  component.setInitialProperties(item, initialProperties);
  item->setParentItem(host_.get());
  component.completeCreate();
  item->setSize(host_->size());
  settle();
  return item;
}

void ViewFixture::unload() {
  view_.reset();
  settle();
}

QQuickItem* ViewFixture::view() const { return qobject_cast<QQuickItem*>(view_.get()); }

QQuickItem* ViewFixture::find(const QString& objectName) const {
  return findIn(view(), objectName);
}

QQuickItem* ViewFixture::menuRow(const QString& label) const {
  // A menu's rows carry their item; the list's spare delegates have no index.
  return findWhere([&label](QQuickItem* item) {
    QObject* menuItem = item->property("item").value<QObject*>();
    return menuItem && menuItem->property("label").toString() == label && item->isVisible() &&
           item->property("index").toInt() >= 0;
  });
}

QQuickItem* ViewFixture::findWhere(const std::function<bool(QQuickItem*)>& match) const {
  std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
    if (!item) return nullptr;
    if (match(item)) return item;
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = walk(child)) return found;
    return nullptr;
  };
  // Popups (dialogs, tool tips) live under the window's overlay, outside the view.
  if (QQuickItem* found = walk(view())) return found;
  return walk(window_->contentItem());
}

QQuickItem* ViewFixture::button(const QString& text) const {
  return findWhere([&](QQuickItem* item) {
    return item->isVisible() && item->metaObject()->indexOfSignal("clicked()") >= 0 &&
           item->property("text").toString() == text;
  });
}

void ViewFixture::click(QQuickItem* item) {
  if (!item) {
    ADD_FAILURE() << "click on a missing item";
    return;
  }
  const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  press(at);
  release(at);
}

void ViewFixture::press(QPointF scene) {
  QTest::mousePress(window_.get(), Qt::LeftButton, {}, scene.toPoint());
  settle();
}

void ViewFixture::move(QPointF scene) {
  QTest::mouseMove(window_.get(), scene.toPoint());
  settle();
}

void ViewFixture::release(QPointF scene) {
  QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, scene.toPoint());
  settle();
}

void ViewFixture::settle() {
  for (int pass = 0; pass < 3; ++pass) {
    scheduler_.runUntilIdle();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A frame: polish (layouts, positioners, text), sync and draw.
  QEvent frame(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(window_.get(), &frame);
  scheduler_.runUntilIdle();
}

void ViewFixture::advance(std::chrono::milliseconds duration) {
  while (duration.count() > 0) {
    const auto step = std::min(duration, std::chrono::milliseconds(kFrame));
    scheduler_.advance(step);
    driver_.step(step);
    settle();
    duration -= step;
  }
}

bool ViewFixture::runAtWallPace(const std::function<bool()>& done, std::chrono::milliseconds cap) {
  const auto start = std::chrono::steady_clock::now();
  std::chrono::milliseconds moved{0};
  while (!done()) {
    const auto wall = std::chrono::steady_clock::now() - start;
    if (wall > cap) return false;
    if (moved > wall) {
      QThread::msleep(2);
      settle();
      continue;
    }
    advance(kFrame);
    moved += kFrame;
  }
  return true;
}

bool ViewFixture::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                            std::chrono::milliseconds step, std::chrono::milliseconds pause) {
  QDeadlineTimer deadline(limit);
  while (!done() && !deadline.hasExpired()) {
    advance(step);
    QThread::msleep(static_cast<unsigned long>(pause.count()));
  }
  return done();
}

void ViewFixture::resize(QSize size) {
  window_->resize(size);
  if (host_) host_->setSize(size);
  if (auto* item = view()) item->setSize(size);
  settle();
}

void ViewFixture::setRightToLeft(bool rtl) {
  rtl_ = rtl;
  if (host_) host_->setProperty("rtl", rtl);
  settle();
}

// The view's theme comes from the scope above it, as the theme manager sets it in the app: a dark
// or a light theme of the default seed, set before the view is built. It is written
// on the scope node itself: Qt caches the attached-type lookup at its first call, and a
// switch before the first view would find the module's types not yet registered.
void ViewFixture::applyTheme() {
  if (!host_) return;
  // On the window's own item, as the run's theme manager sets it: popups and dialogs in the
  // window's overlay read it too.
  ui::ScopeNode::of(window_->contentItem())
      ->set(ui::ScopeKey::theme, QVariant::fromValue(static_cast<QObject*>(seededTheme(dark_))));
}

void ViewFixture::setDark(bool dark) {
  dark_ = dark;
  if (host_) host_->setProperty("dark", dark);
  applyTheme();
  QGuiApplication::setPalette(dark ? darkPalette() : QPalette());
  window_->setColor(dark ? darkPalette().color(QPalette::Window) : QColor(Qt::white));
  container_->notifier(systemBrightnessProvider)
      .setValue(dark ? Brightness::dark : Brightness::light);
  settle();
}

QString ViewFixture::screenshot(const QString& name) {
  settle();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString suite = info ? QString::fromUtf8(info->test_suite_name()) : QStringLiteral("view");
  const QString dir = QStringLiteral(TW_SCREENSHOT_DIR "/") + suite;
  const QString path =
      dir + "/" + name + (rtl_ ? "-rtl" : "-ltr") + (dark_ ? "-dark" : "-light") + ".png";
  QDir().mkpath(dir);
  const QImage image = window_->grabWindow();
  if (image.isNull() || !image.save(path)) {
    ADD_FAILURE() << "could not save the screenshot " << path.toStdString();
    return {};
  }
  return path;
}

}  // namespace tw::test
