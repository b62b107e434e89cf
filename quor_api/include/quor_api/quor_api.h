// Public C face of the native support library: the version and the per-area headers.
#pragma once

#include "quor_api/bridge.h"
#include "quor_api/hotkeys.h"
#include "quor_api/init.h"
#include "quor_api/ipc.h"
#include "quor_api/rope.h"
#include "quor_api/script.h"

#ifdef __cplusplus
extern "C" {
#endif

// Version of the library's call interface; the App refuses a library of another version.
QUOR_API_EXPORT int quor_api_version(void);

#ifdef __cplusplus
}
#endif
