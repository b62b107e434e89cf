// BackupAction: turning the user's data into one backup archive and putting an archive back,
// each in a work folder of its own that goes at the end.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "database/restore.h"
#include "enum/settings_enums.h"
#include "actions/action_base.h"

namespace tw {

class BackupAction : public ActionBase {
 public:
  // Hands the archive's path to the caller's save or upload; answers what that answered.
  using Deliver = std::function<async::Future<bool>(std::filesystem::path archive)>;
  // Answers the archive's path (a picked file, or a download into the suggested path); none
  // when the user cancelled.
  using Fetch = std::function<async::Future<std::optional<std::filesystem::path>>(
      std::filesystem::path suggested)>;

  async::Future<bool> backup(Deliver deliver);
  // True when data was restored; false when the fetch answered nothing.
  async::Future<bool> restore(RestoreOption option, Fetch fetch);
  // What follows reading an archive: data files staged with a way back, the database, stale
  // rule-set caches, then the settings.
  async::Future<void> applyRestore(std::optional<Json> configMap, db::RestoreData data,
                                   RestoreOption option, std::filesystem::path staging);

 private:
  async::Future<bool> withWorkDir(std::function<async::Future<bool>(std::filesystem::path)> body);
  async::Future<std::filesystem::path> createArchive(std::filesystem::path workDir);
};

extern const state::NotifierProvider<BackupAction> backupActionProvider;

}  // namespace tw
