// Profiles: the one holder of the profile library; every write runs in call order on a chain.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "database/profile_rows.h"
#include "database/writes.h"
#include "platform/async/future.h"
#include "platform/sql/executor.h"

namespace tw::db {

class Database;

class Profiles {
 public:
  using List = std::vector<RawProfile>;
  using Rewrite = std::function<RawProfile(const RawProfile&)>;
  using Rewrites = std::map<std::int64_t, Rewrite>;
  // Runs on the worker inside the rewrite's transaction; may write other tables.
  using Producer = std::function<Rewrites(sql::Connection&)>;

  // What a new label of a file or URL profile changes elsewhere: the custom profiles'
  // proxy-provider options (pure) and the `use` lists of their groups (on the worker).
  struct LabelRename {
    std::function<RawProfile(const RawProfile&, const std::string& from, const std::string& to)> inOverrides;
    std::function<void(sql::Connection&, const std::vector<std::int64_t>& customIds, const std::string& to,
                       const std::string& from)>
        inGroups;
  };

  explicit Profiles(Database& db, LabelRename rename = {});
  ~Profiles();
  Profiles(const Profiles&) = delete;
  Profiles& operator=(const Profiles&) = delete;

  const List& value() const { return *list_; }
  int listen(std::function<void(const List&)> listener);
  void unlisten(int id);

  // The profile with its label made unique among the others (trimmed, at most 64 units,
  // the default label when blank, "(n)" when taken).
  RawProfile labeled(const RawProfile& profile) const;
  void put(const RawProfile& profile);
  async::Future<void> del(std::int64_t id);
  void updateProfile(std::int64_t id, const Rewrite& update);
  // Every profile's order becomes its index; only changed ones are written.
  void reorder(const List& profiles);
  // Runs producer and the profile rewrites it yields in one transaction on the chain.
  async::Future<void> rewriteCustom(Producer producer);

  const Writes& writes() const { return writes_; }

  static std::string defaultLabel(const RawProfile& p);
  static std::string realLabel(const RawProfile& p);

 private:
  using Ptr = std::shared_ptr<const List>;
  async::Future<void> serial(std::function<async::Future<void>()> action);
  async::Future<void> optimisticAsync(List next, std::function<async::Future<void>()> write);
  void optimistic(List next, std::function<async::Future<void>()> write);
  // Writes the listed profiles as published when the chain reaches this write.
  std::function<async::Future<void>()> putLatest(std::vector<std::int64_t> ids, bool asTransaction = false,
                                                 std::function<void(sql::Connection&)> before = {});
  void publish(Ptr next);
  void reread();

  Database& db_;
  LabelRename rename_;
  std::shared_ptr<bool> alive_;
  Ptr list_;
  Writes writes_;
  async::Future<void> tail_;
  sql::WatchHandle watch_;
  std::map<int, std::function<void(const List&)>> listeners_;
  int nextListener_ = 0;
};

}  // namespace tw::db
