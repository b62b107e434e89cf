// DAVClient against a WebDAV server on loopback: ping, upload, download, auth, redirects, caps.
#include "base/common_print.h"
#include "base/compact_error.h"
#include "common/dav_client.h"
#include "base/file_ext.h"
#include "base/http_client_exception.h"
#include "base/message_exception.h"
#include "common/backup_exception.h"
#include "common_test_dir.h"
#include "dav_test_server.h"
#include "platform/async/qt_scheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <fstream>

namespace tw {
namespace {

namespace fs = std::filesystem;

// Qt allows one application object per process, so it is a function-local static shared by all
// tests. QCoreApplication keeps references to argc and argv, which therefore must be static as
// well.
QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "test_common_dav";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  test::DavTestServer::trustCertificate();
  return app;
}

// Processes Qt events until the future is ready, since blocking this thread would stop the events
// it depends on. False means the 30 seconds ran out, so callers assert the result before they
// touch the value.
template <typename T>
bool waitFor(const async::Future<T>& future) {
  // Bounded so a broken client fails the test instead of hanging it.
  QDeadlineTimer deadline(30000);
  while (!future.isReady() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return future.isReady();
}

// Catches what reading the value throws, so the error can be printed or rethrown. Returns null if
// the future succeeded.
template <typename T>
std::exception_ptr errorOf(const async::Future<T>& future) {
  try {
    future.value();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DavClientTest : public ::testing::Test {
 protected:
  // The defaults match the account the fixture's server accepts, so a test changes only the part
  // it wants to go wrong.
  DAVProps props(const QString& base = QStringLiteral("/dav"),
                 std::string password = "secret") const {
    return {server.url(base).toStdString(), "alice", std::move(password), "backup.zip"};
  }

  QCoreApplication& app = application();  // first: the scheduler and the server need it
  async::QtScheduler scheduler;
  test::DavTestServer server{QStringLiteral("alice"), QStringLiteral("secret")};
  test::TempDir dir;
};

TEST_F(DavClientTest, UploadThenDownloadRoundTrips) {
  DAVClient client(props());
  // Big enough that the body is unlikely to travel in a single read or write.
  const std::string archive(300000, 'z');
  safeWriteAsBytes(dir.path / "backup.zip", archive);

  auto uploaded = client.upload(dir.path / "backup.zip");
  ASSERT_TRUE(waitFor(uploaded));
  ASSERT_FALSE(uploaded.hasError()) << compactError(errorOf(uploaded));
  // The server starts without this folder, so the upload must have created it before storing the
  // file.
  EXPECT_TRUE(server.collections.contains(QStringLiteral("/dav/Tarnwick")));
  EXPECT_EQ(server.files.value(QStringLiteral("/dav/Tarnwick/backup.zip")).toStdString(), archive);

  // A second upload finds the folder (405) and replaces the file.
  safeWriteAsBytes(dir.path / "backup.zip", "second");
  auto again = client.upload(dir.path / "backup.zip");
  ASSERT_TRUE(waitFor(again));
  ASSERT_FALSE(again.hasError()) << compactError(errorOf(again));
  EXPECT_EQ(server.files.value(QStringLiteral("/dav/Tarnwick/backup.zip")), QByteArray("second"));

  auto downloaded = client.download(dir.path / "download.zip");
  ASSERT_TRUE(waitFor(downloaded));
  ASSERT_FALSE(downloaded.hasError()) << compactError(errorOf(downloaded));
  EXPECT_EQ(slurp(dir.path / "download.zip"), "second");

  // Credentials were sent only after the server asked for them.
  ASSERT_FALSE(server.log.isEmpty());
  // The first request goes out bare, and the client signs in only once it has been challenged.
  EXPECT_FALSE(server.log.first().authorized);
}

TEST_F(DavClientTest, PingAnswersTrueOrFalse) {
  DAVClient good(props());
  auto ok = good.ping();
  ASSERT_TRUE(waitFor(ok));
  EXPECT_TRUE(ok.value());
  // A ping is an OPTIONS request on the base folder. The base was given as /dav, and the client
  // adds the closing slash.
  EXPECT_EQ(server.log.last().method, QStringLiteral("OPTIONS"));
  EXPECT_EQ(server.log.last().path, QStringLiteral("/dav/"));

  std::vector<std::string> lines;
  // The printer writes into a local vector, so it has to be removed again before this test
  // returns.
  commonPrint().setPrinter([&](const std::string& line) { lines.push_back(line); });
  DAVClient wrong(props(QStringLiteral("/dav"), "wrong"));
  auto refused = wrong.ping();
  ASSERT_TRUE(waitFor(refused));
  EXPECT_FALSE(refused.value());

  // Listening on port 0 lets the system pick a free port. Closing it straight away leaves a port
  // where a connection should be refused.
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const quint16 deadPort = closed.serverPort();
  closed.close();
  DAVClient nobody({"https://127.0.0.1:" + std::to_string(deadPort), "a", "b", "backup.zip"});
  auto unreachable = nobody.ping();
  ASSERT_TRUE(waitFor(unreachable));
  EXPECT_FALSE(unreachable.value());
  commonPrint().setPrinter({});
  // One line for each failed ping: a ping never fails its future, so the log is the only place the
  // reason appears.
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the message free to vary.
  EXPECT_EQ(lines[0].rfind("[APP] dav ping error DAVException: OPTIONS / answered 401", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("[APP] dav ping error HttpClientException(connectionError)", 0), 0u)
      << lines[1];
}

TEST_F(DavClientTest, RefusedAnswersThrowDAVException) {
  DAVClient client(props());
  auto missing = client.download(dir.path / "out.zip");
  ASSERT_TRUE(waitFor(missing));
  try {
    std::rethrow_exception(errorOf(missing));
  } catch (const DAVException& e) {
    EXPECT_EQ(e.method(), "GET");
    // The path in the exception is relative to the base address, so /dav is not part of it.
    EXPECT_EQ(e.path(), "/Tarnwick/backup.zip");
    EXPECT_EQ(e.status(), 404);
    EXPECT_EQ(e.body(), "no such file");
  }
  // The error body must not end up in the target file, nor may an empty file be left there.
  EXPECT_FALSE(fs::exists(dir.path / "out.zip"));

  // The key is the method and the full server path, so only the folder creation is refused. This
  // 403 has to stop the upload, unlike the 405 for a folder that already exists.
  server.forcedStatus.insert(QStringLiteral("MKCOL /dav/Tarnwick"), 403);
  safeWriteAsBytes(dir.path / "backup.zip", "x");
  auto forbidden = client.upload(dir.path / "backup.zip");
  ASSERT_TRUE(waitFor(forbidden));
  try {
    std::rethrow_exception(errorOf(forbidden));
  } catch (const DAVException& e) {
    EXPECT_EQ(e.method(), "MKCOL");
    EXPECT_EQ(e.status(), 403);
  }
  EXPECT_TRUE(server.files.isEmpty());  // no PUT after the failed MKCOL

  DAVClient wrong(props(QStringLiteral("/dav"), "wrong"));
  // A rejected sign-in ends as a 401 error and is not retried without end.
  auto unauthorized = wrong.upload(dir.path / "backup.zip");
  ASSERT_TRUE(waitFor(unauthorized));
  try {
    std::rethrow_exception(errorOf(unauthorized));
  } catch (const DAVException& e) {
    EXPECT_EQ(e.status(), 401);
  }
}

TEST_F(DavClientTest, FollowsRedirectsWithinTheServer) {
  server.files.insert(QStringLiteral("/dav/Tarnwick/backup.zip"), "moved content");
  // Only the /old path redirects, and the file lives under /dav, so the content can arrive only if
  // the redirect is followed.
  server.redirects.insert(QStringLiteral("/old/Tarnwick/backup.zip"),
                          server.url(QStringLiteral("/dav/Tarnwick/backup.zip")));
  // The base ends in a slash here, and joining must not double it, or the request would miss the
  // redirect's key.
  DAVClient client(props(QStringLiteral("/old/")));
  auto downloaded = client.download(dir.path / "d.zip");
  ASSERT_TRUE(waitFor(downloaded));
  ASSERT_FALSE(downloaded.hasError()) << compactError(errorOf(downloaded));
  EXPECT_EQ(slurp(dir.path / "d.zip"), "moved content");
}

TEST_F(DavClientTest, DownloadCapAndTruncationKeepTheOldFile) {
  server.files.insert(QStringLiteral("/dav/Tarnwick/backup.zip"), "x");
  // The old content is the witness: each failed download below must leave it untouched.
  safeWriteAsBytes(dir.path / "d.zip", "previous");
  // The 2 MiB body is twice the 1 MiB cap set below.
  server.hugeBody = QByteArray(2 << 20, 'h');
  DavLimits limits;
  limits.maxDownloadBytes = 1 << 20;
  DAVClient capped(props(), limits);
  auto tooLarge = capped.download(dir.path / "d.zip");
  ASSERT_TRUE(waitFor(tooLarge));
  EXPECT_TRUE(tooLarge.hasError());
  // Said as what it is, not as a refused request with the status of a good answer.
  try {
    tooLarge.value();
  } catch (const BackupException& e) {
    EXPECT_EQ(e.failure(), BackupFailure::tooLarge);
  } catch (...) {
    ADD_FAILURE() << compactError(std::current_exception());
  }
  EXPECT_EQ(slurp(dir.path / "d.zip"), "previous");
  // Unannounced, the answer is stopped where it passes the cap, in the same words.
  server.unannouncedBodies = true;
  auto endless = capped.download(dir.path / "d.zip");
  ASSERT_TRUE(waitFor(endless));
  try {
    endless.value();
    ADD_FAILURE() << "an answer past the cap was kept";
  } catch (const BackupException& e) {
    EXPECT_EQ(e.failure(), BackupFailure::tooLarge);
  } catch (...) {
    ADD_FAILURE() << compactError(std::current_exception());
  }
  EXPECT_EQ(slurp(dir.path / "d.zip"), "previous");
  server.unannouncedBodies = false;

  server.truncateBodies = true;
  DAVClient client(props());
  // The connection delivers less than the full body. That must count as an error and not as a
  // short but complete file.
  auto cut = client.download(dir.path / "d.zip");
  ASSERT_TRUE(waitFor(cut));
  EXPECT_TRUE(cut.hasError());
  EXPECT_EQ(slurp(dir.path / "d.zip"), "previous");
  // Only d.zip may be in the folder, so a temporary file left by any of the three failed downloads
  // would raise the count.
  size_t leftovers = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path)) ++leftovers;
  EXPECT_EQ(leftovers, 1u);  // no partial file stays behind
}

TEST_F(DavClientTest, FileNameIsOneSegment) {
  // An empty name falls back to backup.zip. Characters with a meaning in URLs are percent-encoded,
  // so a space becomes %20 and a percent sign becomes %25.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"backup.zip", "/Tarnwick/backup.zip"},
      {"", "/Tarnwick/backup.zip"},
      {"my backup.zip", "/Tarnwick/my%20backup.zip"},
      {"50%.zip", "/Tarnwick/50%25.zip"},
  };
  for (const auto& [name, path] : cases) {
    DAVClient client({"https://127.0.0.1:1/", "u", "p", name});
    EXPECT_EQ(client.remoteFilePath(), path);
  }
  // Names with a separator or a control character, and the parent folder name, are refused and not
  // encoded, since each could address something other than one file in the folder.
  for (const std::string name : {"../etc/x", "..", "a/b", "a\\b", "a\nb"}) {
    DAVClient client({"https://127.0.0.1:1/", "u", "p", name});
    EXPECT_THROW(client.remoteFilePath(), std::invalid_argument) << name;
    // The same refusal reaches a caller of download through the future, not as an exception from
    // the call itself.
    auto upload = client.download(dir.path / "never.zip");
    ASSERT_TRUE(waitFor(upload));
    EXPECT_TRUE(upload.hasError());
  }
}

// The password never crosses the wire in the clear: an http address, even to this machine, is
// refused with a reason before its first request (no sign-in there can keep the password off
// the wire), and no credentials go to another server a redirect points at.
TEST_F(DavClientTest, BasicCredentialsGoOnlyOverHttpsToTheServersOwnOrigin) {
  test::DavTestServer plain(QStringLiteral("alice"), QStringLiteral("secret"),
                            test::DavTestServer::Scheme::http);
  DAVClient overHttp({plain.url(QStringLiteral("/dav")).toStdString(), "alice", "secret", ""});
  std::vector<std::string> lines;
  commonPrint().setPrinter([&](const std::string& line) { lines.push_back(line); });
  // Ping reduces the refusal to false, while the download below passes on the message that
  // explains it.
  auto refused = overHttp.ping();
  ASSERT_TRUE(waitFor(refused));
  EXPECT_FALSE(refused.value());
  auto fetched = overHttp.download(dir.path / "h.zip");
  ASSERT_TRUE(waitFor(fetched));
  try {
    fetched.value();
    ADD_FAILURE() << "an http download ran";
  } catch (const MessageException& e) {
    EXPECT_NE(e.message().find("http"), std::string::npos) << e.message();
  }
  // The server's empty log shows that the refusal came before any request, not after a failed
  // sign-in.
  EXPECT_TRUE(plain.log.isEmpty()) << "a request went out over http";

  // A second server listens on its own port, which makes it a different origin even on the same
  // host and with the same account.
  test::DavTestServer other(QStringLiteral("alice"), QStringLiteral("secret"));
  server.redirects.insert(QStringLiteral("/dav/Tarnwick/backup.zip"),
                          other.url(QStringLiteral("/dav/Tarnwick/backup.zip")));
  other.files.insert(QStringLiteral("/dav/Tarnwick/backup.zip"), "elsewhere");
  DAVClient redirected(props());
  auto moved = redirected.download(dir.path / "r.zip");
  ASSERT_TRUE(waitFor(moved));
  // The file is there and the password would be right, but the client withholds it, so the
  // download has to fail.
  EXPECT_TRUE(moved.hasError());
  // Shows that the redirect was followed. With an empty log the loop below would pass without
  // checking anything.
  ASSERT_FALSE(other.log.isEmpty());
  for (const auto& entry : other.log) EXPECT_FALSE(entry.authorized);
  EXPECT_FALSE(fs::exists(dir.path / "r.zip"));

  // Schemes other than https are refused, and so is an address with no scheme at all.
  for (const std::string uri : {"ftp://127.0.0.1/dav", "file:///tmp", "dav.example"}) {
    DAVClient refusedScheme({uri, "alice", "secret", ""});
    auto attempt = refusedScheme.ping();
    ASSERT_TRUE(waitFor(attempt));
    EXPECT_FALSE(attempt.value()) << uri;
  }
  commonPrint().setPrinter({});
}

}  // namespace
}  // namespace tw
