// The connect panel through the view fixture: what each situation shows, the press that starts
// the pre-check and the press that cancels it, the button's look and size, and the screenshots.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include "connect_test_support.h"
#include "l10n/app_localizations.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/setup/profile_lookups.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "views/connect/connect_panel_model.h"

// Statically linked QML plugins have to be imported by name, or the linker may leave them out and
// the QML imports in SetUp would not resolve.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)
#include "views/view_plugins.h"

namespace tw::connect::test {
namespace {

using namespace std::chrono_literals;

// The member order matters. The texts and the held core must exist before the view fixture is
// built, because overrides() reads the core during that step, and the shell root is destroyed
// before the fixture whose engine it was installed in.
struct ConnectPanelView : ::testing::Test {
  // The comma expression makes loading the texts part of member initialization, which puts it
  // ahead of the members below.
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  std::shared_ptr<HeldProxiesCore> core = std::make_shared<HeldProxiesCore>();
  TipDialog dialogs;
  tw::test::ViewFixture f{overrides(), QSize(420, 420)};
  std::unique_ptr<ShellRoot> root;
  QQuickItem* view = nullptr;

  std::vector<state::Override> overrides() {
    std::shared_ptr<ProxiesCore> held = core;
    return {proxiesCoreProvider.overrideWithValue(held),
            currentProfileProvider.overrideWith(
                [](state::Ref& ref) { return ref.watch(testProfileProvider); })};
  }
  // The shell root and the providers are set up before the QML is loaded, so the panel's first
  // bindings already see a profile and groups.
  void SetUp() override {
    root = std::make_unique<ShellRoot>(
        f.container(), ShellRoot::Parts{&dialogs, nullptr, nullptr, nullptr, QUrl()});
    ShellRoot::install(&f.engine(), root.get());
    f.container().notifier(initProvider).setValue(true);
    f.container().notifier(groupsProvider).setValue(gatewayGroups());
    withProfile(true);
    view = f.load(
        "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Connect\n"
        "Rectangle { color: Theme.colors.surface\n"
        "  ConnectPanel { objectName: 'panel'; anchors.centerIn: parent } }\n");
    ASSERT_TRUE(view);
    f.advance(100ms);
  }
  // The view is unloaded while the shell root and the dialogs still exist, since both are
  // destroyed before the fixture that owns the view.
  void TearDown() override { f.unload(); }
  void withProfile(bool present) {
    std::optional<Profile> p;
    if (present) p = Profile{};
    f.container().notifier(testProfileProvider).setValue(p);
  }
  void setRunTime(std::optional<int64_t> ms) {
    f.container().notifier(runTimeProvider).setValue(ms);
  }
  QQuickItem* button() { return f.find("connectButton"); }
  // Finds an item by its exact text. A text whose parent is still fading does not count, so
  // callers advance past the transition first; the matching item must have a parent.
  QQuickItem* textShowing(const QString& text) {
    return f.findWhere([&](QQuickItem* i) {
      return i->property("text").toString() == text && i->isVisible() &&
             i->parentItem()->opacity() > 0.99;
    });
  }
  QObject* model() { return f.find("panel")->property("model").value<QObject*>(); }
};

TEST_F(ConnectPanelView, IdleConnectedAndTheButtonsMeasurements) {
  EXPECT_TRUE(textShowing("Not connected"));
  EXPECT_TRUE(textShowing("Press the button to connect"));
  ASSERT_TRUE(button());
  EXPECT_TRUE(button()->property("handlerEnabled").toBool());
  // 136 inside a ring of stroke 5 and gap 6.
  EXPECT_DOUBLE_EQ(f.find("connectFace")->width(), 136);
  // The face plus gap and stroke on both sides: 136 + 2 × (6 + 5) = 158.
  EXPECT_DOUBLE_EQ(f.find("connectRing")->width(), 158);
  EXPECT_FALSE(f.find("connectRing")->property("lit").toBool());
  f.screenshot("idle");

  // 3723000 ms are 3723 s, which is 3600 + 120 + 3 and therefore shown as 01:02:03.
  setRunTime(3723000);
  // The two amounts differ so that each speed text can be told apart: 2048 / 1024 gives 2 KB/s and
  // 1536 / 1024 gives 1.5 KB/s.
  f.container().notifier(trafficsProvider).addTraffic(Traffic{2048, 1536});
  f.advance(500ms);
  EXPECT_TRUE(textShowing("Connected"));
  EXPECT_TRUE(textShowing("01:02:03"));
  EXPECT_TRUE(textShowing("1.5 KB/s"));
  EXPECT_TRUE(textShowing("2 KB/s"));
  EXPECT_TRUE(f.find("connectRing")->property("lit").toBool());
  EXPECT_DOUBLE_EQ(f.find("connectFill")->opacity(), 1.0);
  f.screenshot("connected");
}

TEST_F(ConnectPanelView, WithoutAProfileTheButtonIsDisabledAndMuted) {
  withProfile(false);
  f.advance(500ms);
  EXPECT_FALSE(button()->property("handlerEnabled").toBool());
  f.click(button());
  f.advance(500ms);
  // The pre-check would show up as delay tests in the core, so an empty list proves that the click
  // never reached the flow.
  EXPECT_TRUE(core->calls.empty());
  EXPECT_TRUE(textShowing("Not connected"));
}

TEST_F(ConnectPanelView, APressStartsThePreCheckAndASecondPressCancelsIt) {
  f.click(button());
  f.advance(400ms);
  // HK and JP are each tested once. The answers are held, which keeps the panel in the finding
  // step for the checks below.
  EXPECT_EQ(core->calls.size(), 2u);  // both lines raced
  EXPECT_TRUE(textShowing("Connecting…"));
  EXPECT_TRUE(textShowing("Finding the fastest line…"));
  EXPECT_EQ(model()->property("state").value<ConnectPanelModel::State>(),
            ConnectPanelModel::State::Connecting);
  EXPECT_EQ(model()->property("step").value<ConnectPanelModel::Step>(),
            ConnectPanelModel::Step::Finding);
  EXPECT_TRUE(f.find("connectRing")->property("busy").toBool());
  EXPECT_TRUE(button()->property("handlerEnabled").toBool());
  f.screenshot("finding");

  f.click(button());
  f.advance(400ms);
  EXPECT_TRUE(textShowing("Not connected"));
  EXPECT_EQ(model()->property("step").value<ConnectPanelModel::Step>(),
            ConnectPanelModel::Step::None);
  // Both answers arrive after the cancel. They must neither start the proxy nor open a prompt, so
  // the panel text and the dialog count are checked after a further second.
  core->answer("HK", 90);
  core->answer("JP", 120);
  f.advance(1s);
  EXPECT_TRUE(textShowing("Not connected"));
  EXPECT_EQ(dialogs.openCount(), 0);
}

TEST_F(ConnectPanelView, ScreenshotsInDarkCompactAndRightToLeft) {
  f.setDark(true);
  f.advance(500ms);
  f.screenshot("idle");
  // 61 seconds, enough to fill both the minutes and the seconds of the timer.
  setRunTime(61000);
  f.advance(500ms);
  f.screenshot("connected");
  f.setDark(false);
  f.setRightToLeft(true);
  // The smaller size is combined with the mirrored layout, so one picture covers both.
  f.resize(QSize(320, 360));
  f.advance(500ms);
  f.screenshot("compact-connected");
  EXPECT_TRUE(textShowing("Connected"));
}

}  // namespace
}  // namespace tw::connect::test
