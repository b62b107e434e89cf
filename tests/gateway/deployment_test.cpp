#include "gateway/gateway_deployment.h"

#include <gtest/gtest.h>

#include <QSslCertificate>

#include <cstdlib>
#include <string>
#include <vector>

namespace tw::gateway {
namespace {

const std::string kData = std::string(TW_TEST_DATA_DIR) + "/desktop/";

QSslCertificate certificateIn(const std::string& file) {
  const auto found = QSslCertificate::fromPath(QString::fromStdString(kData + file));
  return found.isEmpty() ? QSslCertificate() : found.front();
}

// A deployment reads exactly the files it names, each certificate once; a missing file adds none.
TEST(GatewayDeployment, ExtraRootsAreTheCertificatesOfTheNamedFiles) {
  const std::string ca = kData + "core_roots_ca.pem";
  ASSERT_EQ(setenv("TARNWICK_GATEWAY_CA", ca.c_str(), 1), 0);
  ASSERT_FALSE(certificateIn("core_roots_ca.pem").isNull());

  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<QSslCertificate> expected;
  };
  const std::vector<Case> cases{
      {"one file", {ca}, {certificateIn("core_roots_ca.pem")}},
      {"another file", {kData + "core_roots_leaf.pem"}, {certificateIn("core_roots_leaf.pem")}},
      {"both",
       {ca, kData + "core_roots_leaf.pem"},
       {certificateIn("core_roots_ca.pem"), certificateIn("core_roots_leaf.pem")}},
      {"none", {}, {}},
      {"a missing file", {kData + "no_such.pem"}, {}},
  };
  for (const Case& c : cases) {
    GatewayDeployment deployment;
    deployment.extraCaPemFiles = c.files;
    const QList<QSslCertificate> got = deployment.extraCaCertificates();
    EXPECT_EQ(std::vector<QSslCertificate>(got.begin(), got.end()), c.expected) << c.name;
  }
  EXPECT_EQ(GatewayDeployment::fromEnvironment().extraCaCertificates().size(), 1);
  unsetenv("TARNWICK_GATEWAY_CA");
}

}  // namespace
}  // namespace tw::gateway
