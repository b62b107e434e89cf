/*
 * Checks the SQL layer against real SQLite databases: binding, error codes, nested transactions,
 * batches, change tracking and open options. Most tests share a fixture whose in-memory database
 * has a parent, child and grandchild chain of cascading foreign keys plus one unrelated table.
 * Writes go through execute() with bound values, and takeChanges() then tells which tables they
 * touched and empties that record, so its calls must follow the writes they check. The open tests
 * use file paths instead, because they need a reopened or a missing database.
 */
#include <gtest/gtest.h>

#include "platform/sql/batch.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/transaction.h"

using namespace tw::sql;

namespace {

class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec("PRAGMA foreign_keys = ON");
    db.exec(
        "CREATE TABLE parent (id INTEGER NOT NULL PRIMARY KEY, name TEXT);"
        "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES parent (id) ON "
        "DELETE CASCADE);"
        "CREATE TABLE grandchild (child_id INTEGER REFERENCES child (id) ON DELETE CASCADE);"
        "CREATE TABLE other (x TEXT);");
    // Empties the record of touched tables, so that a test sees only its own writes.
    db.takeChanges();
  }
  std::int64_t count(const std::string& table) {
    // COUNT(*) gives one row even for an empty table, so the dereference has a value. A table name
    // cannot be bound as a parameter and is pasted into the SQL, so pass only fixed names.
    return *db.scalarInt("SELECT COUNT(*) FROM " + table);
  }
  // An in-memory database belongs to its connection, and gtest builds a new fixture for each test,
  // so no rows carry over.
  Connection db{":memory:"};
};

TEST_F(SqlTest, BoundTextNeverBecomesSql) {
  const std::string hostile = "x'); DROP TABLE parent; --";
  db.execute("INSERT INTO parent (id, name) VALUES (?, ?)", 1, hostile);
  std::string back;
  db.query(
      "SELECT name FROM parent WHERE id = ?", [&](Statement& s) { back = s.text(0); }, 1);
  EXPECT_EQ(back, hostile);
  EXPECT_EQ(count("parent"), 1);
}

TEST_F(SqlTest, LikeEscapingMatchesLiterally) {
  db.execute("INSERT INTO other (x) VALUES (?)", "a_b");
  db.execute("INSERT INTO other (x) VALUES (?)", "axb");
  db.execute("INSERT INTO other (x) VALUES (?)", "50%");
  auto matches = [&](const std::string& needle) {
    // SQLite sees ESCAPE '\' here, since C++ halves the backslashes. Unescaped, a needle of "_" or
    // "%" would match all three rows; escaped, "_" finds only "a_b" and "%" only "50%".
    return *db.scalarInt("SELECT COUNT(*) FROM other WHERE x LIKE '%' || ? || '%' ESCAPE '\\'",
                         escapeLike(needle));
  };
  EXPECT_EQ(matches("_"), 1);
  EXPECT_EQ(matches("%"), 1);
  EXPECT_EQ(matches("a"), 2);
}

TEST_F(SqlTest, ErrorsCarryCodes) {
  db.execute("INSERT INTO parent (id) VALUES (?)", 1);
  try {
    db.execute("INSERT INTO child (id, parent_id) VALUES (?, ?)", 1, 99);
    FAIL() << "foreign key not enforced";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), 19);           // SQLITE_CONSTRAINT
    // The extended code holds the primary one in its low byte: 787 = 3 * 256 + 19.
    EXPECT_EQ(e.extendedCode(), 787);  // SQLITE_CONSTRAINT_FOREIGNKEY
  }
  // The cached statement stays usable after a failure.
  EXPECT_EQ(db.execute("INSERT INTO child (id, parent_id) VALUES (?, ?)", 1, 1), 1);
}

TEST_F(SqlTest, NestedTransactionsRollBackToTheirSavepoint) {
  {
    Transaction outer(db);
    db.execute("INSERT INTO parent (id) VALUES (?)", 1);
    {
      Transaction inner(db);
      db.execute("INSERT INTO parent (id) VALUES (?)", 2);
    }  // not committed: only the inner write goes
    outer.commit();
  }
  EXPECT_EQ(count("parent"), 1);
  EXPECT_FALSE(db.inTransaction());
  {
    Transaction outer(db);
    db.execute("INSERT INTO parent (id) VALUES (?)", 3);
  }
  // Still the one row from the first block: row 3 went when its transaction left scope without
  // commit().
  EXPECT_EQ(count("parent"), 1);
}

TEST_F(SqlTest, BatchIsAllOrNothing) {
  Batch batch;
  batch.add("INSERT INTO parent (id) VALUES (?)", {Value(1)});
  batch.add("INSERT INTO parent (id) VALUES (?)", {Value(2)});
  batch.add("INSERT INTO parent (id) VALUES (?)", {Value(1)});  // duplicate key
  // The third insert repeats key 1, so the two good inserts before it are undone too, and their
  // table is not reported as changed.
  EXPECT_THROW(batch.run(db), SqlError);
  EXPECT_EQ(count("parent"), 0);
  EXPECT_TRUE(db.takeChanges().empty());
}

TEST_F(SqlTest, ChangesIncludeCascadesAndSkipRollbacks) {
  db.execute("INSERT INTO parent (id) VALUES (?)", 1);
  // Tables reachable through ON DELETE CASCADE are reported with the written one, even for an
  // insert that leaves them empty. The chain runs downwards only: a write to child reports
  // grandchild but not parent.
  EXPECT_EQ(db.takeChanges(), (std::set<std::string>{"parent", "child", "grandchild"}));
  db.execute("INSERT INTO other (x) VALUES (?)", "a");
  EXPECT_EQ(db.takeChanges(), (std::set<std::string>{"other"}));
  db.execute("INSERT INTO child (id, parent_id) VALUES (?, ?)", 5, 1);
  EXPECT_EQ(db.takeChanges(), (std::set<std::string>{"child", "grandchild"}));
  {
    Transaction tx(db);
    db.execute("DELETE FROM other");
  }
  EXPECT_TRUE(db.takeChanges().empty());
  db.query("SELECT * FROM parent", [](Statement&) {});
  EXPECT_TRUE(db.takeChanges().empty());
}

TEST(SqlText, PlaceholdersAndChunks) {
  EXPECT_EQ(placeholders(1), "(?)");
  EXPECT_EQ(placeholders(3), "(?, ?, ?)");
  struct Case {
    std::size_t keys;
    std::vector<std::size_t> sizes;
  };
  for (const Case& c :
       std::vector<Case>{{0, {}}, {900, {900}}, {901, {900, 1}}, {1800, {900, 900}}}) {
    std::vector<int> keys(c.keys);
    std::vector<std::size_t> sizes;
    // A chunk holds at most 900 keys, so 901 keys give 900 and 1. No keys give no chunk at all,
    // not an empty one.
    for (const auto& chunk : chunked(keys)) sizes.push_back(chunk.size());
    EXPECT_EQ(sizes, c.sizes) << c.keys;
  }
}

TEST(SqlOpen, DefensiveConnectionRunsNoTriggers) {
  const std::string path = ::testing::TempDir() + "/defensive.sqlite";
  // A file left by an earlier run would make CREATE TABLE fail. The result is ignored because the
  // file is usually absent.
  std::remove(path.c_str());
  {
    Connection c(path);
    c.exec(
        "CREATE TABLE t (x INTEGER); CREATE TABLE log (y INTEGER);"
        "CREATE TRIGGER tr AFTER INSERT ON t BEGIN INSERT INTO log VALUES (1); END;");
  }
  Connection c(path, OpenOptions{.defensive = true});
  c.execute("INSERT INTO t (x) VALUES (?)", 1);
  // The trigger stored in the file would have added a row to log; the insert into t itself went
  // through.
  EXPECT_EQ(*c.scalarInt("SELECT COUNT(*) FROM log"), 0);
  c.checkIntegrity();
}

TEST(SqlOpen, MissingFileWithoutCreateFails) {
  EXPECT_THROW(Connection("/nonexistent-dir/x.sqlite", OpenOptions{.create = false}), SqlError);
}

}  // namespace
