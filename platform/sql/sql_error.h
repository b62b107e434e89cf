// SqlError: a failed SQLite call, with SQLite's result codes and message.
#pragma once

#include <stdexcept>
#include <string>

namespace tw::sql {

class SqlError : public std::runtime_error {
 public:
  SqlError(int code, int extendedCode, const std::string& message)
      : std::runtime_error(message), code_(code), extendedCode_(extendedCode) {}

  // The primary result code (SQLITE_CONSTRAINT, SQLITE_BUSY, ...).
  int code() const noexcept { return code_; }
  // The extended code (SQLITE_CONSTRAINT_FOREIGNKEY, ...).
  int extendedCode() const noexcept { return extendedCode_; }

 private:
  int code_;
  int extendedCode_;
};

}  // namespace tw::sql
