// BackupException: a backup archive that cannot be restored, as invalid or from a newer version.
#pragma once

#include <stdexcept>
#include <string>

namespace tw {

enum class BackupFailure { invalid, newerVersion };

class BackupException : public std::runtime_error {
 public:
  BackupException(BackupFailure failure, const std::string& detail)
      : std::runtime_error(std::string("BackupException(") +
                           (failure == BackupFailure::invalid ? "invalid" : "newerVersion") +
                           "): " + detail),
        failure_(failure) {}

  BackupFailure failure() const { return failure_; }

 private:
  BackupFailure failure_;
};

}  // namespace tw
