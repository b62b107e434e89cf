#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "common/link/link_handoff.h"

namespace tw {
namespace {

QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "test_links";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// The second instance blocks in its own thread while this one serves the socket.
bool handOff(const std::filesystem::path& socket, const std::string& uri) {
  std::atomic<int> result{-1};
  std::thread second([&] { result = sendLinkToRunningInstance(socket, uri) ? 1 : 0; });
  QDeadlineTimer deadline(30000);
  while (result < 0 && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  second.join();
  return result == 1;
}

TEST(LinkHandoff, TheRunningClientTakesTheLinkOfASecondOne) {
  application();
  QTemporaryDir dir;
  const std::filesystem::path socket = dir.filePath("links.sock").toStdString();
  std::vector<std::string> received;
  LinkHandoffServer server(socket, [&](std::string uri) { received.push_back(std::move(uri)); });
  ASSERT_TRUE(server.listen());

  struct stat info {};
  ASSERT_EQ(::stat(socket.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u) << "the socket must be owner-only";

  EXPECT_TRUE(handOff(socket, "tarnwick://activate?code=ABCDEFGH"));
  EXPECT_FALSE(handOff(socket, std::string(kMaxHandedLinkBytes + 1, 'a')));
  EXPECT_EQ(received, std::vector<std::string>{"tarnwick://activate?code=ABCDEFGH"});
}

TEST(LinkHandoff, NoRunningClientMeansNoHandOff) {
  QTemporaryDir dir;
  EXPECT_FALSE(sendLinkToRunningInstance(dir.filePath("none.sock").toStdString(), "x://y",
                                         std::chrono::milliseconds(200)));
}

TEST(LinkHandoff, OnlyOneLineOfPrintableText) {
  const std::pair<std::string, bool> cases[] = {
      {"tarnwick://activate?code=ABCDEFGH", true},
      {"", false},
      {"x://a\nx://b", false},
      {"x://a\r", false},
      {std::string("x://a\0b", 7), false},
      {std::string(kMaxHandedLinkBytes, 'a'), true},
      {std::string(kMaxHandedLinkBytes + 1, 'a'), false},
      {"x://\xc3\xa9", true},
  };
  for (const auto& [uri, ok] : cases) EXPECT_EQ(isHandableLink(uri), ok) << uri.substr(0, 40);
}

}  // namespace
}  // namespace tw
