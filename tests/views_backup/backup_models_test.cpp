// WebDAV addresses and file names as the form and the client take them, the form's first issue
// with the catalog's texts, and the connection controller's race between quick account changes.
#include <gtest/gtest.h>

#include "common/dav_address.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/config/settings_providers.h"
#include "views/backup/dav_connection_controller.h"
#include "../support/recording_dialogs.h"
#include "views/backup/webdav_form_model.h"

namespace tw::backup {
namespace {

TEST(DavAddresses, HttpsOnlyPlainHttpToThisMachineAndNoOtherScheme) {
  using K = DavAddressKind;
  struct Case {
    const char* uri;
    K kind;
  };
  const std::vector<Case> cases = {
      {"https://dav.example/remote.php/dav", K::https},
      {"HTTPS://dav.example", K::https},
      {"http://127.0.0.1:8080/dav", K::loopbackHttp},
      {"http://127.3.4.5/", K::loopbackHttp},
      {"http://[::1]:9000", K::loopbackHttp},
      {"http://localhost/dav", K::loopbackHttp},
      {"http://dav.example/dav", K::plainHttp},
      {"http://192.168.1.2/dav", K::plainHttp},
      {"http://127.0.0.1.example/", K::plainHttp},
      {"ftp://files.example/backups", K::refusedScheme},
      {"file:///home/me", K::invalid},
      {"webdav://dav.example", K::invalid},
      {"dav.example", K::invalid},
      {"https://", K::invalid},
      {"", K::invalid},
      {"javascript:alert(1)", K::invalid},
  };
  // The rows share one assertion, so the address is streamed to tell which row failed.
  for (const Case& k : cases) EXPECT_EQ(classifyDavAddress(k.uri), k.kind) << k.uri;
}

// Two dots in a row count as a dot segment even inside a name, as in "a..zip", and are reported
// ahead of a separator: "../backup.zip" has both and gives dotSegment. Spaces, brackets and
// letters outside ASCII pass.
TEST(DavAddresses, ABackupFileNameIsOnePathSegment) {
  using I = DavFileNameIssue;
  // The name is a std::string because one row holds a NUL in the middle; a plain C string would
  // end there and lose the part that matters.
  struct Case {
    std::string name;
    std::optional<I> issue;
  };
  // The last row is U+0085, a control character that takes two bytes in UTF-8. Its literal is
  // split because a hex escape takes every hex digit after it, and the "b" would become part of
  // the number.
  const std::vector<Case> cases = {
      {"backup.zip", std::nullopt},
      {"", std::nullopt},
      {"my backup (2).zip", std::nullopt},
      {"备份.zip", std::nullopt},
      {"../backup.zip", I::dotSegment},
      {"..", I::dotSegment},
      {".", I::dotSegment},
      {"a..zip", I::dotSegment},
      {"dir/backup.zip", I::separator},
      {"dir\\backup.zip", I::separator},
      {"/backup.zip", I::separator},
      {std::string("a\nb"), I::control},
      {std::string("a\x7f"), I::control},
      {std::string("a\0b", 3), I::control},
      {"a\xC2\x85"
       "b",
       I::control},
  };
  for (const Case& k : cases) EXPECT_EQ(davFileNameIssue(k.name), k.issue) << k.name;
  // An empty name raises no issue above because it stands for this default.
  EXPECT_EQ(effectiveDavFileName(""), "backup.zip");
  EXPECT_EQ(effectiveDavFileName("mine.zip"), "mine.zip");
}

// Members are built from top to bottom and destroyed in reverse: the dialogs must exist before the
// container that is given them, and the subscription ends before its container goes.
struct FormTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<tw::test::RecordingDialogs> dialogs = tw::test::RecordingDialogs::make();
  state::Container c{{tw::test::RecordingDialogs::in(dialogs)}};
  state::Subscription keep = c.listen(configProvider, [](const Config*, const Config&) {});
  // The expected texts below are the English ones, so that catalog is loaded once before the
  // suite's first test.
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
};

TEST_F(FormTest, TheFirstIssueFollowsTheEditsOnceASaveWasTried) {
  const auto l10n = currentAppLocalizations();
  struct Case {
    QString uri, user, password;
    DavFieldQml::Value field;
    QString text;
  };
  // The order of the checks shows in the first row: all three fields are empty, and the address is
  // the one reported, then the account, then the password. A single space counts as filled in, so
  // the row with blanks has no issue.
  const std::vector<Case> cases = {
      {"", "", "", DavFieldQml::Uri, "Please enter a valid WebDAV address"},
      {"dav.example", "me", "pw", DavFieldQml::Uri, "Please enter a valid WebDAV address"},
      {"ftp://dav.example", "me", "pw", DavFieldQml::Uri,
       "WebDAV backups need an https address; ftp is not supported"},
      {"https://dav.example", "", "pw", DavFieldQml::User, "Account cannot be empty"},
      {"https://dav.example", "me", "", DavFieldQml::Password, "Password cannot be empty"},
      {"https://dav.example", " ", " ", DavFieldQml::None, ""},
      // No sign-in over http keeps the password off the wire, to this machine or another.
      {"http://dav.example", "me", "pw", DavFieldQml::Uri,
       "This address uses http, which would send your password unprotected. Use the server’s "
       "https address."},
      {"http://127.0.0.1:8080", "me", "pw", DavFieldQml::Uri,
       "This address uses http, which would send your password unprotected. Use the server’s "
       "https address."},
  };
  for (const Case& k : cases) {
    const auto issue = davFormIssue(k.uri, k.user, k.password, *l10n);
    // No issue is mapped to None and an empty text, so valid and invalid rows go through the same
    // two comparisons.
    EXPECT_EQ(issue ? issue->field : DavFieldQml::None, k.field) << k.uri.toStdString();
    EXPECT_EQ(issue ? issue->text : QString(), k.text);
  }

  WebDAVFormModel form(&c);
  int closes = 0;
  QObject::connect(&form, &WebDAVFormModel::closeRequested, [&] { ++closes; });
  // The empty form already has an issue by the table above, but it shows none until a save is
  // tried.
  EXPECT_EQ(form.issueField(), DavFieldQml::None);
  form.submit();
  EXPECT_EQ(form.issueField(), DavFieldQml::Uri);
  // After the refused save each edit is judged again without another submit: with the address
  // mended, the issue moves on to the empty account.
  form.setUri("https://dav.example/dav");
  EXPECT_EQ(form.issueField(), DavFieldQml::User);
  EXPECT_EQ(form.issueText(), "Account cannot be empty");
  form.setUser("me");
  form.setPassword("secret");
  EXPECT_EQ(form.issueField(), DavFieldQml::None);
  form.submit();
  // Two submits and one close: the refused one did not ask the sheet to close.
  EXPECT_EQ(closes, 1);
  const auto stored = c.read(davSettingProvider);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->uri, "https://dav.example/dav");
  EXPECT_EQ(stored->fileName, "backup.zip");
}

// The sheet's binding asks for editing while the form is built, before it has a container: the
// stored account fills the form once it has one.
TEST_F(FormTest, EditingAskedForBeforeTheFormHasAContainerFillsItOnceItHasOne) {
  c.notifier(davSettingProvider).setValue(DAVProps{"https://dav.example", "me", "pw", "mine.zip"});
  WebDAVFormModel form;
  // With no container there is no account to read yet, so the wish to edit is only remembered, and
  // the fields stay empty until runOn.
  EXPECT_NO_THROW(form.setEditing(true));
  EXPECT_EQ(form.user(), "");
  form.runOn(c);
  EXPECT_TRUE(form.editing());
  EXPECT_EQ(form.uri(), "https://dav.example");
  EXPECT_EQ(form.user(), "me");
}

TEST_F(FormTest, AnHttpAddressIsRefusedWithoutAskingAndEditingKeepsTheFileName) {
  DAVProps account{"https://dav.example", "me", "pw", "mine.zip"};
  c.notifier(davSettingProvider).setValue(account);
  WebDAVFormModel form(&c);
  form.setEditing(true);
  EXPECT_EQ(form.user(), "me");
  int closes = 0;
  QObject::connect(&form, &WebDAVFormModel::closeRequested, [&] { ++closes; });
  // Loopback http has an address kind of its own, but the form refuses it like any other http. The
  // scheduler is drained in each round so that a late close or save would be caught, and the
  // stored account must still be the old one.
  for (const char* uri : {"http://dav.example", "http://127.0.0.1:8080"}) {
    form.setUri(uri);
    form.submit();
    scheduler.runUntilIdle();
    EXPECT_EQ(form.issueField(), DavFieldQml::Uri) << uri;
    EXPECT_EQ(closes, 0) << uri;
    EXPECT_EQ(c.read(davSettingProvider)->uri, "https://dav.example") << uri;
  }
  form.setUri("https://dav.example/other");
  form.submit();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(c.read(davSettingProvider)->uri, "https://dav.example/other");
  // The form was never given a file name here; "mine.zip" comes from the stored account, where a
  // new account would have got "backup.zip".
  EXPECT_EQ(c.read(davSettingProvider)->fileName, "mine.zip");
  form.remove();
  EXPECT_EQ(c.read(davSettingProvider), std::nullopt);
}

// Pings that answer when the test says so.
struct HeldPings {
  // One promise for each check, in the order they were started, so the index picks which check to
  // answer.
  std::vector<std::shared_ptr<async::Promise<bool>>> pending;
  // The function keeps a pointer to this object, so HeldPings has to outlive the controller that
  // calls it.
  DAVConnectionController::Pinger pinger() {
    return [this](DAVClient&) {
      pending.push_back(std::make_shared<async::Promise<bool>>());
      return pending.back()->future();
    };
  }
};

TEST_F(FormTest, OnlyTheLatestCheckIsShownWhicheverEndsFirst) {
  HeldPings pings;
  DAVConnectionController controller({}, pings.pinger());
  int changes = 0;
  controller.setListener([&] { ++changes; });
  const DAVProps first{"https://one.example", "me", "pw", "backup.zip"};
  // The two accounts differ in the password alone, which is enough to start a new check.
  DAVProps second = first;
  second.password = "new";

  controller.update(first);
  controller.update(second);
  ASSERT_EQ(pings.pending.size(), 2u);
  EXPECT_EQ(controller.value(), std::nullopt);
  pings.pending[1]->setValue(false);
  scheduler.runUntilIdle();
  EXPECT_EQ(controller.value(), std::optional<bool>(false));
  pings.pending[0]->setValue(true);  // the older check ends late: dropped
  scheduler.runUntilIdle();
  // Taking the late true would show the old password's result for the new account.
  EXPECT_EQ(controller.value(), std::optional<bool>(false));

  // Only the file name changed: no new check, but the client carries the new name.
  DAVProps renamed = second;
  renamed.fileName = "other.zip";
  controller.update(renamed);
  EXPECT_EQ(pings.pending.size(), 2u);
  EXPECT_EQ(controller.client()->fileName(), "other.zip");

  // No account: false at once, no client.
  controller.update(std::nullopt);
  EXPECT_EQ(controller.value(), std::optional<bool>(false));
  EXPECT_EQ(controller.client(), nullptr);

  // A check still running when the controller goes publishes nothing.
  controller.update(first);
  ASSERT_EQ(pings.pending.size(), 3u);
  // Counted before dispose, so a notification sent by dispose itself would fail the test as well.
  const int before = changes;
  controller.dispose();
  pings.pending[2]->setValue(true);
  scheduler.runUntilIdle();
  EXPECT_EQ(changes, before);
  EXPECT_EQ(controller.value(), std::nullopt);
}

}  // namespace
}  // namespace tw::backup
