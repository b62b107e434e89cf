// The desktop's secret service itself, on a private keyring with an unlocked login collection that
// the binary starts for itself.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/secure_storage/desktop_secure_storage.h"
#include "platform/secure_storage/secret_service_storage.h"
#include "support/private_keyring.h"

namespace tw::secure {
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

template <class T>
T settle(async::VirtualScheduler& s, async::Future<T> f) {
  for (int i = 0; i < 200 && !f.isReady(); ++i) s.runUntilIdle();
  if constexpr (std::is_void_v<T>)
    f.value();
  else
    return f.value();
}

bool secretLibraryMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libsecret-1");
}

// First in the file: the tests below load the library. It opens at the first call, so a program
// that links the store does not load it (and GIO behind it) at start.
TEST(SecretServiceLibrary, OpensAtTheFirstCallNotWithTheProgram) {
  EXPECT_FALSE(secretLibraryMapped());
  try {
    SecretServiceStorage::readNow("com.tarnwick.test.load", "k");
  } catch (const SecureStorageException&) {
    // No service here: the call still had to open the library.
  }
  EXPECT_TRUE(secretLibraryMapped());
}

class SecretServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SecretServiceStorage::reach(), SecretServiceReach::usable); }
  async::VirtualScheduler scheduler;
  // The store reads and writes on the run's worker pool.
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
};

TEST_F(SecretServiceTest, EntriesRoundTripPerServiceAndKey) {
  SecretServiceStorage a("com.tarnwick.test.a");
  SecretServiceStorage b("com.tarnwick.test.b");
  EXPECT_EQ(settle(scheduler, a.read("session")), std::nullopt);
  settle(scheduler, a.write("session", "{\"access_token\":\"ä-1\"}"));
  settle(scheduler, b.write("session", "other"));
  EXPECT_EQ(settle(scheduler, a.read("session")), "{\"access_token\":\"ä-1\"}");
  settle(scheduler, a.write("session", "replaced"));
  EXPECT_EQ(settle(scheduler, a.read("session")), "replaced");
  settle(scheduler, a.remove("session"));
  settle(scheduler, a.remove("session"));  // removing nothing is fine
  EXPECT_EQ(settle(scheduler, a.read("session")), std::nullopt);
  EXPECT_EQ(settle(scheduler, b.read("session")), "other");
}

TEST_F(SecretServiceTest, TheDesktopStoreMovesTheFilesSessionIntoTheService) {
  QTemporaryDir dir;
  auto file = std::make_shared<FileSecureStorage>(dir.path().toStdString(), "svc");
  settle(scheduler, file->write("session", "signed-in"));
  DesktopSecureStorage store(std::make_shared<SecretServiceStorage>("com.tarnwick.test.move"), file,
                             [] { return SecretServiceStorage::reach(); });
  EXPECT_EQ(settle(scheduler, store.read("session")), "signed-in");
  EXPECT_TRUE(store.usesSecretService());
  EXPECT_FALSE(file->exists());
  EXPECT_EQ(SecretServiceStorage::readNow("com.tarnwick.test.move", "session"), "signed-in");
}

}  // namespace
}  // namespace tw::secure
