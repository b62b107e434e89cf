// BackupException: a backup archive that cannot be restored, as invalid, from a newer version, or
// larger than any backup of this client can be.
#pragma once

#include <stdexcept>
#include <string>

namespace tw {

enum class BackupFailure { invalid, newerVersion, tooLarge };

class BackupException : public std::runtime_error {
 public:
  BackupException(BackupFailure failure, const std::string& detail)
      : std::runtime_error(std::string("BackupException(") +
                           (failure == BackupFailure::invalid        ? "invalid"
                            : failure == BackupFailure::newerVersion ? "newerVersion"
                                                                     : "tooLarge") +
                           "): " + detail),
        failure_(failure) {}

  BackupFailure failure() const { return failure_; }

 private:
  BackupFailure failure_;
};

}  // namespace tw
