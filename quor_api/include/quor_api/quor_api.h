#pragma once
// Public C face of the native support library.

#ifdef __cplusplus
extern "C" {
#endif

#define QUOR_API_EXPORT __attribute__((visibility("default")))

// Version of the library's call interface; the App refuses a library of another version.
QUOR_API_EXPORT int quor_api_version(void);

#ifdef __cplusplus
}
#endif
