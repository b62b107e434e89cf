// Finding and opening libquor_api, and binding the runtime's entry points by name.
#pragma once

#include <memory>
#include <string>

#include "quor_api/bridge.h"

namespace tw::quor {

// The runtime entry points of an opened library.
struct LibraryEntryPoints {
  decltype(&quor_api_dispatch_async) dispatchAsync = nullptr;
  decltype(&quor_api_dispatch_sync) dispatchSync = nullptr;
  decltype(&quor_api_free_sync_reply) freeSyncReply = nullptr;
  decltype(&quor_api_new_byte_buffer) newByteBuffer = nullptr;
  decltype(&quor_api_grow_byte_buffer) growByteBuffer = nullptr;
  decltype(&quor_api_free_byte_buffer) freeByteBuffer = nullptr;
  decltype(&quor_api_content_hash) contentHash = nullptr;
  decltype(&quor_api_init_messaging) initMessaging = nullptr;
  decltype(&quor_api_store_post_function) storePostFunction = nullptr;
  decltype(&quor_api_shutdown_callback) shutdownCallback = nullptr;
};

class QuorLibrary {
 public:
  // Opens $QUOR_API_DEV_DIR/libquor_api.so when the variable is set (a development copy);
  // else libquor_api.so beside the module that holds this code, then beside the program.
  // Never the working directory or the loader's search path. Throws std::runtime_error
  // naming what was tried.
  static std::shared_ptr<QuorLibrary> open();
  // Opens exactly this file.
  static std::shared_ptr<QuorLibrary> openFile(const std::string& path);
  ~QuorLibrary();
  QuorLibrary(const QuorLibrary&) = delete;
  QuorLibrary& operator=(const QuorLibrary&) = delete;

  // A named export; throws std::invalid_argument that names the library when missing.
  void* symbol(const char* name) const;
  const LibraryEntryPoints& entryPoints() const { return entry_; }
  const std::string& description() const { return description_; }

 private:
  QuorLibrary(void* handle, std::string description);
  void bindEntryPoints();

  void* handle_;
  std::string description_;
  LibraryEntryPoints entry_;
};

}  // namespace tw::quor
