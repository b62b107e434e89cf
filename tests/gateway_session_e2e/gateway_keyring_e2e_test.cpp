// Sign-in over the desktop's real secret service, started by the binary on a private bus, against
// the loopback gateway process, with a keyring without a login collection (the secrets go to the
// owner-only file, with one notice). TW_TEST_KEYRING=login runs the same with a login collection
// (no notice); it is not registered with CTest, since a call into that keyring now and then waits
// for ever there. Either way the user stays signed in across a restart of client and gateway, and
// a wiped data folder starts signed out.
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "gateway/folder_bound_store.h"
#include "l10n/app_localizations.h"
#include "platform/async/qt_scheduler.h"
#include "platform/secure_storage/file_secure_storage.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "session_e2e_fixture.h"
#include "support/private_keyring.h"

namespace tw {
namespace {

using e2e::Device;
using e2e::runUntil;
using e2e::Standin;
using e2e::wait;

bool withLogin() {
  const char* kind = std::getenv("TW_TEST_KEYRING");
  return kind && std::strcmp(kind, "login") == 0;
}

// Before anything in the process opens the session bus.
class KeyringEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    keyring_ = std::make_unique<test::PrivateKeyring>(
        withLogin() ? test::PrivateKeyring::Kind::withLogin
                    : test::PrivateKeyring::Kind::withoutLogin);
    keyring_->install();
  }
  void TearDown() override { keyring_.reset(); }

 private:
  std::unique_ptr<test::PrivateKeyring> keyring_;
};
const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new KeyringEnvironment);

struct RecordingMessenger : UserMessenger {
  std::vector<std::string> notices, errors;
  void showErrorNotifier(const std::string& text) override { errors.push_back(text); }
  void showNotifier(const std::string& text) override { notices.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { errors.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

class KeyringEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) new QCoreApplication(e2e::argc, e2e::argv);
  }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    AppPath::instance() = AppPath(std::filesystem::path(dir.path().toStdString()) / "data");
    AppLocalizations::load(l10n::Locale{"en", {}, {}});
    globalState().packageInfo = PackageInfo{"Tarnwick", "tarnwick", "1.0.0", "1"};
    globalState().messenger = &messenger;
    standin = std::make_unique<Standin>(dir.path());
  }
  void TearDown() override { globalState().messenger = nullptr; }

  // The application's own notice road.
  std::unique_ptr<Device> device(const std::string& name) {
    return std::make_unique<Device>(dir.path().toStdString() + "/" + name, showSecretsInFileNotice);
  }
  std::string identifier() const {
    return standin->info()["demo"]["identifier"].get<std::string>();
  }
  std::string password() const { return standin->info()["demo"]["password"].get<std::string>(); }

  async::QtScheduler scheduler;
  QTemporaryDir dir;
  RecordingMessenger messenger;
  std::unique_ptr<Standin> standin;
};

TEST_F(KeyringEndToEnd, SignInStaysAcrossARestartOfClientAndGatewayWithOneNoticeForTheFile) {
  auto phone = device("phone");
  wait(phone->session().start());
  ASSERT_FALSE(phone->state().signedIn);
  wait(phone->session().login(identifier(), password()));
  EXPECT_TRUE(phone->state().signedIn);
  const std::string notice = currentAppLocalizations()->gatewaySecretsInFile().toStdString();
  const std::string file = secure::FileSecureStorage(secure::FileSecureStorage::defaultFolder(),
                                                     gateway::kGatewayKeychainService)
                               .path();
  struct stat st {};
  if (withLogin()) {
    EXPECT_TRUE(messenger.notices.empty()) << "a working keyring needs no notice";
    EXPECT_NE(::stat(file.c_str(), &st), 0) << "nothing in the file";
  } else {
    EXPECT_EQ(messenger.notices, std::vector<std::string>{notice});
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_TRUE(messenger.errors.empty());
  phone.reset();

  // As make run does: the gateway and the client both start again.
  standin = std::make_unique<Standin>(dir.path());
  auto again = device("phone");
  wait(again->session().start());
  EXPECT_TRUE(again->state().signedIn);
  wait(again->session().fetchAccount());
  EXPECT_TRUE(again->state().signedIn) << "the gateway still knows the session";
  EXPECT_EQ(messenger.notices.size(), withLogin() ? 0u : 1u);
}

TEST_F(KeyringEndToEnd, AWipedDataFolderStartsSignedOutThoughTheKeyringKeptTheSession) {
  {
    auto phone = device("phone");
    wait(phone->session().start());
    wait(phone->session().login(identifier(), password()));
    ASSERT_TRUE(phone->state().signedIn);
  }
  {
    auto restarted = device("phone");
    wait(restarted->session().start());
    EXPECT_TRUE(restarted->state().signedIn) << "the same folder resumes";
  }
  std::filesystem::remove_all(dir.path().toStdString() + "/phone");
  auto fresh = device("phone");
  wait(fresh->session().start());
  EXPECT_FALSE(fresh->state().signedIn);
  EXPECT_EQ(wait(fresh->session().resumableAccount()), std::nullopt);
}

}  // namespace
}  // namespace tw
