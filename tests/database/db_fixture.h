// Test fixture: a fresh database on a temporary file, driven by a virtual scheduler.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/database.h"
#include "platform/sql/sql_error.h"
#include "database/db_log.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::db::test {

class DbTest : public ::testing::Test {
 protected:
  DbTest() {
    path_ = std::filesystem::path(::testing::TempDir()) /
            ("tw_db_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++) + ".sqlite");
    std::filesystem::remove(path_);
    setWarningHandler([this](const std::string& line) { warnings.push_back(line); });
    db = std::make_unique<Database>([p = path_.string()] { return p; });
  }
  ~DbTest() override {
    holdersDone();
    db.reset();
    setWarningHandler({});
    std::filesystem::remove(path_);
  }
  // Tests that hold holders drop them here, before the database goes. It runs from TearDown:
  // a destructor would only reach this base version.
  void TearDown() override { holdersDone(); }
  virtual void holdersDone() {}

  template <class T>
  T await(const async::Future<T>& f) {
    scheduler.runUntilIdle();
    f.ignore();  // a failure reaches the test through value()
    if constexpr (std::is_void_v<T>) {
      f.value();
    } else {
      return f.value();
    }
  }
  void idle() { scheduler.runUntilIdle(); }

  // Runs SQL on the worker and waits.
  template <class F>
  auto sync(F fn) {
    return await(db->run(std::move(fn)));
  }
  std::int64_t count(const std::string& sql) {
    return sync([sql](sql::Connection& c) { return *c.scalarInt(sql); });
  }
  void exec(const std::string& sql) {
    sync([sql](sql::Connection& c) { c.exec(sql); });
  }

  static int& counter() {
    static int n = 0;
    return n;
  }

  async::VirtualScheduler scheduler;
  std::filesystem::path path_;
  std::unique_ptr<Database> db;
  std::vector<std::string> warnings;
};

}  // namespace tw::db::test
