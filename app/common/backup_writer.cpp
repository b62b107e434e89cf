/*
 * Collects the config, the database snapshot and the data files in a libzip archive and writes
 * them out in one final commit. ArchiveWriter owns the handle: until commit succeeds, leaving the
 * scope for any reason discards the archive and removes the file at its path. The snapshot and
 * data files must therefore stay in place until commit returns, as libzip reads them only then.
 */
#include "common/backup_archive.h"

#include "common/backup_entries.h"
#include "common/zip_calls.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tw {
namespace fs = std::filesystem;
namespace {

std::string zipErrorText(zip_t* archive) {
  const char* text = archive ? libzip::calls().zip_strerror(archive) : nullptr;
  return text ? text : "unknown ZIP error";
}

struct ArchiveWriter {
  zip_t* archive = nullptr;
  fs::path path;

  explicit ArchiveWriter(const fs::path& target) : path(target) {
    int error = 0;
    archive = libzip::calls().zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
      zip_error_t info;
      libzip::calls().zip_error_init_with_code(&info, error);
      const std::string text = libzip::calls().zip_error_strerror(&info);
      libzip::calls().zip_error_fini(&info);
      throw std::runtime_error("cannot create backup archive " + target.string() + ": " + text);
    }
  }
  ~ArchiveWriter() {
    if (archive) {
      libzip::calls().zip_discard(archive);
      std::error_code ec;
      fs::remove(path, ec);
    }
  }

  void addSource(const std::string& name, zip_source_t* source) {
    if (!source) throw std::runtime_error("cannot read " + name + ": " + zipErrorText(archive));
    // On success the archive takes over the source; on failure it still belongs to the caller and
    // must be freed here. A repeated name replaces the earlier entry instead of failing.
    if (libzip::calls().zip_file_add(archive, name.c_str(), source,
                                     ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      libzip::calls().zip_source_free(source);
      throw std::runtime_error("cannot add " + name + ": " + zipErrorText(archive));
    }
  }

  void addBytes(const std::string& name, const std::string& bytes) {
    // The archive keeps its own copy: the buffer is freed by libzip.
    void* copy = std::malloc(bytes.size() ? bytes.size() : 1);
    // The buffer comes from malloc because libzip releases it with free. Empty input asks for one
    // byte, since malloc(0) may return null and would look like lack of memory.
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, bytes.data(), bytes.size());
    addSource(name, libzip::calls().zip_source_buffer(archive, copy, bytes.size(), 1));
  }

  void addFile(const std::string& name, const fs::path& file) {
    addSource(name, libzip::calls().zip_source_file(archive, file.c_str(), 0, -1));
  }

  void commit() {
    // A failed zip_close leaves the handle open, so archive stays set and the destructor cleans
    // up. After success the handle is gone, and clearing it keeps the destructor from deleting the
    // finished file.
    if (libzip::calls().zip_close(archive) != 0)
      throw std::runtime_error("cannot write backup archive: " + zipErrorText(archive));
    archive = nullptr;
  }
};

}  // namespace

void writeBackupArchive(const BackupRequest& request) {
  ArchiveWriter writer(request.archivePath);
  writer.addBytes("config.json", request.configMap.dump());
  writer.addFile("database.sqlite", request.databaseSnapshotPath);
  for (const auto& entry : request.entries) {
    // Entries that are unsafe or have no regular file are left out silently; the backup still
    // succeeds.
    if (!BackupEntries::isSafeRelativePath(entry)) continue;
    const fs::path file = request.homeDirPath / fs::path(entry);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;  // e.g. a custom profile has no file
    writer.addFile(entry, file);
  }
  writer.commit();
}

}  // namespace tw
