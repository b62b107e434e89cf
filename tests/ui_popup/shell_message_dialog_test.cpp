// The root view's message dialogs: each question is a floating dialog over the page, a second one
// stands above the first, and each answers its own future.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "manager/status_manager.h"
#include "manager/status_toast_model.h"
#include "shell/root_shortcuts.h"
#include "shell/root_theme.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "providers/config/settings_providers.h"
#include "ui/brand/theme_cross_fade.h"
#include "ui/glass/liquid_glass_host.h"
#include "ui/glass/liquid_glass_pane.h"
#include "ui/glass/liquid_glass_scope.h"
#include "ui/list/focus_moved_by_key.h"
#include "ui/popup/popup_layer.h"
#include "viewkit/seeded_scheme_generator.h"
#include "providers/state/theme/theme_providers.h"

// A statically linked QML plugin is dropped unless something refers to it; this import makes that
// reference, so that "import Tarnwick.Shell" resolves in the views loaded below.
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)

namespace tw {
namespace {

using namespace std::chrono_literals;

// Mounts the whole root view in a 900x640 window, with tips as the handle through which a test
// opens dialogs. Member order matters: root is given the container and pointers to tips, theme and
// shortcuts, so all of them are declared before it and destroyed after it.
struct RootDialogs : ::testing::Test {
  // The comma expression runs the load while the members are being initialised, ahead of the view
  // and the root, and its result is always true. The tests find buttons by their English labels,
  // "Confirm" and "Cancel".
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  test::ViewFixture f{
      {colorSchemeGeneratorProvider.overrideWithValue(std::shared_ptr<ColorSchemeGenerator>(
          std::make_shared<ui::SeededColorSchemeGenerator>()))},
      QSize(900, 640)};
  TipDialog tips;
  RootTheme theme{f.container()};
  RootShortcuts shortcuts{f.container()};
  // The null part is the toast model; these tests run the root without one, and RootToasts passes
  // a real one.
  ShellRoot root{f.container(), ShellRoot::Parts{&tips, &theme, &shortcuts, nullptr, {}}};
  QQuickItem* view = nullptr;

  void SetUp() override {
    // The root is installed on the engine before Main is loaded, so it is already there while the
    // QML is being created.
    ShellRoot::install(&f.engine(), &root);
    view = f.load("import QtQuick\nimport Tarnwick.Shell\nMain {}\n");
    ASSERT_TRUE(view);
  }
  // Takes the view down while the root and its parts still exist, since the fixture's members are
  // destroyed only after TearDown.
  void TearDown() override { f.unload(); }
  // Finds the layer by its type rather than by an object name, and gives null when no item
  // matches.
  ui::PopupLayer* layer() {
    return qobject_cast<ui::PopupLayer*>(f.findWhere(
        [](QQuickItem* item) { return qobject_cast<ui::PopupLayer*>(item) != nullptr; }));
  }
};

// The toast overlay loads with the first toast, and at once for toasts sent before the root.
TEST(RootToasts, ToastsSentBeforeAndAfterTheRootLoadsAreShown) {
  // Each pass builds its own fixture, state and root, so nothing shown in the first can satisfy
  // the second.
  for (const bool early : {true, false}) {
    SCOPED_TRACE(early ? "toast before the root" : "toast after the root");
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    test::ViewFixture f{
        {colorSchemeGeneratorProvider.overrideWithValue(std::shared_ptr<ColorSchemeGenerator>(
            std::make_shared<ui::SeededColorSchemeGenerator>()))},
        QSize(900, 640)};
    StatusManagerState state{{}, f.scheduler()};
    // The counter lives in the lambda and starts again with each pass, so the first message is
    // "m1" both times and its card can be looked up as "toast:m1".
    state.setIdSource([n = 0]() mutable { return "m" + std::to_string(++n); });
    StatusToastModel toasts{state};
    TipDialog tips;
    RootTheme theme{f.container()};
    RootShortcuts shortcuts{f.container()};
    ShellRoot root{f.container(), ShellRoot::Parts{&tips, &theme, &shortcuts, &toasts, {}}};
    ShellRoot::install(&f.engine(), &root);
    if (early) state.message("Profile updated", std::nullopt, MessageLevel::success);
    ASSERT_TRUE(f.load("import QtQuick\nimport Tarnwick.Shell\nMain {}\n"));
    f.advance(100ms);
    if (!early) {
      EXPECT_FALSE(f.find("toast:m1")) << "no toast yet";
      state.message("Profile updated", std::nullopt, MessageLevel::success);
    }
    f.advance(500ms);
    QQuickItem* card = f.find("toast:m1");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isVisible());
    f.unload();
  }
}

TEST_F(RootDialogs, QuestionsStackAndEachKeepsItsAnswer) {
  // Both questions are asked before any time passes, so the two dialogs open together and the
  // later one has to end up on top.
  auto first = tips.ask("Tip", "The cache is corrupted. Clear it?");
  auto second = tips.ask("Tip", "Again?");
  f.advance(500ms);
  ASSERT_EQ(layer()->count(), 2);
  EXPECT_FALSE(first.isReady());

  // The top dialog's buttons answer the second question.
  QQuickItem* confirm = f.button("Confirm");
  ASSERT_TRUE(confirm);
  f.click(confirm);
  f.advance(500ms);
  ASSERT_TRUE(second.isReady());
  EXPECT_TRUE(second.value());
  EXPECT_FALSE(first.isReady());
  EXPECT_EQ(layer()->count(), 1);

  // Only the first dialog is left, so this Cancel is its own. Cancelling completes the future with
  // false; it does not leave it pending.
  f.click(f.button("Cancel"));
  f.advance(500ms);
  ASSERT_TRUE(first.isReady());
  EXPECT_FALSE(first.value());
  EXPECT_EQ(layer()->count(), 0);
  EXPECT_EQ(tips.openCount(), 0);
}

TEST_F(RootDialogs, AnAlertThatCannotBeDismissedClosesOnlyThroughItsButton) {
  auto alert = tips.alert("Tip", "Lines come with the account.", false);
  f.advance(500ms);
  // The point lies in the window's corner, outside the centred dialog, so this is the press that
  // would dismiss an alert allowed to close that way.
  f.press(QPointF(20, 20));
  f.release(QPointF(20, 20));
  f.advance(500ms);
  EXPECT_FALSE(alert.isReady());
  EXPECT_EQ(f.button("Cancel"), nullptr) << "an alert has the confirm button only";
  f.click(f.button("Confirm"));
  f.advance(500ms);
  EXPECT_TRUE(alert.isReady());
  f.screenshot("alert");
}

// Starts from a default ThemeProps, so a test changes just the mode and the glass; setValue then
// replaces the whole setting.
ThemeProps themeWith(ThemeMode mode, LiquidGlassMode glass) {
  ThemeProps props;
  props.themeMode = mode;
  props.liquidGlass = glass;
  return props;
}

// Focus rings show only after focus moved by key; the root is what watches the keys.
TEST_F(RootDialogs, TheRootTellsFocusRingsWhetherAKeyOrAClickMovedFocus) {
  QQuickWindow* window = view->window();
  ASSERT_TRUE(window);
  auto& flag = *ui::FocusMovedByKey::of(&f.engine());
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  // The key goes to the window, not to an item, because the watching is done for the window as a
  // whole. sendEvent delivers before it returns, so the flag can be read at once.
  QCoreApplication::sendEvent(window, &tab);
  EXPECT_TRUE(flag.moved()) << "a Tab in the window counts as focus moved by key";
  f.press(QPointF(20, 20));
  f.release(QPointF(20, 20));
  EXPECT_FALSE(flag.moved()) << "a click takes the rings away again";
}

TEST_F(RootDialogs, TheGlassSettingDrivesTheRootsOneScopeAndHost) {
  auto* host = qobject_cast<ui::LiquidGlassHost*>(f.find("rootGlassHost"));
  ASSERT_TRUE(host);
  EXPECT_FALSE(host->glassEnabled()) << "glass is off by default";
  // The scope is asked from the popup layer, which shows that the setting reaches the place where
  // dialogs are built and not just the host.
  EXPECT_FALSE(ui::LiquidGlassScope::of(layer()));

  f.container()
      .notifier(themeSettingProvider)
      .setValue(themeWith(ThemeMode::light, LiquidGlassMode::standard));
  f.advance(32ms);
  EXPECT_TRUE(host->glassEnabled());
  EXPECT_TRUE(ui::LiquidGlassScope::of(layer()));
  EXPECT_EQ(ui::LiquidGlassScope::qualityOf(layer()), ui::LiquidGlassQualityValue::standard);
  EXPECT_TRUE(host->isAncestorOf(layer())) << "popups and dialogs lie under the host";

  // A dialog then stands on the alert glass (frosted on the software renderer).
  auto answer = tips.ask("Tip", "Glass?");
  f.advance(500ms);
  auto* glass = qobject_cast<ui::LiquidGlassPane*>(f.find("dialogGlass"));
  ASSERT_TRUE(glass);
  EXPECT_TRUE(glass->isVisible());
  EXPECT_EQ(glass->mode(), ui::LiquidGlassPane::Frost);
  f.screenshot("dialog-on-glass");
  f.click(f.button("Confirm"));
  f.advance(500ms);

  f.container()
      .notifier(themeSettingProvider)
      .setValue(themeWith(ThemeMode::light, LiquidGlassMode::ultra));
  f.advance(32ms);
  EXPECT_EQ(ui::LiquidGlassScope::qualityOf(layer()), ui::LiquidGlassQualityValue::ultra);
}

TEST_F(RootDialogs, ANewBrightnessDissolvesFromTheOldFrame) {
  auto* fade = qobject_cast<ui::ThemeCrossFade*>(
      f.findWhere([](QQuickItem* i) { return qobject_cast<ui::ThemeCrossFade*>(i) != nullptr; }));
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->duration(), 200);
  // The new mode is the opposite of whatever the root started with, so the brightness really
  // changes under either default.
  const bool wasDark = theme.dark();
  f.container()
      .notifier(themeSettingProvider)
      .setValue(themeWith(wasDark ? ThemeMode::light : ThemeMode::dark, LiquidGlassMode::none));
  f.advance(48ms);
  EXPECT_NE(theme.dark(), wasDark) << "committed once the old frame was taken";
  EXPECT_TRUE(fade->fading());
  EXPECT_EQ(fade->snapshots(), 1);
  // The fade lasts 200 ms and was still running at 48 ms; 298 ms after the change it must be over,
  // even if it began a few frames late.
  f.advance(250ms);
  EXPECT_FALSE(fade->fading());
}

}  // namespace
}  // namespace tw
