/*
 * Starts the native library's binding and turns each API method into one call on a shared
 * BridgeHandler. QuorLib::init compares content hashes, hands the library the post function and
 * then publishes the API object, which the other bindings fetch through api(). For each call an
 * encoder lambda writes the arguments in wire order and a decoder lambda reads the reply. Until
 * init has published the object, api() throws.
 */
#include "quor_lib.h"

#include "port_registry.h"
#include "quor_api/content_hash.h"
#include "quor_api/init.h"
#include "quor_api/ipc.h"

namespace tw::quor {

QuorLibApiImpl::QuorLibApiImpl(std::shared_ptr<BridgeHandler> handler,
                               std::shared_ptr<QuorLibWire> wire,
                               std::shared_ptr<QuorLibrary> library)
    : QuorLibApiImplPlatform(std::move(wire)),
      handler_(std::move(handler)),
      library_(std::move(library)) {}

async::Future<std::shared_ptr<IpcServer>> QuorLibApiImpl::crateApiIpcIpcServerBind(
    const std::string& path) {
  // Looked up before the call goes out, so a missing reference-count export throws here, directly
  // and not through the future, before the library has been asked for a server. The decoder holds
  // its own copy of the pointer because the reply is read after this function has returned.
  auto type = ipcServerType();
  return handler_->callAsync<std::shared_ptr<IpcServer>>(
      QUOR_FN_IPC_SERVER_BIND, [path](ArgWriter& w, LibraryBufferSink&) { w.text(path); },
      [type](ReplyReader& r) -> std::shared_ptr<IpcServer> {
        const auto raw = BridgeHandle::read(r);
        return std::make_shared<IpcServerImpl>(type, raw.address, raw.sizeHint);
      },
      textErrorDecoder);
}

async::Future<void> QuorLibApiImpl::crateApiIpcIpcServerImplClose(const IpcServerImpl& that) {
  return handler_->callAsync<void>(
      QUOR_FN_IPC_SERVER_CLOSE,
      [&that](ArgWriter& w, LibraryBufferSink& s) { that.encodeArgument(w, s); },
      [](ReplyReader&) {});
}

EventStream<IpcEvent> QuorLibApiImpl::crateApiIpcIpcServerImplEvents(const IpcServerImpl& that) {
  return handler_->callStream<IpcEvent>(
      QUOR_FN_IPC_SERVER_EVENTS,
      [&that](ArgWriter& w, LibraryBufferSink& s) { that.encodeArgument(w, s); },
      [](ReplyReader& r) { return decodeIpcEvent(r); });
}

void QuorLibApiImpl::crateApiIpcIpcServerImplSend(const IpcServerImpl& that,
                                                  const std::uint8_t* data, std::size_t size) {
  handler_->callSync(
      QUOR_FN_IPC_SERVER_SEND,
      [&](ArgWriter& w, LibraryBufferSink& s) {
        that.encodeArgument(w, s);
        w.bytes(data, size);
      },
      [](ReplyReader&) {}, textErrorDecoder);
}

async::Future<void> QuorLibApiImpl::crateApiInitInitApp() {
  return handler_->callAsync<void>(QUOR_FN_INIT_APP, {}, [](ReplyReader&) {});
}

QuorLib& QuorLib::instance() {
  static QuorLib lib;
  return lib;
}

bool QuorLib::isInitialised() const {
  std::lock_guard lock(mutex_);
  return api_ != nullptr;
}

QuorLibApiImpl& QuorLib::api() const {
  std::lock_guard lock(mutex_);
  // The returned reference outlives the lock: init assigns api_ only while it is null, and nothing
  // in this class resets it.
  if (!api_) throw notInitialisedError();
  return *api_;
}

async::Future<void> QuorLib::init() {
  // Spares opening the library again. Two callers can both pass this test, so the overload repeats
  // it under the lock.
  if (instance().isInitialised())
    return async::makeFailedFuture<void>(StateError("QuorLib must not be initialised twice"));
  try {
    return init(QuorLibrary::open());
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
}

async::Future<void> QuorLib::init(std::shared_ptr<QuorLibrary> library) {
  auto& self = instance();
  try {
    std::shared_ptr<QuorLibApiImpl> api;
    {
      std::lock_guard lock(self.mutex_);
      if (self.api_) throw StateError("QuorLib must not be initialised twice");
      const auto& entry = library->entryPoints();
      const std::int32_t theirs = entry.contentHash();
      // Compared before the post function is handed over, so a library with another interface hash
      // never receives it.
      if (theirs != ::quor::kContentHash)
        throw StateError("Content hash of quor_api is " + std::to_string(theirs) +
                         " but the binding expects " + std::to_string(::quor::kContentHash) +
                         ": the App and the library are out of step; rebuild them together");
      auto wire = std::make_shared<QuorLibWire>(library);
      api =
          std::make_shared<QuorLibApiImpl>(std::make_shared<BridgeHandler>(library), wire, library);
      entry.storePostFunction(&PortRegistry::post);
      const QuorHostMessaging messaging{QUOR_API_MESSAGING_VERSION, &PortRegistry::post};
      if (entry.initMessaging(&messaging) != 0)
        throw StateError("quor_api refused the host messaging interface");
      static const QuorShutdownFn shutdown = entry.shutdownCallback();  // once per process
      self.shutdown_ = shutdown;
      // Set after the steps that can throw: a failed start leaves api_ null, and a later init gets
      // past the check above.
      self.api_ = api;
    }
    // Runs after the lock is released. If initApp fails, the caller sees it in the future, but
    // api_ stays set and isInitialised() remains true.
    return api->crateApiInitInitApp();
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
}

bool isQuorLibInitialized() { return QuorLib::instance().isInitialised(); }

}  // namespace tw::quor
