// The custom proxy editor in QML: a user adds an ss proxy field by field (a secret typed masked
// and shown on request), saves it past the core's check, with review shots (light, dark, compact,
// Arabic).
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <deque>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/group_editor_view_model.h"

// The program's other views test imports the QML plugins, once for the program.

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// An empty proxyId opens the editor on a new proxy. PopupLayer comes after Navigator because later
// siblings are drawn on top in QML.
constexpr char kEditorHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Navigator {\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { EditCustomProxyView { proxyId: '' } }\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The ids are passed as strings and must match the group 1 and profile 7 that the test stores
// before it loads this host.
constexpr char kGroupEditorHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Navigator {\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { EditProxyGroupView { groupId: '1'; profileId: '7' } }\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// Drives the QML views over the bench's container with keys, clicks and virtual time. A test calls
// start(), then loads a host, then stop(). Dialogs are recorded rather than shown, so a test
// answers them through `dialogs`, and the validator replies at once with a single empty string, so
// a well-formed proxy gets past the core's check.
struct ProxyEditorViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  // Keeps configProvider listened to for as long as the fixture runs; stop() lets go of it before
  // the container goes away.
  state::Subscription keep;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::vector<Json> asked;

  // The tests compare English texts such as "Add proxy", so English is loaded before any view is
  // built; ReviewShots loads another language for each look.
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  // Also cleans up when a failed assertion leaves a test early. After an explicit stop() the
  // fixture pointer is null and this does nothing.
  void TearDown() override { stop(); }
  void start(QSize size = {900, 640}) {
    f = std::make_unique<ViewFixture>(
        bench.overrides(
            {RecordingDialogs::in(dialogs),
             proxyValidatorProvider.overrideWithValue([this](std::vector<Json> definitions) {
               asked.push_back(definitions.front());
               return async::makeReadyFuture(std::vector<std::string>{""});
             })}),
        size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
  }
  // The order matters: the QML goes first while its models still exist, queued work then runs
  // while the container is alive, the subscription is dropped, and the fixture is destroyed last.
  void stop() {
    if (!f) return;
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
  QQuickItem* load() {
    QQuickItem* view = f->load(kEditorHost);
    // Gives the page's opening time to settle, so that items can be found and clicked at their
    // final places.
    f->advance(600ms);
    return view;
  }
  // Clicks the field for focus and sends the text one key at a time, so input filters see it as
  // they would from a user. The text must be Latin-1: toLatin1() turns other characters into 0.
  // The last step lets about one frame pass.
  void typeInto(const QString& objectName, const QString& text) {
    QQuickItem* field = f->find(objectName);
    ASSERT_TRUE(field) << objectName.toStdString();
    f->click(field);
    for (const QChar ch : text) QTest::keyClick(&f->window(), ch.toLatin1());
    f->advance(16ms);
  }
  // The editor's view model, or null while the view is not loaded.
  QObject* model() {
    QQuickItem* view = f->find("editCustomProxyView");
    return view ? view->property("model").value<QObject*>() : nullptr;
  }
  std::vector<CustomProxy> pool() {
    auto v = f->container().read(customProxiesProvider);
    return v.valueOrNull() ? *v.valueOrNull() : std::vector<CustomProxy>{};
  }
};

TEST_F(ProxyEditorViews, AUserAddsAnSsProxyFieldByField) {
  // Tall enough that every row of a new ss proxy is in sight.
  start({900, 1000});
  ASSERT_TRUE(load());
  QQuickItem* view = f->find("editCustomProxyView");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->property("title").toString(), "Add proxy");
  typeInto("proxyField_name", "HK,1");
  typeInto("proxyField_server", "hk.example.com");
  typeInto("proxyField_port", "83a88");
  QQuickItem* cipher = f->find("proxyRow_cipher");
  ASSERT_TRUE(cipher);
  // Clicking the row asks the dialog port for a choice. The recorder takes the request, so there
  // is no popup to click and the choice is made by index.
  f->click(cipher);
  f->advance(100ms);
  ASSERT_EQ(dialogs->openCount(), 1) << "the cipher is chosen, not typed";
  const QStringList ciphers = dialogs->shown.back().options;
  ASSERT_TRUE(ciphers.contains("aes-128-gcm"));
  dialogs->answer(int(ciphers.indexOf("aes-128-gcm")));
  f->advance(100ms);

  QQuickItem* secret = f->find("proxySecret_password");
  ASSERT_TRUE(secret);
  EXPECT_TRUE(secret->property("obscured").toBool()) << "a secret starts masked";
  // Typed while the field is still masked; the toggle afterwards must change how the text is shown
  // and not the text, which the stored password confirms.
  typeInto("proxySecret_password", "hunter2");
  QQuickItem* toggle = f->find("secretToggle");
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->property("tooltip").toString(), "Show password");
  f->click(toggle);
  f->advance(100ms);
  EXPECT_FALSE(secret->property("obscured").toBool());
  EXPECT_EQ(toggle->property("tooltip").toString(), "Hide password");
  f->screenshot("proxy-editor-typed");

  // The page exposes its save as an action object, which is triggered directly instead of through
  // a button. The time that follows covers the core's check and the write.
  QObject* saveData = view->property("confirmAction").value<QObject*>();
  ASSERT_TRUE(saveData);
  QMetaObject::invokeMethod(saveData, "trigger");
  f->advance(600ms);
  ASSERT_EQ(pool().size(), 1u);
  // "83a88" loses its letter and is stored as the number 8388, and "HK,1" becomes "HK1".
  EXPECT_EQ(pool().front().definition, (Json{{"name", "HK1"},
                                             {"type", "ss"},
                                             {"server", "hk.example.com"},
                                             {"port", 8388},
                                             {"cipher", "aes-128-gcm"},
                                             {"password", "hunter2"}}))
      << "the comma and the letter in the port cannot be typed";
  EXPECT_FALSE(asked.empty()) << "the core checked it";
}

TEST_F(ProxyEditorViews, ReviewShots) {
  struct Look {
    const char* name;
    QSize size;
    bool dark;
    bool rtl;
    const char* language;
  };
  const std::vector<Look> looks{{"wide-light-en", {900, 640}, false, false, "en"},
                                {"wide-dark-en", {900, 640}, true, false, "en"},
                                {"compact-light-en", {420, 760}, false, false, "en"},
                                {"wide-light-ar", {900, 640}, false, true, "ar"}};
  // A look gets a fixture of its own and stops it at the end, so theme, direction and editor state
  // do not carry over to the next one.
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    // Loaded before the view exists, so its texts are built in the look's language. The direction
    // does not follow from the language here and is set separately through rtl.
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    start(look.size);
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    ASSERT_TRUE(load());
    QObject* vm = model();
    ASSERT_TRUE(vm);
    // A refused save: the banner shows the blank name from then on.
    QMetaObject::invokeMethod(vm, "save");
    f->advance(600ms);
    // Checks just that a picture was produced; the pictures are for people to look at and are not
    // compared.
    EXPECT_FALSE(f->screenshot(QString("proxy-editor-%1").arg(look.name)).isEmpty());
    stop();
  }
}

// The group editor's options below its members: added through the port at their defaults, a
// number typed with its unit beside it, a switch, each with its remove button.
TEST_F(ProxyEditorViews, AGroupsOptionsAreAddedBelowItsMembers) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    start({900, 900});
    f->setDark(dark);
    Profile p;
    p.id = 7;
    p.type = ProfileType::custom;
    p.label = "Built";
    p.autoUpdate = false;
    // The profile is stored before the group that names it, and both have settled before the view
    // loads and looks them up by id.
    bench.putProfile(f->container(), p);
    f->scheduler().runUntilIdle();
    ProxyGroup g;
    g.profileId = 7;
    g.id = 1;
    g.name = "Auto";
    g.type = GroupType::URLTest;
    g.proxies = std::vector<std::string>{"DIRECT"};
    f->container().notifier(proxyGroupsProvider(7)).put(g);
    f->scheduler().runUntilIdle();
    ASSERT_TRUE(f->load(kGroupEditorHost));
    f->advance(600ms);
    // The add button is looked up again on each pass, as the rows added above it change the form.
    // An open count of 1 also shows that the previous dialog was closed.
    for (const char* label : {"Timeout", "Test when used", "Tolerance"}) {
      QQuickItem* add = f->find("groupOption_add");
      ASSERT_TRUE(add) << label;
      f->click(add);
      f->advance(100ms);
      ASSERT_EQ(dialogs->openCount(), 1) << label;
      const QStringList offered = dialogs->shown.back().options;
      dialogs->answer(int(offered.indexOf(label)));
      f->advance(300ms);
    }
    QObject* vm = f->find("editProxyGroupView")->property("model").value<QObject*>();
    ASSERT_TRUE(vm);
    // The cast gives null for a model of another type, and copy() must hold a group before its
    // fields are read below.
    auto* editor = qobject_cast<views::GroupEditorViewModel*>(vm);
    ASSERT_TRUE(editor && editor->copy());
    // Nothing was typed, so these are the values that adding an option fills in: 5000 for
    // "Timeout", true for "Test when used" (held as lazy) and 0 for "Tolerance".
    EXPECT_EQ(editor->copy()->timeout, 5000);
    EXPECT_EQ(editor->copy()->lazy, true);
    EXPECT_EQ(editor->copy()->tolerance, 0);
    ASSERT_TRUE(f->find("groupOptionField_timeout"));
    EXPECT_TRUE(f->find("groupOptionToggle_lazy"));
    EXPECT_FALSE(f->screenshot("group-options").isEmpty());
    stop();
  }
}

}  // namespace
}  // namespace tw::test
