// The libzip functions backups use, through a library opened at the first backup or restore:
// the loader would otherwise map libzip, and OpenSSL under it, at every start.
#pragma once

#include <zip.h>

#include "base/lazy_library.h"

namespace tw::libzip {

// clang-format off
#define TW_ZIP_FUNCTIONS(X) \
  X(zip_close) \
  X(zip_discard) \
  X(zip_error_fini) \
  X(zip_error_init_with_code) \
  X(zip_error_strerror) \
  X(zip_fclose) \
  X(zip_file_add) \
  X(zip_file_get_external_attributes) \
  X(zip_file_strerror) \
  X(zip_fopen_index) \
  X(zip_fread) \
  X(zip_get_name) \
  X(zip_get_num_entries) \
  X(zip_open) \
  X(zip_source_buffer) \
  X(zip_source_file) \
  X(zip_source_free) \
  X(zip_stat_index) \
  X(zip_stat_init) \
  X(zip_strerror)
// clang-format on

struct Functions {
  TW_ZIP_FUNCTIONS(TW_LAZY_FIELD)
};

// Loaded at the first call (any thread); throws std::runtime_error when libzip is missing.
const Functions& calls();

}  // namespace tw::libzip
