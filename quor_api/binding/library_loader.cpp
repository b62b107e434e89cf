/*
 * Locates the shared library, loads it and fills the table of entry points that the rest of the
 * binding calls through. open() picks the path, openFile() loads it, and bindEntryPoints()
 * resolves the exports before anyone gets the object. A library missing one of them is therefore
 * refused at load time, not at the first call.
 */
#include "library_loader.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>

namespace tw::quor {
namespace {

constexpr const char* kFileName = "libquor_api.so";

// Asks the loader which module contains this function's own address, then resolves symlinks. A
// failure gives an empty path, which open() skips.
std::filesystem::path ownModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownModuleFolder), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  const auto resolved = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::filesystem::path() : resolved.parent_path();
}

std::filesystem::path programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

QuorLibrary::QuorLibrary(void* handle, std::string description)
    : handle_(handle), description_(std::move(description)) {}

QuorLibrary::~QuorLibrary() {
  // Never dlclose: library threads and handle releases may still run during exit.
}

std::shared_ptr<QuorLibrary> QuorLibrary::openFile(const std::string& path) {
  // RTLD_NOW makes unresolved functions fail here instead of in a later call; RTLD_LOCAL keeps the
  // library's symbols from resolving references in libraries loaded afterwards.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror() clears its message when read, so it is read once and kept.
    const char* why = ::dlerror();
    throw std::runtime_error("Unable to open " + path + ": " +
                             (why ? why : "unknown loader error"));
  }
  std::shared_ptr<QuorLibrary> library(new QuorLibrary(handle, path));
  // If this throws, the object goes away but the library stays mapped, as the destructor does not
  // unload it.
  library->bindEntryPoints();
  return library;
}

std::shared_ptr<QuorLibrary> QuorLibrary::open() {
  // An empty variable counts as unset. When it is set, there is no fallback to the installed copy.
  if (const char* dev = std::getenv("QUOR_API_DEV_DIR"); dev && *dev) {
    return openFile((std::filesystem::path(dev) / kFileName).string());
  }
  // Only the installed copy: neither the working directory nor the loader's search path, where
  // a file of another user could stand in for ours and run as whoever starts the client there.
  std::error_code ec;
  std::string tried;
  for (const auto& folder : {ownModuleFolder(), programFolder()}) {
    if (folder.empty()) continue;
    const auto beside = folder / kFileName;
    // With ec, a missing or unreadable path gives false and the search goes on. A file that exists
    // but fails to load throws at once.
    if (std::filesystem::is_regular_file(beside, ec)) return openFile(beside.string());
    if (tried.find(beside.string()) == std::string::npos)
      tried += (tried.empty() ? "" : ", ") + beside.string();
  }
  throw std::runtime_error("Unable to open the quor_api library: not found (tried " +
                           (tried.empty() ? std::string("no folder") : tried) + ")");
}

void* QuorLibrary::symbol(const char* name) const {
  ::dlerror();
  void* address = ::dlsym(handle_, name);
  if (!address)
    throw std::invalid_argument(std::string("Missing export ") + name + " in " + description_);
  return address;
}

// Each name is cast to its slot's type with no check of the signature, so a name paired with the
// wrong slot would still compile.
void QuorLibrary::bindEntryPoints() {
  auto bindOne = [this](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(symbol(name));
  };
  bindOne(entry_.dispatchAsync, "quor_api_dispatch_async");
  bindOne(entry_.dispatchSync, "quor_api_dispatch_sync");
  bindOne(entry_.freeSyncReply, "quor_api_free_sync_reply");
  bindOne(entry_.newByteBuffer, "quor_api_new_byte_buffer");
  bindOne(entry_.growByteBuffer, "quor_api_grow_byte_buffer");
  bindOne(entry_.freeByteBuffer, "quor_api_free_byte_buffer");
  bindOne(entry_.contentHash, "quor_api_content_hash");
  bindOne(entry_.initMessaging, "quor_api_init_messaging");
  bindOne(entry_.storePostFunction, "quor_api_store_post_function");
  bindOne(entry_.shutdownCallback, "quor_api_shutdown_callback");
}

}  // namespace tw::quor
