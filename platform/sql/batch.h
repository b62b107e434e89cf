// Batch: statements collected first and run later, in order, as one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/sql/value.h"

namespace tw::sql {

class Connection;

class Batch {
 public:
  struct Entry {
    std::size_t sql;  // index into the batch's distinct statements
    std::vector<Value> params;
  };

  void add(const std::string& sql, std::vector<Value> params = {});
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  const std::string& sqlOf(const Entry& e) const { return sqls_[e.sql]; }

  // Runs every statement in the order added, inside one transaction (a savepoint
  // when the caller already holds one). Nothing stays written if one fails.
  void run(Connection& connection) const;

 private:
  // A big batch repeats a few statements many times: each text is kept and prepared once.
  std::vector<std::string> sqls_;
  std::vector<Entry> entries_;
};

}  // namespace tw::sql
