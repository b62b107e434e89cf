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
#include "../runner_e2e/runner_host.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using tw::test::Host;
using tw::test::readFile;

int argcStub = 1;
char arg0[] = "test_runner_download_e2e";
char* argvStub[] = {arg0, nullptr};

bool execute(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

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
