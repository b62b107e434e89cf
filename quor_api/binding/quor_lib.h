// QuorLib: loading and initialising libquor_api, and the API object every binding calls through.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "bridge_handler.h"
#include "ipc_server.h"
#include "library_loader.h"
#include "quor_lib_wire.h"

namespace tw::quor {

// One method per native function, named after its module path.
class QuorLibApi {
 public:
  virtual ~QuorLibApi() = default;
  virtual async::Future<std::shared_ptr<IpcServer>> crateApiIpcIpcServerBind(
      const std::string& path) = 0;
  virtual async::Future<void> crateApiIpcIpcServerImplClose(const IpcServerImpl& that) = 0;
  virtual EventStream<IpcEvent> crateApiIpcIpcServerImplEvents(const IpcServerImpl& that) = 0;
  virtual void crateApiIpcIpcServerImplSend(const IpcServerImpl& that, const std::uint8_t* data,
                                            std::size_t size) = 0;
  virtual async::Future<void> crateApiInitInitApp() = 0;
};

// Per handle type, the library's release function for the automatic release.
class QuorLibApiImplPlatform : public QuorLibApi {
 public:
  explicit QuorLibApiImplPlatform(std::shared_ptr<QuorLibWire> wire) : wire_(std::move(wire)) {}
  std::shared_ptr<const HandleType> ipcServerType() { return wire_->handleType("IpcServer"); }

 protected:
  std::shared_ptr<QuorLibWire> wire_;
};

class QuorLibApiImpl final : public QuorLibApiImplPlatform {
 public:
  QuorLibApiImpl(std::shared_ptr<BridgeHandler> handler, std::shared_ptr<QuorLibWire> wire,
                 std::shared_ptr<QuorLibrary> library);

  async::Future<std::shared_ptr<IpcServer>> crateApiIpcIpcServerBind(
      const std::string& path) override;
  async::Future<void> crateApiIpcIpcServerImplClose(const IpcServerImpl& that) override;
  EventStream<IpcEvent> crateApiIpcIpcServerImplEvents(const IpcServerImpl& that) override;
  void crateApiIpcIpcServerImplSend(const IpcServerImpl& that, const std::uint8_t* data,
                                    std::size_t size) override;
  async::Future<void> crateApiInitInitApp() override;

  BridgeHandler& handler() { return *handler_; }

 private:
  std::shared_ptr<BridgeHandler> handler_;
  std::shared_ptr<QuorLibrary> library_;
};

class QuorLib {
 public:
  static QuorLib& instance();

  // Opens the library (QuorLibrary::open), checks its content hash, sets up messaging
  // and awaits initApp. A second call fails with StateError and changes nothing.
  static async::Future<void> init();
  // As init(), over a library opened by the caller (tests).
  static async::Future<void> init(std::shared_ptr<QuorLibrary> library);

  bool isInitialised() const;
  // Throws the not-initialised StateError before init has set the state.
  QuorLibApiImpl& api() const;
  // The library's shutdown callback, for the exit sequence.
  QuorShutdownFn shutdownCallback() const { return shutdown_; }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<QuorLibApiImpl> api_;
  QuorShutdownFn shutdown_ = nullptr;
};

// True once QuorLib::init has set the state (initApp may still be running).
bool isQuorLibInitialized();

}  // namespace tw::quor
