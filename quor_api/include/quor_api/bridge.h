// C face of the bridge runtime: dispatchers, byte buffers, messaging and the content hash.
#pragma once

// The App opens libquor_api with dlopen and binds these by name. Calls are numbered
// (see the per-area headers); arguments and replies use the layout of wire_codec.h.
//
// Ownership: an argument buffer comes from quor_api_new_byte_buffer and passes to the
// library with the dispatch call. A synchronous reply is the library's until the host
// hands it back through quor_api_free_sync_reply. Asynchronous replies and stream
// events are posted to a host port through the stored post function, which must copy
// the bytes before it returns.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef QUOR_API_EXPORT
#define QUOR_API_EXPORT __attribute__((visibility("default")))
#endif

typedef struct QuorSyncReply {
  uint8_t* ptr;
  int32_t len;
} QuorSyncReply;

// Posts one message to a host port; returns non-zero when the port took it.
typedef int32_t (*QuorPostFn)(int64_t port, const uint8_t* message, int32_t length);

#define QUOR_API_MESSAGING_VERSION 1

typedef struct QuorHostMessaging {
  int32_t version;
  QuorPostFn post;
} QuorHostMessaging;

typedef void (*QuorShutdownFn)(void);

QUOR_API_EXPORT void quor_api_dispatch_async(int32_t func_id, int64_t port, uint8_t* ptr,
                                             int32_t cap, int32_t len);
QUOR_API_EXPORT QuorSyncReply quor_api_dispatch_sync(int32_t func_id, uint8_t* ptr, int32_t cap,
                                                     int32_t len);
QUOR_API_EXPORT void quor_api_free_sync_reply(uint8_t* ptr, int32_t len);

QUOR_API_EXPORT uint8_t* quor_api_new_byte_buffer(int32_t len);
QUOR_API_EXPORT uint8_t* quor_api_grow_byte_buffer(uint8_t* ptr, int32_t old_len, int32_t new_len);
// Frees an argument buffer the host filled but did not dispatch.
QUOR_API_EXPORT void quor_api_free_byte_buffer(uint8_t* ptr, int32_t cap);

QUOR_API_EXPORT int32_t quor_api_content_hash(void);

// Returns 0 when the table's version is one this library speaks.
QUOR_API_EXPORT int32_t quor_api_init_messaging(const QuorHostMessaging* table);
QUOR_API_EXPORT void quor_api_store_post_function(QuorPostFn post);
QUOR_API_EXPORT QuorShutdownFn quor_api_shutdown_callback(void);

#ifdef __cplusplus
}
#endif
