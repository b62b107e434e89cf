// The WebDAV password in the desktop's secret service: moved there from an older settings file,
// kept out of the file from then on, read back after a restart, and left in the file (scrambled)
// when the store refuses. The binary starts a private keyring of its own.
#include <gtest/gtest.h>

#include "models/app/dav_password.h"
#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/secure_storage/fake_secure_storage.h"
#include "platform/secure_storage/secret_service_storage.h"
#include "providers/config/dav_password_sync.h"
#include "support/private_keyring.h"

namespace tw {
namespace {

// Started before the first test: no GLib code of this process may have met a session bus yet.
class KeyringEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    keyring_ = std::make_unique<test::PrivateKeyring>(test::PrivateKeyring::Kind::withLogin);
    keyring_->install();
  }
  void TearDown() override { keyring_.reset(); }

 private:
  std::unique_ptr<test::PrivateKeyring> keyring_;
};
const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new KeyringEnvironment);

constexpr char kService[] = "com.tarnwick.test.webdav";

DAVProps account(std::string password, std::string uri = "https://dav.example.test/remote") {
  DAVProps a;
  a.uri = std::move(uri);
  a.user = "ana";
  a.password = std::move(password);
  a.fileName = "mine.zip";
  return a;
}

// The settings file as the client writes it and reads it back at the next start.
Json settingsFile(state::Container& c) { return c.read(configProvider).toJson(); }
Config reread(const Json& file) { return fromJson<Config>(file); }
std::string storedPassword(const Json& file) {
  return file["davProps"]["password"].get<std::string>();
}

class DavPasswordKeyringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(secure::SecretServiceReach::usable, secure::SecretServiceStorage::reach());
    secure::SecretServiceStorage::removeNow(kService, kDavPasswordKey);
  }

  // A client start on `settings`, its password store given.
  std::unique_ptr<state::Container> start(const Config& settings,
                                          std::shared_ptr<secure::SecureStorage> store) {
    std::vector<state::Override> o = buildConfigOverrides(settings);
    o.push_back(davPasswordStoreProvider.overrideWithValue(std::move(store)));
    auto c = std::make_unique<state::Container>(std::move(o));
    c->read(configProvider);
    c->read(davPasswordSyncProvider);
    settle(*c);
    return c;
  }
  std::shared_ptr<secure::SecureStorage> keyring() {
    return std::make_shared<secure::SecretServiceStorage>(kService);
  }
  void settle(state::Container& c) {
    for (int i = 0; i < 400; ++i) {
      scheduler.runUntilIdle();
      c.flush();
      if (c.read(davPasswordSyncProvider)->settled().isReady() && i > 2) break;
    }
  }

  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
};

TEST_F(DavPasswordKeyringTest,
       AnOlderSettingsFilesPasswordMovesToTheKeyringAndComesBackAfterARestart) {
  Config older;
  older.davProps = account("s3cret ü");
  // What an older version wrote: the password scrambled in the settings file.
  const Json olderFile = older.toJson();
  ASSERT_EQ(decodeDavPassword(storedPassword(olderFile)), "s3cret ü");

  Json file;
  {
    auto c = start(reread(olderFile), keyring());
    EXPECT_EQ(c->read(davSettingProvider)->password, "s3cret ü");  // still usable at once
    file = settingsFile(*c);
  }
  EXPECT_EQ(storedPassword(file), "");
  const auto entry = secure::SecretServiceStorage::readNow(kService, kDavPasswordKey);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->find("s3cret"), std::string::npos);  // scrambled in the entry too
  EXPECT_EQ(file.dump().find("s3cret"), std::string::npos);

  auto restarted = start(reread(file), keyring());
  EXPECT_EQ(restarted->read(davSettingProvider), account("s3cret ü"));
  EXPECT_EQ(storedPassword(settingsFile(*restarted)), "");
}

TEST_F(DavPasswordKeyringTest, ANewPasswordReplacesTheEntryAndRemovingTheAccountRemovesIt) {
  Config settings;
  settings.davProps = account("first");
  auto c = start(settings, keyring());
  c->notifier(davSettingProvider).setValue(account("second"));
  settle(*c);
  EXPECT_EQ(storedPassword(settingsFile(*c)), "");
  auto restarted = start(reread(settingsFile(*c)), keyring());
  EXPECT_EQ(restarted->read(davSettingProvider)->password, "second");

  c->notifier(davSettingProvider).setValue(std::nullopt);
  settle(*c);
  EXPECT_FALSE(secure::SecretServiceStorage::readNow(kService, kDavPasswordKey));
}

TEST_F(DavPasswordKeyringTest, AnAccountForAnotherServerNeverGetsTheStoredPassword) {
  Config settings;
  settings.davProps = account("for-the-first");
  auto first = start(settings, keyring());
  // A restored backup names another server, without a password.
  Config other;
  other.davProps = account("", "https://elsewhere.example.test/dav");
  auto c = start(other, keyring());
  EXPECT_EQ(c->read(davSettingProvider)->password, "");
}

TEST_F(DavPasswordKeyringTest, AStoreThatRefusesLeavesThePasswordScrambledInTheFile) {
  struct Case {
    const char* name;
    bool answeredBefore;  // a first password went in before the store began to refuse
  };
  for (const Case& k : {Case{"refuses from the start", false}, Case{"refuses later", true}}) {
    SCOPED_TRACE(k.name);
    auto store = std::make_shared<secure::FakeSecureStorage>();
    const secure::SecureStorageException locked("secret_service", "locked");
    if (!k.answeredBefore) store->failAlways = locked;
    Config settings;
    settings.davProps = account(k.answeredBefore ? "went-in" : "kept-in-file");
    auto c = start(settings, store);
    if (k.answeredBefore) {
      EXPECT_EQ(storedPassword(settingsFile(*c)), "");
      store->failAlways = locked;
      c->notifier(davSettingProvider).setValue(account("kept-in-file"));
      settle(*c);
    }
    const Json file = settingsFile(*c);
    EXPECT_EQ(file.dump().find("kept-in-file"), std::string::npos);
    EXPECT_EQ(decodeDavPassword(storedPassword(file)), "kept-in-file");
    EXPECT_EQ(reread(file).davProps, account("kept-in-file"));
  }
}

}  // namespace
}  // namespace tw
