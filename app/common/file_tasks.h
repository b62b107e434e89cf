// Background file tasks: backup, restore and strict text reads on short-lived workers.
#pragma once

#include "common/backup_archive.h"
#include "base/text_file_task.h"
#include "platform/async/future.h"
#include "platform/async/worker_pool.h"

#include <functional>

namespace tw {

// writeBackupArchive on a worker.
async::Future<void> backupTask(BackupRequest request);

// readBackupArchive on a worker.
async::Future<StagedBackup> restoreTask(RestoreRequest request);

// readBackupArchive, then the reader (the database step and the legacy migration live with
// their owners) on the same worker; the reader's failures pass unchanged.
template <typename Data>
async::Future<Data> restoreTask(RestoreRequest request,
                                std::function<Data(const StagedBackup&)> reader) {
  return async::WorkerPool::shared().run(
      [](const RestoreRequest& r, const std::function<Data(const StagedBackup&)>& read) {
        return read(readBackupArchive(r));
      },
      std::move(request), std::move(reader));
}

}  // namespace tw
