// The root view's message dialogs: each question is a floating dialog over the page, a second one
// stands above the first, and each answers its own future.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "shell/root_shortcuts.h"
#include "shell/root_theme.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "ui/popup/popup_layer.h"
#include "ui/theme/seeded_scheme_generator.h"
#include "providers/state/theme/theme_providers.h"

Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)

namespace tw {
namespace {

using namespace std::chrono_literals;

struct RootDialogs : ::testing::Test {
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  test::ViewFixture f{
      {colorSchemeGeneratorProvider.overrideWithValue(std::shared_ptr<ColorSchemeGenerator>(
          std::make_shared<ui::SeededColorSchemeGenerator>()))},
      QSize(900, 640)};
  TipDialog tips;
  RootTheme theme{f.container()};
  RootShortcuts shortcuts{f.container()};
  ShellRoot root{f.container(), ShellRoot::Parts{&tips, &theme, &shortcuts, nullptr, {}}};
  QQuickItem* view = nullptr;

  void SetUp() override {
    ShellRoot::install(&f.engine(), &root);
    view = f.load("import QtQuick\nimport Tarnwick.Shell\nMain {}\n");
    ASSERT_TRUE(view);
  }
  void TearDown() override { f.unload(); }
  ui::PopupLayer* layer() {
    return qobject_cast<ui::PopupLayer*>(f.findWhere(
        [](QQuickItem* item) { return qobject_cast<ui::PopupLayer*>(item) != nullptr; }));
  }
};

TEST_F(RootDialogs, QuestionsStackAndEachKeepsItsAnswer) {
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

}  // namespace
}  // namespace tw
