// A second start finds the first one's sockets however deep the data folder lies, and the
// sockets' folder outside it is private to the user.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "base/instance_socket.h"
#include "linux/runner/instance_handoff.h"

namespace tw::host {
namespace {

using namespace std::chrono_literals;

// A data folder whose path is exactly `depth` bytes long, under a fresh temporary folder.
QString dataFolderOfDepth(const QTemporaryDir& root, int depth) {
  QString path = root.path() + "/data";
  while (path.size() < depth)
    path += "/" + QString(std::min<int>(20, depth - path.size() - 1), QLatin1Char('d'));
  path.truncate(depth);
  if (path.endsWith('/')) path[path.size() - 1] = 'e';
  EXPECT_TRUE(QDir().mkpath(path));
  ::chmod(path.toLocal8Bit().constData(), 0700);
  return path;
}

// Restores XDG_RUNTIME_DIR as the test found it.
class RuntimeDir {
 public:
  explicit RuntimeDir(const char* value) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    if (value)
      ::setenv("XDG_RUNTIME_DIR", value, 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }
  ~RuntimeDir() {
    if (old_)
      ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }

 private:
  std::optional<std::string> old_;
};

void ensureApplication() {
  static int argc = 1;
  static char name[] = "test_runner_handoff";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// The second start asks from its own thread (it blocks on the answer) while the first serves.
bool activateFrom(const QString& dataDir, const QString& token, ActivationServer&) {
  auto asked =
      std::async(std::launch::async, [&] { return askRunningInstanceToActivate(dataDir, token); });
  while (asked.wait_for(5ms) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return asked.get();
}

TEST(InstanceHandoff, ASecondStartActivatesTheFirstAtAnyDepth) {
  ensureApplication();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QTemporaryDir runtime;
  ::chmod(runtime.path().toLocal8Bit().constData(), 0700);
  const QByteArray runtimePath = runtime.path().toLocal8Bit();
  QTemporaryDir open;
  ::chmod(open.path().toLocal8Bit().constData(), 0755);
  const QByteArray openPath = open.path().toLocal8Bit();
  struct Case {
    const char* name;
    int depth;
    const char* runtime;
  };
  const Case cases[] = {
      {"shallow", 40, runtimePath.constData()},
      {"120 bytes, private runtime folder", 120, runtimePath.constData()},
      {"120 bytes, no runtime folder", 120, nullptr},
      {"120 bytes, a runtime folder others may enter", 120, openPath.constData()},
      {"200 bytes, no runtime folder", 200, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeDir env(c.runtime);
    const QString dataDir = dataFolderOfDepth(root, c.depth);
    ASSERT_EQ(dataDir.toUtf8().size(), c.depth);
    const std::filesystem::path socket = instanceSocketPath(dataDir.toStdString(), "activate.sock");
    EXPECT_LT(socket.string().size() + 9, sizeof(sockaddr_un{}.sun_path)) << socket;
    // Outside the data folder, its folder is this user's alone.
    if (!socket.string().starts_with(dataDir.toStdString())) {
      struct stat st {};
      ASSERT_EQ(::lstat(socket.parent_path().c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, ::geteuid());
      EXPECT_EQ(st.st_mode & 077, 0u);
      EXPECT_NE(socket.parent_path().string(), std::string(openPath.constData()));
    }

    const QString other = dataFolderOfDepth(root, c.depth - 1);
    const std::filesystem::path otherSocket =
        instanceSocketPath(other.toStdString(), "activate.sock");
    {
      QString taken;
      ActivationServer first(dataDir, [&](const QString& token) { taken = token; });
      ASSERT_TRUE(first.listen());
      EXPECT_TRUE(activateFrom(dataDir, "tok-1", first));
      EXPECT_EQ(taken, "tok-1");
      // Another data folder has its own first start: this one is not it.
      EXPECT_NE(otherSocket, socket);
      EXPECT_FALSE(activateFrom(other, "tok-2", first));
      EXPECT_EQ(taken, "tok-1");
    }
    for (const auto& s : {socket, otherSocket})
      if (s.parent_path().string().starts_with("/tmp/tarnwick-")) ::rmdir(s.parent_path().c_str());
  }
}

// A folder someone else made first under the name the fallback would take, or one anyone may
// enter, is never used.
TEST(InstanceHandoff, AFallbackFolderOthersCouldEnterIsRefused) {
  ensureApplication();
  QTemporaryDir root;
  RuntimeDir env(nullptr);
  const QString dataDir = dataFolderOfDepth(root, 130);
  const std::filesystem::path socket = instanceSocketPath(dataDir.toStdString(), "links.sock");
  const std::filesystem::path folder = socket.parent_path();
  ASSERT_TRUE(folder.string().starts_with("/tmp/")) << folder;
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  const std::filesystem::path refused = instanceSocketPath(dataDir.toStdString(), "links.sock");
  EXPECT_NE(refused.parent_path(), folder);
  ActivationServer server(dataDir, {});
  EXPECT_FALSE(server.listen());
  ::rmdir(folder.c_str());
  // A symbolic link in its place is refused too.
  QTemporaryDir elsewhere;
  ::chmod(elsewhere.path().toLocal8Bit().constData(), 0700);
  ASSERT_EQ(::symlink(elsewhere.path().toLocal8Bit().constData(), folder.c_str()), 0);
  EXPECT_NE(instanceSocketPath(dataDir.toStdString(), "links.sock").parent_path(), folder);
  ::unlink(folder.c_str());
  // Made afresh, it is used again.
  EXPECT_EQ(instanceSocketPath(dataDir.toStdString(), "links.sock"), socket);
  ::rmdir(folder.c_str());
}

}  // namespace
}  // namespace tw::host
