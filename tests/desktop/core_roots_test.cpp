// trustCoreRoots: the core's CA bundle joins the default roots, so a server it signed verifies; bad
// bundles only log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QCoreApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>

#include "core_application.h"
#include "desktop/http_overrides.h"
#include "log_capture.h"
#include "platform/async/virtual_scheduler.h"

using namespace tw;
using namespace tw::desktop;

namespace {

const std::string kData = std::string(TW_TEST_DATA_DIR) + "/desktop/";

// Gives an empty list if the file is missing or holds no certificate.
QList<QSslCertificate> leafChain() {
  return QSslCertificate::fromPath(QString::fromStdString(kData + "core_roots_leaf.pem"));
}

// verify returns the list of errors, so empty means success. The chain is checked first so that a
// missing test file counts as not verified.
bool leafVerifies() {
  auto chain = leafChain();
  if (chain.isEmpty()) return false;
  return QSslCertificate::verify(chain, QStringLiteral("localhost")).isEmpty();
}

// The default SSL configuration is shared by the whole process, so each test saves it on
// construction and puts it back in TearDown; otherwise roots added by one test would leak into the
// next.
struct CoreRoots : ::testing::Test {
  async::VirtualScheduler scheduler;
  QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
  // The process id keeps test binaries running at the same time out of each other's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tw_core_roots_" + std::to_string(::getpid()));
  LogCapture log;

  static void SetUpTestSuite() { ensureCoreApplication(); }
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override {
    QSslConfiguration::setDefaultConfiguration(saved);
    std::filesystem::remove_all(dir);
  }
  std::string write(const std::string& name, const std::string& content) {
    auto p = dir / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // Bad bundles must pass here as well: the future completes without an error whatever the file
  // holds.
  void trust(const std::string& path) {
    auto f = trustCoreRoots(path);
    scheduler.runUntilIdle();
    ASSERT_TRUE(f.isReady());
    EXPECT_FALSE(f.hasError());
  }
  qsizetype rootCount() const {
    return QSslConfiguration::defaultConfiguration().caCertificates().size();
  }
};

}  // namespace

TEST_F(CoreRoots, TheBundleMakesItsServerCertificatesVerify) {
  ASSERT_FALSE(leafChain().isEmpty());
  // Without this starting point the later success would prove nothing about the bundle.
  ASSERT_FALSE(leafVerifies()) << "the test root must not be trusted already";
  std::ifstream in(kData + "core_roots_ca.pem");
  std::string pem((std::istreambuf_iterator<char>(in)), {});
  trust(write("ca-certificates.crt", pem));
  EXPECT_TRUE(leafVerifies());
  EXPECT_TRUE(QSslConfiguration::defaultConfiguration().caCertificates().contains(
      QSslCertificate::fromData(QByteArray::fromStdString(pem)).value(0)));
  EXPECT_FALSE(log.has("trustCoreRoots error"));
}

TEST_F(CoreRoots, BadBundlesOnlyLogAndKeepTheSystemRoots) {
  struct Case {
    const char* name;
    std::string path;
    bool logged;
  };
  // An empty file is valid and adds nothing silently, while a missing file or one without a
  // readable certificate leaves a log line.
  const Case cases[] = {
      {"empty bundle", write("empty.crt", ""), false},
      {"missing bundle", (dir / "absent.crt").string(), true},
      {"no certificate inside", write("junk.crt", "-----BEGIN NOTHING-----\nxyz\n"), true},
  };
  for (const auto& c : cases) {
    // Earlier cases may have logged, and has() searches all collected lines.
    log.lines.clear();
    const auto before = rootCount();
    trust(c.path);
    EXPECT_EQ(rootCount(), before) << c.name;
    EXPECT_EQ(log.has("trustCoreRoots error "), c.logged) << c.name;
    EXPECT_FALSE(leafVerifies()) << c.name;
  }
}
