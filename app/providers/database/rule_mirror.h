// RuleMirror: what a rule-list holder last read of its rows, kept on the database worker, so the
// re-read after one of its own edits reads only the rows that edit wrote.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "database/change_stamp.h"
#include "models/clash/rule.h"
#include "platform/state/provider.h"
#include "providers/database/optimistic_notifier.h"
#include "providers/database/shared_list.h"

namespace tw {

namespace sql {
class Connection;
}

class RuleMirrors;

class RuleMirror {
 public:
  RuleMirror(const RuleMirror&) = delete;
  RuleMirror& operator=(const RuleMirror&) = delete;

  // Worker only. The rules as a full read would give them: the mirror while nothing but
  // patched writes touched the database since it was read, else a full read.
  SharedList<Rule> read(sql::Connection& c);

 private:
  friend class RuleMirrors;
  RuleMirror(std::optional<std::int64_t> owner,
             std::shared_ptr<const Published<SharedList<Rule>>> published)
      : owner_(owner), published_(std::move(published)) {}
  bool owns(const Rule& rule) const { return rule.profileId == owner_; }

  const std::optional<std::int64_t> owner_;
  const std::shared_ptr<const Published<SharedList<Rule>>> published_;
  std::mutex mutex_;
  std::optional<SharedList<Rule>> rules_;
  const sql::Connection* connection_ = nullptr;
  db::ChangeStamp stamp_;
};

// The mirrors of one container's rule holders: an edit through one of them brings all of them up
// to date.
class RuleMirrors {
 public:
  // `owner`: the profile whose rules are mirrored; none for the global rules. `published`: the
  // holder's list, handed back when a read finds the same rules.
  std::shared_ptr<RuleMirror> make(std::optional<std::int64_t> owner,
                                   std::shared_ptr<const Published<SharedList<Rule>>> published);

  // Worker only. Runs `write` (whole: it holds its own transaction if it needs one), then
  // brings every mirror of the connection that was current before it up to date: the rows of
  // `written` are read again and take their sorted places, those of `removed` go. A mirror
  // some other write has passed, or an edit of very many rows, is left to its next full read.
  void writeAndPatch(sql::Connection& c, const std::function<void()>& write,
                     const std::vector<std::int64_t>& written,
                     const std::vector<std::int64_t>& removed = {});

  // Beyond this many rows an edit leaves the mirrors to a full read.
  static constexpr std::size_t kMaxPatchedRows = 4096;

 private:
  std::vector<std::shared_ptr<RuleMirror>> live();

  std::mutex mutex_;
  std::vector<std::weak_ptr<RuleMirror>> mirrors_;
};

// Kept for the container's life.
extern const state::Provider<std::shared_ptr<RuleMirrors>> ruleMirrorsProvider;

}  // namespace tw
