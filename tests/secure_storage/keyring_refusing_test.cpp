// A secret service that answers but cannot keep entries: a fresh keyring without a login
// collection, or a login collection nobody unlocked (TW_TEST_KEYRING=without or locked). The binary
// starts that keyring for itself. Nothing may hang on a password prompt, and the secrets go to the
// file.
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <thread>

#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/secure_storage/desktop_secure_storage.h"
#include "platform/secure_storage/secret_service_storage.h"
#include "support/private_keyring.h"

namespace tw::secure {
namespace {

// Runs the desktop store against a real secret service that answers but will not keep entries. A
// global environment starts a private keyring before the tests and drops it after them. One test
// checks the refusal through the service's static calls; the other goes through the desktop store,
// waits for its workers and expects the secrets in the file. Stores made by one test share its
// file and notice count, so a second store plays a restart.
test::PrivateKeyring::Kind kindFromEnvironment() {
  const char* kind = std::getenv("TW_TEST_KEYRING");
  // Just the exact word "locked" picks the locked login; an unset variable or any other word gives
  // the keyring without one.
  if (kind && std::strcmp(kind, "locked") == 0) return test::PrivateKeyring::Kind::lockedLogin;
  return test::PrivateKeyring::Kind::withoutLogin;
}

class KeyringEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    keyring_ = std::make_unique<test::PrivateKeyring>(kindFromEnvironment());
    keyring_->install();
  }
  void TearDown() override { keyring_.reset(); }

 private:
  std::unique_ptr<test::PrivateKeyring> keyring_;
};
// The initialiser registers the environment before main runs the tests; GoogleTest takes
// ownership, so nothing here deletes it.
const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new KeyringEnvironment);

template <class T>
T settle(async::VirtualScheduler& s, async::Future<T> f) {
  // Workers run in real time, which the virtual scheduler cannot advance, so the loop sleeps
  // between turns: 2000 rounds of 5 ms allow at least 10 seconds of waiting.
  for (int i = 0; i < 2000 && !f.isReady(); ++i) {
    s.runUntilIdle();
    if (!f.isReady()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if constexpr (std::is_void_v<T>)
    f.value();
  else
    return f.value();
}

class RefusingKeyringTest : public ::testing::Test {
 protected:
  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  QTemporaryDir dir;
  std::shared_ptr<FileSecureStorage> file =
      std::make_shared<FileSecureStorage>(dir.path().toStdString(), "svc");
  int notices = 0;

  std::shared_ptr<DesktopSecureStorage> store() {
    return std::make_shared<DesktopSecureStorage>(
        std::make_shared<SecretServiceStorage>("com.tarnwick.test.refusing"), file,
        [] { return SecretServiceStorage::reach(); }, [this] { ++notices; });
  }
};

TEST_F(RefusingKeyringTest, TheServiceAnswersButRefusesAndAWriteFailsAtOnceWithoutAPrompt) {
  EXPECT_EQ(SecretServiceStorage::reach(), SecretServiceReach::refuses);
  EXPECT_THROW(SecretServiceStorage::writeNow("com.tarnwick.test.refusing", "k", "v"),
               SecureStorageException);
}

TEST_F(RefusingKeyringTest, SecretsGoToTheOwnerOnlyFileWithOneNoticeAndAreReadBackAfterARestart) {
  {
    auto s = store();
    settle(scheduler, s->write("tw_gw_device_seed", "seed"));
    settle(scheduler, s->write("tw_gw_session", "{\"access_token\":\"a\"}"));
    EXPECT_EQ(settle(scheduler, s->read("tw_gw_session")), "{\"access_token\":\"a\"}");
    EXPECT_FALSE(s->usesSecretService());
  }
  // Two writes went to the file, yet the notice comes once per move to it, not per write.
  EXPECT_EQ(notices, 1);
  struct stat st {};
  ASSERT_EQ(::stat(file->path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  auto restarted = store();
  EXPECT_EQ(settle(scheduler, restarted->read("tw_gw_device_seed")), "seed");
  settle(scheduler, restarted->write("tw_gw_session", "refreshed"));
  EXPECT_EQ(settle(scheduler, restarted->read("tw_gw_session")), "refreshed");
  // Still 1: the restarted store found secrets already in the file, so its own write adds no
  // notice.
  EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace tw::secure
