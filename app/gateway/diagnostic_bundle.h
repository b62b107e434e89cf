// The diagnostic bundle: a gzip text of facts and the recent log, redacted and cut to size.
#pragma once

#include "gateway/diagnostic_sanitizer.h"
#include "gateway/gateway_time.h"
#include "gateway/json_read.h"

#include <string>
#include <utility>
#include <vector>

namespace tw::gateway {

struct DiagnosticInput {
  UtcTime createdAt;
  std::vector<std::pair<std::string, std::string>> facts;
  // Oldest first, each already one formatted line.
  std::vector<std::string> logLines;
};

struct DiagnosticAttachment {
  std::string filename;
  std::string contentType;
  std::string data;
  // "filename", "content_type", "data" (standard base64 with padding).
  Json toJson() const;
};

inline constexpr std::size_t kDiagnosticTextLimit = 4194240;  // 64 bytes under 4 MiB
inline constexpr std::size_t kDiagnosticGzipLimit = 262144;   // 256 KiB

// "tarnwick-diag-YYYYMMDD-HHMMSS.txt.gz" in UTC.
std::string diagnosticFilename(UtcTime time);
// Pure: runs in a background worker.
DiagnosticAttachment buildDiagnosticBundle(const DiagnosticInput& input,
                                           const DiagnosticSanitizer& sanitizer);
// gzip at the default level (6); throws std::runtime_error on a zlib failure.
std::string gzipBytes(const std::string& bytes);

}  // namespace tw::gateway
