// C face of the IPC area: the socket server's function ids and its handle's reference counts.
#pragma once

#include <stdint.h>

#include "quor_api/bridge.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  QUOR_FN_IPC_SERVER_BIND = 1,    // async: path text -> IpcServer handle | error text
  QUOR_FN_IPC_SERVER_CLOSE = 2,   // async: that -> nothing
  QUOR_FN_IPC_SERVER_EVENTS = 3,  // stream: that, sink -> IpcEvent*
  QUOR_FN_IPC_SERVER_SEND = 4,    // sync: that, payload bytes -> nothing | error text
};

// IpcEvent.kind positions.
enum {
  QUOR_IPC_CONNECTED = 0,
  QUOR_IPC_MESSAGE = 1,
  QUOR_IPC_DISCONNECTED = 2,
  QUOR_IPC_FAILED = 3
};

QUOR_API_EXPORT void nbgen_quor_api_increment_strong_count_IpcServer(const void* handle);
QUOR_API_EXPORT void nbgen_quor_api_decrement_strong_count_IpcServer(const void* handle);

#ifdef __cplusplus
}
#endif

// Signature text of the area; it feeds the content hash, so any change here makes an
// App and a library built from different sources refuse each other.
#define QUOR_API_IPC_SIGNATURES                                 \
  "1:IpcServer.bind:async(text)->handle/IpcServer|text;"        \
  "2:IpcServerImpl.close:async(handle)->unit;"                  \
  "3:IpcServerImpl.events:stream(handle,sink<IpcEvent>)->unit;" \
  "4:IpcServerImpl.send:sync(handle,bytes)->unit|text;"         \
  "IpcEvent{kind:i32,clientId:opt<u32>,payload:bytes,message:opt<text>};"
