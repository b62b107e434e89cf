// The QML files the run loads by address are where their modules put them: a renamed or moved
// file fails here instead of leaving the window blank.
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

#include "shell/shell_qml.h"
#include "views/gate/gate_qml.h"

namespace tw {
namespace {

TEST(QmlAddresses, EachFileTheRunLoadsIsInItsModule) {
  const std::pair<const char*, QUrl> files[] = {
      {"the root view", shellMainUrl()},
      {"the start-up error screen", shellInitErrorUrl()},
      {"the gate", views::gatewayGateUrl()},
  };
  for (const auto& [what, url] : files) {
    EXPECT_EQ(url.scheme(), QStringLiteral("qrc")) << what;
    EXPECT_TRUE(QFile::exists(QLatin1Char(':') + url.path()))
        << what << ": " << url.toString().toStdString();
  }
}

}  // namespace
}  // namespace tw
