/*
 * Runs the backup archive writer and reader on the shared worker pool; each request is moved in,
 * so the job needs no caller state.
 */
#include "common/file_tasks.h"

namespace tw {

async::Future<void> backupTask(BackupRequest request) {
  return async::WorkerPool::shared().run([](const BackupRequest& r) { writeBackupArchive(r); },
                                         std::move(request));
}

async::Future<StagedBackup> restoreTask(RestoreRequest request) {
  return async::WorkerPool::shared().run(
      [](const RestoreRequest& r) { return readBackupArchive(r); }, std::move(request));
}

}  // namespace tw
