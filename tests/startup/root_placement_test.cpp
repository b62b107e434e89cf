// The root is built in its window: every binding of it, from the first, reads the scopes the run
// set on the window's own item (the theme, the container) instead of the defaults of an item
// outside any window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <fstream>

#include "platform/async/virtual_scheduler.h"
#include "providers/global_state.h"
#include "providers/state/theme/theme_providers.h"
#include "shell/root_view.h"
#include "viewkit/container_scope.h"
#include "viewkit/seeded_scheme_generator.h"
#include "ui/layout/scope_node.h"
#include "ui/theme/app_theme_object.h"
#include "ui/theme/color/seeded_scheme.h"
#include "ui/text/font_fallback.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

void startGuiForPlacement() {
  static int argc = 1;
  static char name[] = "test_startup_placement";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

// What the root and a child saw at their first reads, before anything could re-read.
constexpr char kRoot[] = R"(import QtQuick
import Tarnwick.Ui
Item {
    property QtObject firstTheme: null
    property bool placedWhenComplete: false
    readonly property bool childFirstDark: child.firstDark
    Item {
        id: child
        property bool firstDark: false
        Component.onCompleted: firstDark = Theme.dark
    }
    Component.onCompleted: {
        firstTheme = Theme.theme
        placedWhenComplete = parent !== null
    }
}
)";

TEST(RootPlacement, TheRootsFirstReadsSeeTheWindowsTheme) {
  startGuiForPlacement();
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("Root.qml")).toStdString();
  std::ofstream(path) << kRoot;
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  ui::AppThemeObject dark(std::make_shared<const ui::AppTheme>(
      ui::buildAppTheme(ui::color::seededColorScheme(true, 0xFF6750A4u), std::nullopt,
                        ui::appFontFamilyFallback(std::nullopt, QStringList()))));
  ui::ScopeNode::of(view.contentItem())
      ->set(ui::ScopeKey::theme, QVariant::fromValue(static_cast<QObject*>(&dark)));

  loadPlacedInWindow(view, QUrl::fromLocalFile(QString::fromStdString(path)));

  QQuickItem* root = view.rootObject();
  ASSERT_NE(root, nullptr) << view.errors().value(0).toString().toStdString();
  EXPECT_EQ(root->parentItem(), view.contentItem());
  EXPECT_TRUE(root->property("placedWhenComplete").toBool());
  EXPECT_EQ(root->property("firstTheme").value<QObject*>(), &dark);
  EXPECT_TRUE(root->property("childFirstDark").toBool());
}

// The root view installs its messenger and the window's container scope while it lives and takes
// them back when it ends, before its parts go: a notice sent from the run's later teardown, or a
// view model still asking the window for its container, finds nothing instead of a freed part.
TEST(RootPlacement, TheRootViewTakesBackWhatItInstalledWhenItEnds) {
  startGuiForPlacement();
  async::VirtualScheduler scheduler;
  state::Container container(
      {colorSchemeGeneratorProvider.overrideWithValue(std::shared_ptr<ColorSchemeGenerator>(
          std::make_shared<ui::SeededColorSchemeGenerator>()))},
      scheduler);
  QQuickView view;
  UserMessenger* before = globalState().messenger;
  auto root = std::make_unique<RootView>(container, view, QUrl());
  EXPECT_NE(globalState().messenger, nullptr);
  EXPECT_NE(globalState().messenger, before);
  ASSERT_NE(ui::ContainerScope::at(view.contentItem()), nullptr);
  EXPECT_EQ(&ui::ContainerScope::at(view.contentItem())->container(), &container);
  root.reset();
  EXPECT_EQ(globalState().messenger, nullptr);
  EXPECT_EQ(ui::ContainerScope::at(view.contentItem()), nullptr);
}

}  // namespace
}  // namespace tw
