/*
 * Replaces a response that merely names a file with the response stored in that file, and deletes
 * the file afterwards. Each path from the core first goes through spillPathIn; a worker then
 * reads, decodes and, for some methods, converts the content to records. Delete guards inside the
 * worker jobs remove the file whether or not the reading succeeds. The converter table is the
 * state shared between threads, and it is reached under one mutex.
 */
#include "core_spill.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_path.h"
#include "core/connections_answer.h"
#include "core/core_method_exception.h"
#include "platform/async/worker_pool.h"

namespace tw::core {
namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so a converter can be registered even while other
// globals are still being initialised.
std::mutex& convertersMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<CoreMethod, ResultModelConverter>& converters() {
  static std::map<CoreMethod, ResultModelConverter> table;
  return table;
}

// Returns a copy, so the converter later runs without the lock held. An empty function means that
// none is set.
ResultModelConverter converterFor(CoreMethod method) {
  std::lock_guard lock(convertersMutex());
  const auto it = converters().find(method);
  return it == converters().end() ? ResultModelConverter() : it->second;
}

// Brings the folder to the same resolved form as the parent in spillPathIn, since the two are
// compared as paths. When resolving fails, the absolute path with its dots removed lexically
// stands in.
fs::path resolvedFolder(const SpillFolder& folder) {
  std::error_code ec;
  auto resolved = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  return ec ? fs::absolute(folder).lexically_normal() : resolved;
}

// Reads a plain, singly linked file without following a link in its last component.
std::string readPlainFile(const fs::path& path) {
  // O_NOFOLLOW makes the open fail when the last component is a symbolic link, and O_CLOEXEC keeps
  // the descriptor out of programs started meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    throw std::runtime_error("Unable to read spill file " + path.string() + ": " +
                             std::strerror(errno));
  // Closes the descriptor on each way out from here, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  // The check is made on the open descriptor, so it concerns the very file that is read, even if
  // the name is replaced meanwhile. A link count other than 1 means the content has another name,
  // perhaps elsewhere, or has already been unlinked.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
    throw std::runtime_error("Spill file " + path.string() + " is not a plain file");
  const auto tooLarge = [&](std::uint64_t size) {
    return std::runtime_error("Spill file " + path.string() + " of " + std::to_string(size) +
                              " bytes exceeds the limit of " + std::to_string(kMaxSpillBytes));
  };
  // Checked before reading and while reading: the core may still be writing the file.
  if (static_cast<std::uint64_t>(st.st_size) > kMaxSpillBytes) throw tooLarge(st.st_size);
  std::string text;
  // The size is just a hint for the allocation; the loop goes by what read returns.
  text.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal arrived before any data was read: nothing is lost, so read again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw std::runtime_error("Unable to read spill file " + path.string() + ": " +
                               std::strerror(errno));
    if (n == 0) break;
    // Tested before appending, so the text never grows past the limit. A file of exactly 268435456
    // bytes is accepted, one byte more throws.
    if (text.size() + static_cast<std::size_t>(n) > kMaxSpillBytes)
      throw tooLarge(text.size() + static_cast<std::size_t>(n));
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

// unlink never follows a link: at worst it removes a link the core placed in the folder.
void removeQuietly(const fs::path& path) { ::unlink(path.c_str()); }

// The decoded answer, with its records in model; model stays empty when nothing was converted.
struct SpillRead {
  Json object;
  std::any model;
};

// A member that is present but null counts as absent, so {"error": null, "result": 1} is an
// ordinary success.
bool carriesErrorOrFile(const Json& object) {
  const auto error = object.find("error");
  const auto file = object.find("file");
  return (error != object.end() && !error->is_null()) || (file != object.end() && !file->is_null());
}

Json decodeText(const std::string& text) {
  return decodeFrameObject(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Runs on a worker and owns its copy of the path, which the guard refers to. The guard is set up
// before the read, so an unreadable, oversized or undecodable file is deleted too.
SpillRead readSpillObject(fs::path path, CoreMethod method, ResultModelConverter convert) {
  struct Remove {
    const fs::path& path;
    ~Remove() { removeQuietly(path); }
  } remove{path};
  const std::string text = readPlainFile(path);
  SpillRead out;
  // A converter set for getConnections switches this shortcut off and sends the answer through the
  // general branch below.
  if (!convert && method == CoreMethod::getConnections) {
    // Straight into records: the whole answer never becomes a tree.
    ConnectionsAnswer answer = readConnectionsAnswer(text);
    if (!carriesErrorOrFile(answer.object)) {
      out.object = std::move(answer.object);
      out.model = shareRecords(std::move(answer.connections));
      return out;
    }
    // A failed or re-spilled answer stays as the core wrote it.
    out.object = decodeText(text);
    return out;
  }
  out.object = decodeText(text);
  if (convert && !carriesErrorOrFile(out.object)) {
    // An answer without "result" reaches the converter as JSON null, so a converter has to accept
    // null.
    const auto result = out.object.find("result");
    out.model = convert(result == out.object.end() ? Json() : *result);
  }
  return out;
}

// Keeps the id of the original response, so the error still belongs to the call that is waiting.
CoreMethodResponse spillError(const std::optional<std::string>& id, std::string message) {
  CoreMethodResponse response;
  response.id = id;
  response.error = CoreMethodError{code::kSpillError, std::move(message), Json()};
  return response;
}

}  // namespace

SpillFolder defaultSpillFolder() { return appPath().responsesPath(); }

std::optional<fs::path> spillPathIn(const SpillFolder& folder, const std::string& path) {
  // The system's file calls end a path at the first null byte, so the path checked here and the
  // one opened would differ.
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  std::error_code ec;
  // With the folder /data/responses, "/data/responses/x/../a.json" becomes /data/responses/a.json
  // and passes, while "/data/responses/../a.json" becomes /data/a.json and is refused because its
  // parent is /data.
  const fs::path candidate = fs::absolute(fs::path(path), ec).lexically_normal();
  if (ec || !candidate.has_filename() || candidate.filename() == "." ||
      candidate.filename() == "..")
    return std::nullopt;
  // Resolve the folder part on both sides, so a link among the parents cannot lead out.
  const fs::path parent = fs::weakly_canonical(candidate.parent_path(), ec);
  if (ec || parent != resolvedFolder(folder)) return std::nullopt;
  // The last component is left unresolved on purpose of the later steps: readPlainFile must see a
  // link as a link, and unlink must remove the entry itself, not its target.
  return parent / candidate.filename();
}

void setResultModelConverter(CoreMethod method, ResultModelConverter converter) {
  std::lock_guard lock(convertersMutex());
  // Replaces an earlier converter. Storing an empty function has the same effect as having none.
  converters()[method] = std::move(converter);
}

CoreMethodResponse withResultModel(CoreMethod method, CoreMethodResponse response) {
  const auto convert = converterFor(method);
  // A response that names a file is left alone, since its result is still in that file;
  // readSpillObject converts it there.
  if (convert && !response.error && !response.file) response.model = convert(response.result);
  return response;
}

// Reports a bad path or a failed read as a spill_error response and not as an exception, so
// callers handle it like any other error from the core. The parameters are taken by value where
// they are needed after the suspension, but the folder is used before it.
async::Future<CoreMethodResponse> resolveSpilledResponse(const SpillFolder& folder,
                                                         CoreMethodResponse response,
                                                         CoreMethod method) {
  if (!response.file) co_return response;
  const auto path = spillPathIn(folder, *response.file);
  if (!path)
    co_return spillError(
        response.id, "Core answered with a file outside its spill directory: " + *response.file);
  std::optional<CoreMethodResponse> resolved;
  std::string failure;
  try {
    auto& pool = async::WorkerPool::shared();
    // A poll's ten thousand connections are read where they are ranked and dropped.
    SpillRead read =
        co_await (method == CoreMethod::getConnections
                      ? pool.runInLane(readSpillObject, *path, method, converterFor(method))
                      : pool.run(readSpillObject, *path, method, converterFor(method)));
    CoreMethodResponse decoded = CoreMethodResponse::fromJson(std::move(read.object));
    // The id of the response that named the file wins over whatever id the file contains.
    decoded.id = response.id;
    decoded.model = std::move(read.model);
    resolved = std::move(decoded);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!resolved) co_return spillError(response.id, failure);
  co_return std::move(*resolved);
}

// Unlike resolveSpilledResponse, this returns the raw text without decoding and reports failure by
// throwing.
async::Future<std::string> readSpilledText(const SpillFolder& folder, const std::string& path) {
  const auto inside = spillPathIn(folder, path);
  if (!inside)
    throw CoreMethodException(code::kSpillError,
                              "Core wrote a file outside its spill directory: " + path);
  std::string text;
  std::string failure;
  bool ok = false;
  try {
    text = co_await async::WorkerPool::shared().run(
        [](fs::path file) {
          // Declared before the read, so the file is deleted after a failed read as well.
          struct Remove {
            const fs::path& path;
            ~Remove() { removeQuietly(path); }
          } remove{file};
          return readPlainFile(file);
        },
        *inside);
    ok = true;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!ok) throw CoreMethodException(code::kSpillError, failure);
  co_return text;
}

// A text result may itself be the path of a file. Ordinary text is harmless to pass on, because it
// deletes nothing unless it resolves to an entry directly in the folder.
void discardSpilledResponse(const SpillFolder& folder, const CoreMethodResponse& response) {
  if (response.file) discardSpilledFile(folder, Json(*response.file));
  discardSpilledFile(folder, response.result);
}

void discardSpilledFile(const SpillFolder& folder, const Json& value) {
  if (!value.is_string()) return;
  const auto path = spillPathIn(folder, value.get<std::string>());
  if (!path) return;
  // The deletion is queued on a worker and its outcome ignored, so the caller neither waits for it
  // nor hears of a failure.
  async::WorkerPool::shared().run([](fs::path file) { removeQuietly(file); }, *path).ignore();
}

}  // namespace tw::core
