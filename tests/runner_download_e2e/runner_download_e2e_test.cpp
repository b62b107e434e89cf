// The real host at start with a current subscription whose file is still to come, served by a
// loopback server that never answers: start-up finishes first, and the profile is asked for once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <signal.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../core_standin_methods/http_origin.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

int argcStub = 1;
char arg0[] = "test_runner_download_e2e";
char* argvStub[] = {arg0, nullptr};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool execute(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// One host process with a data folder of the test's own; its output is gathered as it comes.
class Host {
 public:
  explicit Host(const QString& dataDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNWICK_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir + QStringLiteral("-xdg"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataDir + QStringLiteral("-xdg-config"));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(TW_BIN_DIR "/Tarnwick"));
  }
  ~Host() {
    if (process_.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }
  // Waits on the output itself; the cap only ends a broken run.
  bool waitForLine(const std::string& text) {
    QDeadlineTimer deadline(60000);
    while (output().find(text) == std::string::npos) {
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
        return output().find(text) != std::string::npos;
      process_.waitForReadyRead(200);
    }
    return true;
  }
  const std::string& output() {
    seen_ += process_.readAll().toStdString();
    return seen_;
  }
  void stop() {
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    process_.waitForFinished(30000);
    output();
  }

 private:
  QProcess process_;
  std::string seen_;
};

TEST(RunnerDownload, StartUpFinishesBeforeASlowSubscriptionAndAsksForItOnce) {
  static QCoreApplication app(argcStub, argvStub);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString data = dir.filePath(QStringLiteral("data"));
  const fs::path home(data.toStdString());
  {
    Host first(data);  // makes the database at its schema
    ASSERT_TRUE(first.waitForLine("start-up finished")) << first.output();
    first.stop();
  }
  HttpOrigin slow;
  slow.route("/sub", "");  // accepts and never answers
  ASSERT_TRUE(execute(
      home / "database.sqlite",
      "INSERT INTO profiles (id, type, label, url, extend_type, auto_update_duration_millis,"
      " auto_update, selected_map, unfold_set) VALUES (7, 'url', 'Slow', '" +
          slow.url("/sub") + "', 'standard', 0, 1, '{}', '[]')"));
  Json stored = Json::parse(readFile(home / "shared_preferences.json"));
  Json config = Json::parse(stored.at("config").get<std::string>());
  config["currentProfileId"] = 7;
  stored["config"] = config.dump();
  std::ofstream(home / "shared_preferences.json") << stored.dump();

  Host host(data);
  ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();
  // The download gives up after its 20 s only now, after start-up, and it was the only one.
  ASSERT_TRUE(host.waitForLine("getFileResponseForUrl error")) << host.output();
  const std::string& out = host.output();
  EXPECT_LT(out.find("start-up finished"), out.find("getFileResponseForUrl error")) << out;
  EXPECT_EQ(slow.requests().size(), 1u) << out;
  host.stop();
  EXPECT_FALSE(fs::exists(home / "profiles" / "7.yaml"));
}

}  // namespace
