#include "gateway/diagnostic_bundle.h"

#include "gateway/gateway_crypto.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

namespace tw::gateway {

Json DiagnosticAttachment::toJson() const {
  Json j = Json::object();
  j["filename"] = filename;
  j["content_type"] = contentType;
  j["data"] = encodeBase64(data);
  return j;
}

std::string diagnosticFilename(UtcTime time) {
  using namespace std::chrono;
  const auto day = floor<days>(time);
  const year_month_day ymd(day);
  const hh_mm_ss hms(floor<seconds>(time - day));
  char buf[64];
  std::snprintf(buf, sizeof buf, "tarnwick-diag-%d%02u%02u-%02d%02d%02d.txt.gz",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return buf;
}

std::string gzipBytes(const std::string& bytes) {
  z_stream zs{};
  if (deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip init failed");
  std::string out;
  out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip failed");
  out.resize(zs.total_out);
  return out;
}

DiagnosticAttachment buildDiagnosticBundle(const DiagnosticInput& input,
                                           const DiagnosticSanitizer& sanitizer) {
  std::string head = "Tarnwick diagnostic bundle\n";
  head += "created: " + formatIsoUtc(input.createdAt) + "\n";
  // Fact values are sanitized too: a profile kind or line name may carry a link or a secret.
  for (const auto& [name, value] : input.facts)
    head += sanitizer.sanitize(name) + ": " + sanitizer.sanitize(value) + "\n";
  head += "--- logs (oldest first) ---\n";
  std::vector<std::string> kept;
  std::size_t connections = 0;
  for (const auto& line : input.logLines) {
    if (DiagnosticSanitizer::isConnectionLine(line))
      ++connections;
    else
      kept.push_back(sanitizer.sanitize(line) + "\n");
  }
  if (connections > 0) head += "[" + std::to_string(connections) + " connection lines left out]\n";

  std::size_t total = head.size();
  for (const auto& l : kept) total += l.size();
  std::size_t cut = 0;
  while (total > kDiagnosticTextLimit && cut < kept.size()) total -= kept[cut++].size();

  std::string data;
  while (true) {
    std::string text = head;
    if (cut > 0) text += "[" + std::to_string(cut) + " older lines left out]\n";
    for (std::size_t i = cut; i < kept.size(); ++i) text += kept[i];
    data = gzipBytes(text);
    const std::size_t remaining = kept.size() - cut;
    if (data.size() <= kDiagnosticGzipLimit || remaining == 0) break;
    cut += (remaining + 3) / 4;
  }
  return DiagnosticAttachment{diagnosticFilename(input.createdAt), "application/gzip",
                              std::move(data)};
}

}  // namespace tw::gateway
