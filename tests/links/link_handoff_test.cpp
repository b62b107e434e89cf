/*
 * Checks the handing of a link from a second client instance to the running one over a Unix domain
 * socket. The server works on Qt's event loop in the test's own thread, so nothing is accepted,
 * answered or timed out unless that loop is run. handOff therefore sends from another thread while
 * it processes events here, and serveFor just lets the server run for a while. Raw sockets play
 * peers that connect and stay silent, to check the idle limit and the connection bound. The last
 * test checks the rule for which texts may be handed over at all.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <atomic>
#include <thread>

#include "desktop/link/link_handoff.h"

namespace tw {
namespace {

// Qt allows one application object in a process, so the tests share this one, built on first use.
// Its arguments are static because Qt keeps referring to them for as long as the object lives.
QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "test_links";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// The second instance blocks in its own thread while this one serves the socket.
bool handOff(const std::filesystem::path& socket, const std::string& uri) {
  // -1 while the sender is still running, then 1 for taken or 0 for refused. Atomic because the
  // other thread writes it while this one polls.
  std::atomic<int> result{-1};
  std::thread second([&] { result = sendLinkToRunningInstance(socket, uri) ? 1 : 0; });
  QDeadlineTimer deadline(30000);
  while (result < 0 && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Needed after a timeout too, since destroying a thread that is still joinable terminates the
  // process.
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
  // Masks the bits for group and others: mode 0600 leaves 0, mode 0644 would leave 044.
  EXPECT_EQ(info.st_mode & 077, 0u) << "the socket must be owner-only";

  EXPECT_TRUE(handOff(socket, "tarnwick://activate?code=ABCDEFGH"));
  // One byte over the limit is refused, and the list below shows it never reached the callback.
  EXPECT_FALSE(handOff(socket, std::string(kMaxHandedLinkBytes + 1, 'a')));
  EXPECT_EQ(received, std::vector<std::string>{"tarnwick://activate?code=ABCDEFGH"});
}

// A raw peer that connects and then says nothing.
int connectSilently(const std::filesystem::path& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and the last byte is never written, so the path stays terminated.
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  // Succeeds as soon as the connection is queued, before the server accepts it, so callers must
  // run the event loop before expecting any effect.
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// True once the server has closed the peer's connection.
bool closedByServer(int fd) {
  char byte;
  // A closed connection reads as 0 bytes. An open but silent one gives -1 at once because of
  // MSG_DONTWAIT, so the call does not block.
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

void serveFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Idle peers of our own user neither stay forever nor pile up past the bound.
TEST(LinkHandoff, IdleConnectionsAreDroppedAndBounded) {
  application();
  QTemporaryDir dir;
  const std::filesystem::path socket = dir.filePath("links.sock").toStdString();
  std::vector<std::string> received;
  // Sets an idle limit of 1000 ms and room for two connections, so the third peer is the one over
  // the bound.
  LinkHandoffServer server(socket, [&](std::string uri) { received.push_back(std::move(uri)); },
                           {std::chrono::milliseconds(1000), 2});
  ASSERT_TRUE(server.listen());
  const int first = connectSilently(socket);
  serveFor(50);
  const int second = connectSilently(socket);
  serveFor(50);
  const int third = connectSilently(socket);
  serveFor(100);
  EXPECT_FALSE(closedByServer(first));
  EXPECT_FALSE(closedByServer(second));
  EXPECT_TRUE(closedByServer(third)) << "a connection past the bound is closed at once";
  // About 200 ms have passed since the first connection, well inside the limit. Another 1200 ms
  // takes both of the remaining peers past it.
  serveFor(1200);
  EXPECT_TRUE(closedByServer(first)) << "an idle connection is dropped";
  EXPECT_TRUE(closedByServer(second));
  for (const int fd : {first, second, third}) ::close(fd);
  // The dropped connections free their places.
  EXPECT_TRUE(handOff(socket, "tarnwick://activate?code=ABCDEFGH"));
  EXPECT_TRUE(handOff(socket, "tarnwick://device-login?code=ABCDEFGH"));
  EXPECT_EQ(received.size(), 2u);
}

TEST(LinkHandoff, NoRunningClientMeansNoHandOff) {
  QTemporaryDir dir;
  // Nothing ever listens on this path; the short timeout keeps the failure quick.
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
