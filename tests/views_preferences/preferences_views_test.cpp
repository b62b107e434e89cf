// The preference pages in QML: the hub's rows, the About page's five-tap unlock, the language
// switched to Chinese and Arabic while the pages stay open, the hot-key recorder fed this window's
// own key events (a taken combination moves), the backup page with a WebDAV account; with review
// screenshots (light, dark, compact, right-to-left).
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_session.h"
#include "recording_messenger.h"
#include "support/view_fixture.h"
#include "views/shared/file_picker.h"
#include "ui/kit/texts_base.h"
#include "ui/navigation/base_navigator.h"

#include "views/view_plugins.h"
// A statically linked QML plugin is registered only when something refers to it, and this macro
// makes that reference. Without it the import of Tarnwick.Ui in host() could not be resolved. It
// has to stand outside every namespace, because it declares a global symbol.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Splices the page into the document as a bare type name. "ToolsView" becomes "initialPage:
// Component { ToolsView {} }", so the argument must be a type from one of the imported modules and
// can carry no properties of its own.
QByteArray host(const char* page) {
  // Siblings in QML are painted in the order they are declared. The background therefore comes
  // before the navigator, and the popup layer comes last so that popups cover the page.
  return QByteArray(
             "import QtQuick\n"
             "import Tarnwick.Ui\n"
             "import Tarnwick.Views.Account\nimport Tarnwick.Views.Backup\nimport "
             "Tarnwick.Views.Hotkeys\nimport Tarnwick.Views.Navigation\nimport "
             "Tarnwick.Views.Preferences\nimport Tarnwick.Views.Shared\n"
             "Item {\n"
             "  ViewRequestHost { from: nav; table: NavShellPages {} }\n"
             "  Rectangle { anchors.fill: parent; color: "
             "Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
             "  Navigator {\n"
             "    id: nav; objectName: 'nav'; anchors.fill: parent\n"
             "    initialPage: Component { ") +
         page +
         " {} }\n"
         "  }\n"
         "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
         "}\n";
}

// Each test opens its page with start() or reopen(), then drives it through the fixture and the
// providers of its container. The loaded language is shared by the whole process, while settings
// live in the container and go with it.
struct PreferencesViews : ::testing::Test {
  // Built by start() and not in SetUp, since size and overrides differ by test. It is null until
  // then, and again after a teardown.
  std::unique_ptr<ViewFixture> f;
  InstalledMessenger installed;
  // Belongs to the container inside f, so it is released before f wherever f is reset.
  state::Subscription keep;

  // Assertions compare English text, so each test starts in English, and TearDown loads it again
  // for whatever runs next in the process.
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  // The order matters: the view goes first, then the work it left queued is run, then the
  // subscription is dropped, and the container goes last. The check on f covers a test that never
  // opened a page.
  void TearDown() override {
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
    }
    keep = {};
    f.reset();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
  // Expects no fixture to be open. The assignment builds the new one before destroying the old, so
  // a second page in the same test goes through reopen(), which clears first.
  QQuickItem* start(const char* page, QSize size = {900, 700},
                    std::vector<state::Override> overrides = {}) {
    f = std::make_unique<ViewFixture>(std::move(overrides), size);
    // The callback does nothing; the subscription is there to keep configProvider listened to
    // while the page is open.
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
    QQuickItem* view = f->load(host(page));
    f->advance(600ms);
    return view;
  }
  // The page opened afresh, in the language loaded now.
  QQuickItem* reopen(const char* page, QSize size, std::vector<state::Override> overrides = {}) {
    // Same teardown order as TearDown. Everything set in the old container is lost, so callers
    // have to set developer mode or an account again.
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
      keep = {};
      f.reset();
    }
    QQuickItem* view = start(page, size, std::move(overrides));
    // start() has just put "en" in the locale provider, but it leaves the loaded strings alone.
    // The loaded name is read back here, so after Arabic was loaded the provider ends at "ar" and
    // the layout is mirrored.
    const std::string name = l10n::AppLocalizationsBase::localeName();
    f->container().notifier(loadedLocaleProvider).setValue(name);
    f->setRightToLeft(ui::TextsBase::rightToLeft(QString::fromStdString(name)));
    f->advance(300ms);
    return view;
  }
  // Switches language under an open page: strings first, so that whatever reacts to the provider's
  // change already reads the new ones, then the layout direction.
  void useLanguage(const l10n::Locale& locale) {
    AppLocalizations::load(locale);
    const QString name = QString::fromStdString(locale.toString());
    f->container().notifier(loadedLocaleProvider).setValue(name.toStdString());
    f->setRightToLeft(ui::TextsBase::rightToLeft(name));
    f->advance(300ms);
  }
  // Takes a light and a dark shot under one name and returns to light, so the steps that follow
  // start from the light theme.
  void shots(const QString& name) {
    f->screenshot(name);
    f->setDark(true);
    f->advance(300ms);
    f->screenshot(name);
    f->setDark(false);
    f->advance(300ms);
  }
  // The scan code travels beside the Qt key, with the native virtual key and modifiers left at 0.
  // sendEvent delivers before it returns, so the event can live on the stack.
  void key(QEvent::Type type, quint32 scanCode, Qt::Key qtKey, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent event(type, qtKey, mods, scanCode, 0, 0);
    QCoreApplication::sendEvent(&f->window(), &event);
    f->settle();
  }
  // False means either that no such item exists or that it, or a parent, is hidden. Being scrolled
  // out of view does not make it false.
  bool shown(const QString& name) {
    QQuickItem* item = f->find(name);
    return item && item->isVisible();
  }
};

TEST_F(PreferencesViews, TheHubOffersItsBuiltPagesAndTheDeveloperRowInDeveloperMode) {
  ASSERT_TRUE(start("ToolsView"));
  for (const char* row : {"toolsSystemProxy", "toolsBackup", "toolsHotkeys", "toolsAdvancedConfig",
                          "toolsCustomResources", "toolsGeneral", "toolsDisclaimer", "toolsAbout"})
    EXPECT_TRUE(shown(row)) << row;
  // The network page is reached through the advanced configuration menu.
  for (const char* row : {"toolsNetwork", "toolsDeveloper"}) EXPECT_FALSE(shown(row)) << row;
  // The updater gets the current settings and returns them with one field changed, leaving the
  // others as they were.
  f->container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.developerMode = true;
    return p;
  });
  f->advance(100ms);
  EXPECT_TRUE(shown("toolsDeveloper"));
  shots("tools");
  f->resize({420, 800});
  f->advance(300ms);
  f->screenshot("tools-compact");
  f->resize({900, 700});
  useLanguage(l10n::Locale{"ar", "", ""});
  f->screenshot("tools");
}

TEST_F(PreferencesViews, TheAccountPagesAdvancedRowAsksFirstAndOnlyAConfirmationOpensTheHub) {
  // Overrides the session with one that is ready but signed out. Each call makes a new container,
  // so developer mode is off again afterwards.
  const auto openAccount = [this](QSize size) {
    GatewaySessionState signedOut;
    signedOut.ready = true;
    return reopen("GatewayAccountView", size,
                  {gatewaySessionProvider.overrideWithValue(signedOut)});
  };
  const auto developerMode = [this] {
    f->container().notifier(appSettingProvider).update([](AppSettingProps p) {
      p.developerMode = true;
      return p;
    });
    f->advance(100ms);
  };
  // Review shots at the compact width, then the test at full width.
  ASSERT_TRUE(openAccount({420, 800}));
  developerMode();
  f->screenshot("me-advanced-compact");
  ASSERT_TRUE(openAccount({900, 700}));
  EXPECT_FALSE(shown("mineAdvanced"));  // only in developer mode
  developerMode();
  ASSERT_TRUE(shown("mineAdvanced"));
  shots("me-advanced");
  struct Answer {
    const char* button;
    bool opens;
  };
  // Cancel has to come first: it leaves the account page in place, so its row can be clicked
  // again. Confirming opens the hub, which is recognised by its backup row.
  for (const Answer& a :
       {Answer{"portQuestionCancel", false}, Answer{"portQuestionConfirm", true}}) {
    SCOPED_TRACE(a.button);
    f->click(f->find("mineAdvanced"));
    f->advance(400ms);
    ASSERT_TRUE(shown("portQuestionText"));
    EXPECT_EQ(f->find("portQuestionText")->property("text").toString(),
              "These settings change how the connection works. A wrong change can cut you off the "
              "internet, so change them only when support asks.");
    f->click(f->find(a.button));
    f->advance(800ms);
    EXPECT_EQ(shown("toolsBackup"), a.opens);
  }
  // The right-to-left shot on a page opened in Arabic.
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  // The language is loaded before reopening, so the page is created in Arabic rather than switched
  // to it.
  ASSERT_TRUE(openAccount({900, 700}));
  developerMode();
  f->advance(300ms);
  f->screenshot("me-advanced");
}

TEST_F(PreferencesViews, FiveQuickTapsOnTheAboutIconUnlockDeveloperMode) {
  // Tall enough for the About row without scrolling.
  ASSERT_TRUE(start("ToolsView", {900, 900}));
  f->click(f->find("toolsAbout"));
  f->advance(800ms);
  QQuickItem* icon = f->find("aboutIcon");
  ASSERT_TRUE(icon);
  // Four taps, 200 ms apart, must leave the mode off; the fifth turns it on.
  for (int i = 0; i < 4; ++i) {
    f->click(icon);
    f->advance(200ms);
  }
  EXPECT_FALSE(f->container().read(appSettingProvider).developerMode);
  f->click(icon);
  f->advance(100ms);
  EXPECT_TRUE(f->container().read(appSettingProvider).developerMode);
  // Exactly one toast also shows that the first four taps announced nothing.
  ASSERT_EQ(installed.messages.toasts.size(), 1u);
  EXPECT_EQ(installed.messages.toasts[0].second, "Developer mode is enabled.");
  shots("about");
}

TEST_F(PreferencesViews, TheLanguageSwitchesWithoutARestartAndArabicMirrors) {
  ASSERT_TRUE(start("DisclaimerView"));
  // Looks the item up on every call instead of holding a pointer across a language switch, and
  // gives an empty string when it is missing.
  auto title = [&] {
    return f->find("disclaimerTerm_1") ? f->find("disclaimerTerm_1")->property("title").toString()
                                       : QString();
  };
  EXPECT_EQ(title(), "Nature of the software");
  useLanguage(l10n::Locale{"zh", "", "CN"});
  EXPECT_NE(title(), "Nature of the software");
  // An empty title would also differ from the English one, so the check above needs this one
  // beside it.
  EXPECT_FALSE(title().isEmpty());
  f->screenshot("disclaimer-zh");
  useLanguage(l10n::Locale{"ar", "", ""});
  EXPECT_NE(title(), "Nature of the software");
  f->screenshot("disclaimer");
}

TEST_F(PreferencesViews, TheRecorderReadsItsOwnWindowsKeysAndMovesATakenCombination) {
  // Control+Alt+V is "Show/Hide"'s.
  HotKeyAction view;
  view.action = HotAction::view;
  // This has to name the same key as scan code 55 sent below, or the recorder would find no
  // conflict.
  view.key = 0x70019;
  view.modifiers = {KeyboardModifier::control, KeyboardModifier::alt};
  ASSERT_TRUE(start("HotKeyView"));
  // Replaces the whole list, so this is the only binding when the recorder opens.
  f->container().notifier(hotKeyActionsProvider).setValue({view});
  f->advance(100ms);
  shots("hotkeys");
  ASSERT_TRUE(f->find("hotKeyRow_start"));
  f->click(f->find("hotKeyRow_start"));
  f->advance(600ms);
  ASSERT_TRUE(f->find("hotKeyRecorder"));
  EXPECT_TRUE(f->container().read(hotKeyRecordingProvider));
  // Ctrl (37), Alt (64), V (55) as the X server numbers them.
  key(QEvent::KeyPress, 37, Qt::Key_Control);
  // Each press carries the modifiers already held before it: none for Control, Control for Alt,
  // and both for V.
  key(QEvent::KeyPress, 64, Qt::Key_Alt, Qt::ControlModifier);
  key(QEvent::KeyPress, 55, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  f->advance(400ms);
  QQuickItem* status = f->find("hotKeyStatus");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->property("text").toString(),
            "Already used by “Show/Hide”. Saving moves it here.");
  f->screenshot("recorder");
  f->click(f->find("hotKeySave"));
  f->advance(600ms);
  const auto bindings = f->container().read(hotKeyActionsProvider);
  // One binding, now owned by start, proves a move: had "Show/Hide" kept its combination there
  // would be two.
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].action, HotAction::start);
  EXPECT_FALSE(f->container().read(hotKeyRecordingProvider));
}

TEST_F(PreferencesViews, TheBackupPageShowsTheBindRowOrTheAccountsRows) {
  ASSERT_TRUE(start("BackupAndRestoreView"));
  EXPECT_TRUE(shown("davBindRow"));
  EXPECT_FALSE(shown("davFileRow"));
  shots("backup-empty");
  // Bind opens the account's sheet by id, empty.
  f->click(f->find("davBind"));
  f->advance(800ms);
  ASSERT_TRUE(shown("webDavForm"));
  EXPECT_FALSE(f->find("webDavForm")->property("editing").toBool());
  f->screenshot("backup-bind-sheet");
  // The sheet is closed through the navigator that holds it, with no account saved, so the account
  // below is set directly in the provider.
  ui::BaseNavigator::navigatorFor(f->find("webDavForm"))->pop();
  f->advance(800ms);
  EXPECT_FALSE(shown("webDavForm"));
  f->container()
      .notifier(davSettingProvider)
      .setValue(DAVProps{"https://127.0.0.1:1/dav", "alice", "secret", "backup.zip"});
  f->advance(300ms);
  EXPECT_FALSE(shown("davBindRow"));
  EXPECT_TRUE(shown("davFileRow"));
  shots("backup");
  f->resize({420, 800});
  f->advance(300ms);
  f->screenshot("backup-compact");
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  // The new container has no account, so it is set a second time below.
  ASSERT_TRUE(reopen("BackupAndRestoreView", {900, 700}));
  f->container()
      .notifier(davSettingProvider)
      .setValue(DAVProps{"https://127.0.0.1:1/dav", "alice", "secret", "backup.zip"});
  f->advance(300ms);
  f->screenshot("backup");
}

// Without the file-chooser portal, the local backup opens the page's own file dialog, proposing
// the backup's name, instead of failing.
TEST_F(PreferencesViews, WithoutTheFilePortalTheLocalBackupOpensThePagesDialog) {
  // Returns a future that has already failed, standing in for both opening and saving.
  const auto noPortal = [](const QString&, const QString& = {}) {
    return async::makeFailedFuture<std::optional<std::string>>(
        std::runtime_error("no file-chooser portal answers"));
  };
  views::FilePicker picker;
  picker.open = [noPortal](const QString& title) { return noPortal(title); };
  picker.save = noPortal;
  ASSERT_TRUE(start("BackupAndRestoreView", {900, 700},
                    {views::filePickerProvider.overrideWithValue(
                        std::make_shared<const views::FilePicker>(picker))}));
  QObject* vm = f->find("backupView")->property("model").value<QObject*>();
  ASSERT_TRUE(vm);
  // Calls the model's method by name, without going through a click. The failure comes back
  // through a future, so the scheduler has to run before the dialog can be expected.
  QMetaObject::invokeMethod(vm, "backupLocal");
  f->advance(300ms);
  f->scheduler().runUntilIdle();
  f->advance(600ms);
  // Searched for as a plain QObject, since the fixture's find() returns only visual items.
  QObject* dialog = f->view()->findChild<QObject*>("backupFileDialog");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->property("visible").toBool()) << "the page's own dialog is open";
  EXPECT_TRUE(dialog->property("selectedFile").toUrl().fileName().endsWith(".zip"));
  f->screenshot("backup-own-file-dialog");
  // Dismisses the dialog, so it is not still open when TearDown unloads the page.
  QMetaObject::invokeMethod(dialog, "reject");
  f->advance(300ms);
}

}  // namespace
}  // namespace tw::test
