/*
 * Holds a JSON object in memory and mirrors it to one file. open() loads the file once, and the
 * getters then answer from memory. A change to the values takes the mutex, copies the old values,
 * alters them and rewrites the complete file through writeFileAtomically(); if that throws, the
 * copy is put back so memory and file stay in step. The lock is held during the disk write, so
 * readers wait for it and writes reach the file in the order of the changes.
 */
#include "platform/prefs/preferences_store.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::prefs {
namespace {

// Reads errno, so call it before any cleanup call that could overwrite the value.
std::string errnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

void ensureParent(const std::filesystem::path& file) {
  const auto dir = file.parent_path();
  // A bare file name has no parent part; it lies in the current directory, which needs no
  // creating.
  if (dir.empty()) return;
  std::error_code ec;
  // An existing directory keeps its permissions; only one created below is narrowed to the owner.
  if (std::filesystem::exists(dir, ec)) return;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw PreferencesWriteError("cannot create " + dir.string() + ": " + ec.message());
  // The data directory holds secrets of the user; nobody else needs to list it.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
  ensureParent(file);
  // The temporary file shares the target's directory because rename() cannot cross file systems.
  // For a.json the template is .a.json.XXXXXX, and mkstemp overwrites the six X in place.
  // removeLeftoverTemporaries() relies on this same pattern, so change both together.
  std::string tmpl = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  // mkstemp creates the file exclusively with mode 0600.
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) throw PreferencesWriteError(errnoText("cannot create a temporary file for", file));
  const std::filesystem::path tmp(tmpl);
  auto fail = [&](const std::string& what) {
    // The message is built first because close() and unlink() may change errno.
    const std::string text = errnoText(what, tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    throw PreferencesWriteError(text);
  };
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write() may accept fewer bytes than asked: if 4 of 10 are taken, the next round starts at
    // the fifth byte with 6 left.
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // A signal arrived before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      fail("cannot write");
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // pointing at incomplete content.
  if (::fsync(fd) != 0) fail("cannot sync");
  // Does not go through fail(), which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const std::string text = errnoText("cannot close", tmp);
    ::unlink(tmp.c_str());
    throw PreferencesWriteError(text);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const std::string text = errnoText("cannot replace", file);
    ::unlink(tmp.c_str());
    throw PreferencesWriteError(text);
  }
  // Make the rename itself durable.
  const int dirFd =
      ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  // Errors from here on are ignored: the new file is already in place, and throwing would make the
  // store roll its memory back to values the file no longer holds.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

static void removeLeftoverTemporaries(const std::filesystem::path& file) {
  // A write killed before its rename leaves "." + name + ".XXXXXX" behind (mkstemp's pattern).
  const std::string prefix = "." + file.filename().string() + ".";
  std::error_code ec;
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  // An error, such as a directory that does not exist yet, just ends the loop; cleaning up never
  // prevents the store from opening.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Exactly six characters must follow the prefix: for a.json the prefix .a.json. has 8, so only
    // names of 14 match.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat st;
    // lstat() does not follow symbolic links, so a link is skipped, as is anything that is not a
    // regular file of the effective user.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    ::unlink(it->path().c_str());
  }
}

// The result is never null; failure is reported through isOpen() and openError(). A missing file
// counts as an open, empty store, and the file appears with the first successful write.
std::shared_ptr<PreferencesStore> PreferencesStore::open(std::filesystem::path file) {
  std::error_code ec;
  removeLeftoverTemporaries(file);
  if (!std::filesystem::exists(file, ec)) {
    // An error means the file's existence is unknown. Treating that as absent would let the next
    // setter replace a file that was never read.
    if (ec) {
      // The constructor is private, so std::make_shared cannot call it and plain new is used.
      return std::shared_ptr<PreferencesStore>(new PreferencesStore(
          std::move(file), false, ec.message(), nlohmann::ordered_json::object()));
    }
    return std::shared_ptr<PreferencesStore>(
        new PreferencesStore(std::move(file), true, {}, nlohmann::ordered_json::object()));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::shared_ptr<PreferencesStore>(
        new PreferencesStore(std::move(file), false, "cannot read the preferences file",
                             nlohmann::ordered_json::object()));
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // With exceptions turned off, malformed text, including an empty file, gives a discarded value
  // instead of throwing.
  nlohmann::ordered_json values = nlohmann::ordered_json::parse(text, nullptr, false);
  if (values.is_discarded() || !values.is_object()) {
    return std::shared_ptr<PreferencesStore>(
        new PreferencesStore(std::move(file), false, "the preferences file is not a JSON object",
                             nlohmann::ordered_json::object()));
  }
  return std::shared_ptr<PreferencesStore>(
      new PreferencesStore(std::move(file), true, {}, std::move(values)));
}

// path_, open_ and openError_ do not change after construction, so their accessors need no lock;
// mutex_ guards values_.
PreferencesStore::PreferencesStore(std::filesystem::path file, bool open, std::string error,
                                   nlohmann::ordered_json values)
    : path_(std::move(file)),
      open_(open),
      openError_(std::move(error)),
      values_(std::move(values)) {}

bool PreferencesStore::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // True for a value of any type, even JSON null, so a typed getter may still return none for the
  // key.
  return open_ && values_.contains(key);
}

std::optional<std::string> PreferencesStore::getString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!open_) return std::nullopt;
  auto it = values_.find(key);
  // A value of another type reads as absent; nothing is converted to a string.
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<std::int64_t> PreferencesStore::getInt(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!open_) return std::nullopt;
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  // The fraction is cut off toward zero: 3.9 gives 3 and -3.9 gives -3.
  if (it->is_number_float()) return static_cast<std::int64_t>(it->get<double>());
  return std::nullopt;
}

std::optional<bool> PreferencesStore::getBool(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!open_) return std::nullopt;
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<double> PreferencesStore::getDouble(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!open_) return std::nullopt;
  auto it = values_.find(key);
  // Integers are accepted too, so a stored 3 reads as 3.0.
  if (it == values_.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<std::vector<std::string>> PreferencesStore::getStringList(
    const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!open_) return std::nullopt;
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& item : *it) {
    // One item of another type rejects the whole list instead of returning a shortened one.
    if (!item.is_string()) return std::nullopt;
    out.push_back(item.get<std::string>());
  }
  return out;
}

bool PreferencesStore::put(const std::string& key, nlohmann::ordered_json value) {
  std::lock_guard lock(mutex_);
  if (!open_) return false;
  // A full copy restores the key order as well as the old value; its cost grows with the size of
  // the store.
  const nlohmann::ordered_json before = values_;
  // An existing key keeps its place in the ordered object, and a new one goes to the end.
  values_[key] = std::move(value);
  try {
    persistLocked();
  } catch (...) {
    // Reached for any exception, including the one dump() throws for a string that is not valid
    // UTF-8.
    values_ = before;
    throw;
  }
  return true;
}

bool PreferencesStore::setString(const std::string& key, const std::string& value) {
  return put(key, value);
}
bool PreferencesStore::setInt(const std::string& key, std::int64_t value) {
  return put(key, value);
}
bool PreferencesStore::setBool(const std::string& key, bool value) { return put(key, value); }
bool PreferencesStore::setDouble(const std::string& key, double value) { return put(key, value); }
bool PreferencesStore::setStringList(const std::string& key,
                                     const std::vector<std::string>& value) {
  return put(key, nlohmann::ordered_json(value));
}

bool PreferencesStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (!open_) return false;
  // Nothing would change, so the call succeeds without rewriting the file.
  if (!values_.contains(key)) return true;
  const nlohmann::ordered_json before = values_;
  values_.erase(key);
  try {
    persistLocked();
  } catch (...) {
    values_ = before;
    throw;
  }
  return true;
}

bool PreferencesStore::clear() {
  std::lock_guard lock(mutex_);
  if (!open_) return false;
  const nlohmann::ordered_json before = values_;
  // An empty object rather than a null value, so the file stays a JSON object that open() accepts.
  values_ = nlohmann::ordered_json::object();
  try {
    persistLocked();
  } catch (...) {
    values_ = before;
    throw;
  }
  return true;
}

// The caller must hold mutex_, since values_ is read here without locking.
void PreferencesStore::persistLocked() const { writeFileAtomically(path_, values_.dump()); }

}  // namespace tw::prefs
