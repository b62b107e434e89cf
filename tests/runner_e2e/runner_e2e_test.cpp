// Starts the real host with a fresh data directory and the stand-in core, and watches what it does.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <signal.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

QString bin(const char* name) { return QStringLiteral(TW_BIN_DIR "/") + QString::fromUtf8(name); }

int argcStub = 1;
char arg0[] = "test_runner_e2e";
char* argvStub[] = {arg0, nullptr};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One host process; its output is gathered as it comes.
class Host {
 public:
  Host(const QString& dataDir, QStringList arguments = {}, QProcessEnvironment extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNWICK_DATA_DIR"), dataDir);
    // The client registers its link scheme with the desktop: keep that inside the test.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir + QStringLiteral("-xdg"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataDir + QStringLiteral("-xdg-config"));
    // A system-proxy switch must never reach the machine's own desktop settings.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(bin("Tarnwick"), arguments);
  }
  ~Host() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }
  // Waits on the output itself, so no fixed pause is needed; the cap only ends a broken run.
  bool waitForLine(const std::string& text) {
    QDeadlineTimer deadline(60000);
    while (output().find(text) == std::string::npos) {
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
        return output().find(text) != std::string::npos;
      process_.waitForReadyRead(200);
    }
    return true;
  }
  bool waitForExit() {
    const bool ended = process_.waitForFinished(60000);
    output();
    return ended;
  }
  const std::string& output() {
    seen_ += process_.readAll().toStdString();
    return seen_;
  }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
  std::string seen_;
};

int schemaVersion(const fs::path& database) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return version;
}

std::vector<std::string> tracedMethods(const fs::path& trace) {
  std::vector<std::string> methods;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    methods.push_back(Json::parse(line).value("method", ""));
  return methods;
}

// The stand-in cores the host started (its children by that name).
std::vector<pid_t> coresOf(qint64 host) {
  std::vector<pid_t> cores;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = readFile(entry.path() / "stat");
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > stat.size())
      continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    if (stat.substr(open + 1, close - open - 1) == "TarnwickCore" && parent == host)
      cores.push_back(static_cast<pid_t>(std::stol(stat)));
  }
  return cores;
}

// Gone, or only a zombie waiting for whoever adopted it.
bool ended(pid_t pid) {
  const std::string stat = readFile(fs::path("/proc") / std::to_string(pid) / "stat");
  const auto close = stat.rfind(')');
  return stat.empty() ||
         (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

class RunnerEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { static QCoreApplication app(argcStub, argvStub); }
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString data() const { return dir.filePath(QStringLiteral("data")); }
  fs::path at(const char* name) const { return fs::path(data().toStdString()) / name; }
  QProcessEnvironment traced() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("TARNWICK_CORE_TRACE"), dir.filePath(QStringLiteral("trace.jsonl")));
    return env;
  }
  // Stored settings with the controller open and no secret yet.
  void seedOpenController() const {
    fs::create_directories(at(""));
    const Json config = {{"patchClashConfig", {{"external-controller", "127.0.0.1:9090"}}}};
    std::ofstream(at("shared_preferences.json"))
        << Json{{"config", config.dump()}, {"version", 1}}.dump();
  }

  QTemporaryDir dir;
};

TEST_F(RunnerEndToEnd, AFreshStartRunsTheMainRoadAndSigtermEndsBothProcesses) {
  seedOpenController();
  Host host(data(), {}, traced());
  ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();

  EXPECT_TRUE(fs::exists(at("tarnwick.lock")));
  EXPECT_EQ(schemaVersion(at("database.sqlite")), 22);
  const Json stored = Json::parse(readFile(at("shared_preferences.json")));
  const Json config = Json::parse(stored.at("config").get<std::string>());
  const std::string secret = config["patchClashConfig"].value("secret", "");
  EXPECT_EQ(secret.size(), 32u) << "the open controller got its secret";
  EXPECT_TRUE(fs::exists(at("GEOIP.metadb")));
  EXPECT_TRUE(fs::exists(data().toStdString() + "-xdg/applications/tarnwick.desktop"));
  EXPECT_EQ(host.output().find("trustCoreRoots error"), std::string::npos)
      << "the core's CA bundle is in place";
  EXPECT_FALSE(fs::exists(data().toStdString() + "-xdg-config/autostart/tarnwick.desktop"))
      << "launch at login is off";

  // The core connected, was initialised, and the (empty) current profile was applied.
  const auto methods = tracedMethods(dir.filePath(QStringLiteral("trace.jsonl")).toStdString());
  const auto init = std::find(methods.begin(), methods.end(), "initClash");
  ASSERT_NE(init, methods.end()) << host.output();
  EXPECT_NE(std::find(init, methods.end(), "setupConfig"), methods.end());
  const std::vector<pid_t> cores = coresOf(host.process().processId());
  ASSERT_EQ(cores.size(), 1u);

  ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
  ASSERT_TRUE(host.waitForExit());
  EXPECT_EQ(host.process().exitCode(), 0) << host.output();
  QDeadlineTimer deadline(20000);
  while (!ended(cores[0]) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_TRUE(ended(cores[0])) << "the core outlived the client";

  // The next start finds the secret and writes the settings no more.
  const std::string before = readFile(at("shared_preferences.json"));
  Host again(data());
  ASSERT_TRUE(again.waitForLine("start-up finished")) << again.output();
  const Json after = Json::parse(readFile(at("shared_preferences.json")));
  EXPECT_EQ(
      Json::parse(after.at("config").get<std::string>())["patchClashConfig"].value("secret", ""),
      secret);
}

bool execute(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

TEST_F(RunnerEndToEnd, TheCurrentProfileIsAppliedAtStart) {
  {
    Host first(data());  // makes the database at its schema
    ASSERT_TRUE(first.waitForLine("start-up finished")) << first.output();
    ::kill(static_cast<pid_t>(first.process().processId()), SIGTERM);
    ASSERT_TRUE(first.waitForExit());
  }
  fs::create_directories(at("profiles"));
  std::ofstream(at("profiles") / "7.yaml")
      << "proxies: []\nrules:\n  - DOMAIN,example.org,DIRECT\n  - MATCH,DIRECT\n";
  ASSERT_TRUE(execute(
      at("database.sqlite"),
      "INSERT INTO profiles (id, type, label, url, extend_type, auto_update_duration_millis,"
      " auto_update, selected_map, unfold_set) VALUES (7, 'file', 'Home', '', 'standard', 0, 0,"
      " '{}', '[]')"));
  Json stored = Json::parse(readFile(at("shared_preferences.json")));
  Json config = Json::parse(stored.at("config").get<std::string>());
  config["currentProfileId"] = 7;
  stored["config"] = config.dump();
  std::ofstream(at("shared_preferences.json")) << stored.dump();

  Host host(data(), {}, traced());
  ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();
  EXPECT_NE(host.output().find("setup ===> Home"), std::string::npos) << host.output();
  std::ifstream trace(dir.filePath(QStringLiteral("trace.jsonl")).toStdString());
  bool applied = false;
  for (std::string line; std::getline(trace, line);) {
    const Json frame = Json::parse(line);
    if (frame.value("method", "") == "setupConfig" && frame["arguments"].contains("base"))
      applied = frame["arguments"]["base"].value("path", "").find("7.yaml") != std::string::npos;
  }
  EXPECT_TRUE(applied) << "the core was set up with the stored profile";
}

TEST_F(RunnerEndToEnd, ASecondInstanceSaysSoAndLeavesWithCodeZero) {
  Host first(data());
  ASSERT_TRUE(first.waitForLine("start-up finished")) << first.output();
  Host second(data(), {QStringLiteral("tarnwick://activate?code=ABCDEFGH")});
  ASSERT_TRUE(second.waitForExit());
  EXPECT_EQ(second.process().exitCode(), 0);
  EXPECT_NE(second.output().find("another instance owns the data directory, exiting"),
            std::string::npos)
      << second.output();
  EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST_F(RunnerEndToEnd, AFailedStartShowsTheErrorScreen) {
  fs::create_directories(at(""));
  std::ofstream(at("database.sqlite")) << "this is not a database, and start-up must say so";
  QProcessEnvironment env;
  env.insert(QStringLiteral("TARNWICK_SCREENSHOT"), dir.filePath(QStringLiteral("error.png")));
  Host host(data(), {}, env);
  ASSERT_TRUE(host.waitForExit());
  EXPECT_NE(host.output().find("start-up failed: "), std::string::npos) << host.output();
  EXPECT_NE(host.output().find("screenshot saved"), std::string::npos) << host.output();
  // Nothing was lost: the file that failed is still there as it was.
  EXPECT_EQ(readFile(at("database.sqlite")), "this is not a database, and start-up must say so");
}

}  // namespace
