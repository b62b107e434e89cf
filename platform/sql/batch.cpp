/*
 * Collects statements with each distinct SQL text stored once, then replays them in one
 * transaction through the connection's statement cache.
 */
#include "platform/sql/batch.h"

#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

namespace tw::sql {

void Batch::add(const std::string& sql, std::vector<Value> params) {
  std::size_t index = sqls_.size();
  // A run of the same SQL matches here and skips the linear search below.
  if (!entries_.empty() && sqls_[entries_.back().sql] == sql) {
    index = entries_.back().sql;
  } else {
    for (std::size_t i = 0; i < sqls_.size(); ++i) {
      if (sqls_[i] == sql) {
        index = i;
        break;
      }
    }
    if (index == sqls_.size()) sqls_.push_back(sql);
  }
  entries_.push_back(Entry{index, std::move(params)});
}

void Batch::run(Connection& connection) const {
  if (entries_.empty()) return;
  Transaction tx(connection);
  std::vector<Statement*> prepared(sqls_.size(), nullptr);
  for (const auto& e : entries_) {
    // A reference into prepared, so the cache is searched once per distinct text.
    Statement*& s = prepared[e.sql];
    if (!s) s = &connection.cached(sqls_[e.sql]);
    s->bindValues(e.params);
    s->run();
  }
  tx.commit();
}

}  // namespace tw::sql
