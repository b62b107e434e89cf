// Transaction: RAII transaction; nested ones become savepoints. Rolls back unless committed.
#pragma once

#include <set>
#include <string>
#include <type_traits>

namespace tw::sql {

class Connection;

class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  void rollback();

 private:
  Connection& connection_;
  std::string savepoint_;  // empty for the outermost transaction
  std::set<std::string> changesBefore_;
  bool open_ = true;
};

// Runs body inside a transaction (or a savepoint when one is open) and commits.
template <class F>
auto inTransaction(Connection& connection, F&& body) {
  Transaction tx(connection);
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    tx.commit();
  } else {
    auto result = body();
    tx.commit();
    return result;
  }
}

}  // namespace tw::sql
