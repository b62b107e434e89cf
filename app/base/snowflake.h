// Snowflake: the process-wide generator of positive, time-ordered 64-bit row identifiers.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace tw {

class Snowflake {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds since the Unix epoch

  // Layout: 41 bits of milliseconds since 2020-01-01, 10 bits of worker, 12 bits of sequence.
  static constexpr int64_t kEpochMs = 1577836800000;

  explicit Snowflake(Clock clock = {}, int64_t workerId = 0);

  // A new identifier, greater than every earlier one. Throws std::invalid_argument
  // "Clock moved backwards. Refusing to generate id for N milliseconds".
  int64_t id();
  // The given number when present, else a new id.
  int64_t buildId(std::optional<int64_t> given = std::nullopt);

  static Snowflake& instance();

 private:
  Clock clock_;
  int64_t workerId_;
  std::mutex mutex_;
  int64_t lastMs_ = -1;
  int64_t sequence_ = 0;
};

// The shared generator, as callers name it.
inline Snowflake& snowflake() { return Snowflake::instance(); }

}  // namespace tw
