/*
 * Unpacks a backup archive into a staging folder, then judges what arrived there. Entries are
 * checked by name, kind and declared size before their files are inflated, and one running total
 * is shared by all of them. Only after the last entry are the config and its version read, from
 * the staged copies and not from the archive. The version picks the final step: 0 converts old
 * settings, 1 inspects the database. Failures leave as exceptions, and files staged before one
 * stay in the folder.
 */
#include "common/backup_archive.h"

#include "common/backup_entries.h"
#include "common/migration.h"
#include "common/zip_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace tw {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void tooLarge(const std::string& detail) {
  throw BackupException(BackupFailure::tooLarge, detail);
}

[[noreturn]] void invalid(const std::string& detail) {
  throw BackupException(BackupFailure::invalid, detail);
}

// Owns the archive handle, so a throw during extraction still releases it; zip_discard closes it
// without writing anything back. A copy of this object would release the handle twice. The error
// text is copied before zip_error_fini, which frees what info holds.
struct ArchiveReader {
  zip_t* archive = nullptr;
  explicit ArchiveReader(const fs::path& path) {
    int error = 0;
    archive = libzip::calls().zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
      zip_error_t info;
      libzip::calls().zip_error_init_with_code(&info, error);
      const std::string text = libzip::calls().zip_error_strerror(&info);
      libzip::calls().zip_error_fini(&info);
      invalid("cannot open archive: " + text);
    }
  }
  ~ArchiveReader() {
    if (archive) libzip::calls().zip_discard(archive);
  }
};

struct ZipFile {
  zip_file_t* file = nullptr;
  ~ZipFile() {
    if (file) libzip::calls().zip_fclose(file);
  }
};

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// True for links and also for devices, FIFOs and sockets. Archives made on Unix keep the file mode
// in the upper 16 bits: 0xA1FF0000 shifted gives octal 120777, a link. With other systems, or when
// the attributes cannot be read, the entry counts as plain, and extractEntry writes its bytes to a
// regular file.
bool isLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (libzip::calls().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) !=
      0)
    return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  const mode_t mode = static_cast<mode_t>(attributes >> 16);
  return S_ISLNK(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode);
}

// Inflates one entry into a new owner-only file, counting real bytes against the caps (the
// sizes a header declares may lie).
void extractEntry(zip_t* archive, zip_uint64_t index, const fs::path& target,
                  const RestoreLimits& limits, uint64_t& total, const std::string& name,
                  uint64_t storedBytes) {
  // Comparing by division first keeps the product from overflowing; maxEntryRatio must not be 0.
  // With the default limits, 1000 stored bytes may grow to 100000 + 1048576 = 1148576 bytes, while
  // anything stored above 1342177 bytes gets the full 128 MiB.
  const uint64_t ratioCap = storedBytes > (limits.maxEntryBytes / limits.maxEntryRatio)
                                ? limits.maxEntryBytes
                                : storedBytes * limits.maxEntryRatio + limits.ratioAllowanceBytes;
  const uint64_t entryCap = std::min(limits.maxEntryBytes, ratioCap);
  ZipFile entry;
  entry.file = libzip::calls().zip_fopen_index(archive, index, 0);
  if (!entry.file)
    invalid("cannot read entry " + name + ": " + libzip::calls().zip_strerror(archive));
  Fd out;
  // O_EXCL makes a second entry of the same name fail as invalid instead of overwriting the first,
  // and O_NOFOLLOW refuses a link as the last part of the path.
  out.fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out.fd < 0) invalid("cannot create " + name + ": " + std::strerror(errno));
  char buffer[64 * 1024];
  uint64_t written = 0;
  for (;;) {
    const zip_int64_t n = libzip::calls().zip_fread(entry.file, buffer, sizeof buffer);
    // libzip compares the checksum when it reaches the end of an entry, so damage may surface only
    // here, after earlier chunks have been written.
    if (n < 0)
      invalid("damaged entry " + name + ": " + libzip::calls().zip_file_strerror(entry.file));
    if (n == 0) break;
    written += static_cast<uint64_t>(n);
    total += static_cast<uint64_t>(n);
    // Checked before the chunk is written: the staged bytes never pass a cap.
    if (written > entryCap) tooLarge("entry inflates past its bound: " + name);
    if (total > limits.maxTotalBytes) tooLarge("archive inflates past its bound");
    for (zip_int64_t done = 0; done < n;) {
      // write may take less than asked, so done moves on by what was accepted. A disk error is a
      // plain std::runtime_error, as it says nothing about the archive.
      const ssize_t w = ::write(out.fd, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        throw std::runtime_error("cannot write " + target.string() + ": " + std::strerror(errno));
      }
      done += w;
    }
  }
}

// Creates each missing folder of the relative path below root, refusing anything that is
// not a plain folder (a link planted on the way).
void makeFolders(const fs::path& root, const fs::path& relative) {
  fs::path current = root;
  for (const auto& part : relative) {
    current /= part;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder is not taken for a folder and
    // is refused. For a top-level file the relative path is empty and the loop does nothing.
    const auto status = fs::symlink_status(current, ec);
    if (fs::exists(status)) {
      if (!fs::is_directory(status)) invalid("entry collides with a file: " + relative.string());
      continue;
    }
    if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
      throw std::runtime_error("cannot create " + current.string() + ": " + std::strerror(errno));
    }
  }
}

nlohmann::ordered_json readConfig(const fs::path& file, uint64_t cap) {
  std::error_code ec;
  // Checked before parsing, because the parser builds the whole document in memory. If the size
  // cannot be read, file_size returns its largest value, which also ends as too large.
  if (fs::file_size(file, ec) > cap) tooLarge("config.json too large");
  std::ifstream in(file, std::ios::binary);
  try {
    auto json = nlohmann::ordered_json::parse(in);
    // This exception passes the handler below, which catches only the errors of the JSON library.
    if (!json.is_object()) invalid("config.json is not an object");
    return json;
  } catch (const nlohmann::json::exception& e) {
    invalid(std::string("config.json does not decode: ") + e.what());
  }
}

int readVersion(const nlohmann::ordered_json& config) {
  const auto it = config.find("version");
  if (it == config.end() || it->is_null()) return 0;
  if (!it->is_number()) invalid("version is not a number");
  // Read as a double so that fractions are not rounded into a known version: 1.0 is 1, 1.5 counts
  // as newer, 0.5 and -1 are invalid.
  const double version = it->get<double>();
  if (version > 1) throw BackupException(BackupFailure::newerVersion, "data version " + it->dump());
  if (version == 1) return 1;
  if (version == 0) return 0;
  invalid("unknown data version " + it->dump());
}

}  // namespace

std::optional<fs::path> StagedBackup::stagedFile(const std::string& entry) const {
  if (!BackupEntries::isSafeRelativePath(entry)) return std::nullopt;
  const fs::path file = stagingDir / fs::path(entry);
  std::error_code ec;
  const auto status = fs::symlink_status(file, ec);
  if (!fs::is_regular_file(status)) return std::nullopt;
  return file;
}

std::optional<int> sqliteUserVersion(const fs::path& database) {
  std::ifstream in(database, std::ios::binary);
  unsigned char header[100];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  // The 16 bytes include the NUL that ends the signature. The version is stored big-endian at
  // offset 60: bytes 0, 0, 0, 22 give 22.
  if (std::memcmp(header, "SQLite format 3\0", 16) != 0) return std::nullopt;
  const uint32_t value = (uint32_t{header[60]} << 24) | (uint32_t{header[61]} << 16) |
                         (uint32_t{header[62]} << 8) | uint32_t{header[63]};
  return static_cast<int>(static_cast<int32_t>(value));
}

StagedBackup readBackupArchive(const RestoreRequest& request) {
  ArchiveReader reader(request.archivePath);
  const zip_int64_t count = libzip::calls().zip_get_num_entries(reader.archive, 0);
  if (count < 0) invalid("no entries");
  if (static_cast<uint64_t>(count) > request.limits.maxEntries) tooLarge("too many entries");

  // Created under the process umask, the folder is then set to 0700, which also narrows one that
  // existed before.
  fs::create_directories(request.stagingDirPath);
  ::chmod(request.stagingDirPath.c_str(), 0700);
  uint64_t total = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    const char* rawName = libzip::calls().zip_get_name(reader.archive, index, ZIP_FL_ENC_GUESS);
    if (!rawName) invalid("unreadable entry name");
    std::string name = rawName;
    // A ZIP marks a folder by a trailing "/". One is removed before the check, which would refuse
    // it as an empty segment; the name "/" becomes empty and is still refused.
    const bool folder = !name.empty() && name.back() == '/';
    if (folder) name.pop_back();
    if (!BackupEntries::isSafeRelativePath(name))
      invalid("entry outside the archive folder: " + std::string(rawName));
    if (isLinkEntry(reader.archive, index)) invalid("link or device entry: " + name);
    zip_stat_t stat;
    libzip::calls().zip_stat_init(&stat);
    const bool stated = libzip::calls().zip_stat_index(reader.archive, index, 0, &stat) == 0;
    // An early refusal that spares the inflating. It relies on the declared size, so extractEntry
    // still counts the real bytes.
    if (stated && (stat.valid & ZIP_STAT_SIZE) && stat.size > request.limits.maxEntryBytes)
      tooLarge("entry too large: " + name);
    // What the entry takes in the archive; when unknown, only the entry cap holds.
    const uint64_t stored =
        stated && (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : request.limits.maxEntryBytes;
    const fs::path relative(name);
    if (folder) {
      makeFolders(request.stagingDirPath, relative);
      continue;
    }
    makeFolders(request.stagingDirPath, relative.parent_path());
    extractEntry(reader.archive, index, request.stagingDirPath / relative, request.limits, total,
                 name, stored);
  }

  StagedBackup staged;
  staged.stagingDir = request.stagingDirPath;
  const auto config = staged.stagedFile("config.json");
  if (!config) invalid("config.json is missing");
  staged.configMap = readConfig(*config, request.limits.maxConfigBytes);
  staged.version = readVersion(staged.configMap);
  if (staged.version == 0) {
    // Settings of before version 1 are converted as the start-up migration converts them, so
    // the restore decodes them like today's; such archives hold no database to read.
    if (auto converted = migrateLegacyDocument(staged.configMap).document)
      staged.configMap = std::move(*converted);
  }
  if (staged.version == 1) {
    // A version 1 archive without a database is accepted, and databasePath stays empty. It is set
    // only after the schema check, so a caller that finds it also finds schemaVersion.
    if (auto database = staged.stagedFile("database.sqlite")) {
      const auto schema = sqliteUserVersion(*database);
      if (!schema) invalid("database.sqlite is not a database");
      if (*schema > request.maxSchemaVersion) {
        throw BackupException(BackupFailure::newerVersion,
                              "database schema " + std::to_string(*schema));
      }
      staged.databasePath = *database;
      staged.schemaVersion = *schema;
    }
  }
  return staged;
}

}  // namespace tw
