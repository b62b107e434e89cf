#include "platform/sql/transaction.h"

#include "platform/sql/connection.h"

namespace tw::sql {

Transaction::Transaction(Connection& connection)
    : connection_(connection), changesBefore_(connection.pendingChanges()) {
  if (connection_.depth_ == 0 && !connection_.inTransaction()) {
    // IMMEDIATE takes the write lock at once, so two connections on one file never
    // deadlock upgrading a read lock.
    connection_.exec("BEGIN IMMEDIATE");
  } else {
    savepoint_ = "tw_sp" + std::to_string(connection_.depth_);
    connection_.exec("SAVEPOINT " + savepoint_);
  }
  ++connection_.depth_;
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    rollback();
  } catch (...) {
    // A destructor must not throw; SQLite rolls a failed transaction back by itself.
  }
}

void Transaction::commit() {
  if (!open_) return;
  open_ = false;
  --connection_.depth_;
  try {
    connection_.exec(savepoint_.empty() ? "COMMIT" : "RELEASE " + savepoint_);
  } catch (...) {
    if (savepoint_.empty() && connection_.inTransaction()) {
      try {
        connection_.exec("ROLLBACK");
      } catch (...) {
      }
    }
    connection_.restoreChanges(changesBefore_);
    throw;
  }
}

void Transaction::rollback() {
  if (!open_) return;
  open_ = false;
  --connection_.depth_;
  // Rolled-back writes changed nothing: watchers must not hear of them.
  connection_.restoreChanges(changesBefore_);
  if (savepoint_.empty()) {
    if (connection_.inTransaction()) connection_.exec("ROLLBACK");
  } else {
    connection_.exec("ROLLBACK TO " + savepoint_);
    connection_.exec("RELEASE " + savepoint_);
  }
}

}  // namespace tw::sql
