// ProxyDialers: the holder of one custom profile's dialers (proxy id -> target).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/dialers_dao.h"
#include "database/optimistic_holder.h"

namespace tw::db {

class Database;

class ProxyDialers : public OptimisticHolder<DialerMap> {
 public:
  ProxyDialers(Database& db, std::int64_t profileId);
  std::int64_t profileId() const { return profileId_; }

  // Sets (or, with none, removes) one proxy's dialer.
  void set(std::int64_t proxyId, std::optional<std::string> target);
  // Replaces all of the profile's dialers in one batch.
  void setAll(DialerMap dialers);

 private:
  Database& db_;
  std::int64_t profileId_;
};

}  // namespace tw::db
