#include "library_loader.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>

namespace tw::quor {
namespace {

constexpr const char* kFileName = "libquor_api.so";

std::filesystem::path ownModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownModuleFolder), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  const auto resolved = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::filesystem::path() : resolved.parent_path();
}

}  // namespace

QuorLibrary::QuorLibrary(void* handle, std::string description)
    : handle_(handle), description_(std::move(description)) {}

QuorLibrary::~QuorLibrary() {
  // Never dlclose: library threads and handle releases may still run during exit.
}

std::shared_ptr<QuorLibrary> QuorLibrary::openFile(const std::string& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    throw std::runtime_error("Unable to open " + path + ": " +
                             (why ? why : "unknown loader error"));
  }
  std::shared_ptr<QuorLibrary> library(new QuorLibrary(handle, path));
  library->bindEntryPoints();
  return library;
}

std::shared_ptr<QuorLibrary> QuorLibrary::open() {
  std::error_code ec;
  std::string tried;
  if (const char* dev = std::getenv("QUOR_API_DEV_DIR"); dev && *dev) {
    return openFile((std::filesystem::path(dev) / kFileName).string());
  }
  const auto devCopy =
      std::filesystem::current_path(ec) / "quor" / "target" / "release" / kFileName;
  if (!ec && std::filesystem::exists(devCopy, ec)) return openFile(devCopy.string());
  tried += devCopy.string();

  if (const auto folder = ownModuleFolder(); !folder.empty()) {
    const auto beside = folder / kFileName;
    if (std::filesystem::exists(beside, ec)) return openFile(beside.string());
    tried += ", " + beside.string();
  }
  void* handle = ::dlopen(kFileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    throw std::runtime_error("Unable to open the quor_api library (tried " + tried + ", " +
                             kFileName + "): " + (why ? why : "unknown loader error"));
  }
  std::shared_ptr<QuorLibrary> library(new QuorLibrary(handle, kFileName));
  library->bindEntryPoints();
  return library;
}

void* QuorLibrary::symbol(const char* name) const {
  ::dlerror();
  void* address = ::dlsym(handle_, name);
  if (!address)
    throw std::invalid_argument(std::string("Missing export ") + name + " in " + description_);
  return address;
}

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
