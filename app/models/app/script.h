// Script: an override script of the user's library, its file, download and label rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/app/date_time.h"
#include "models/app/file_info.h"
#include "platform/async/future.h"

namespace tw {

class AppPath;

// Downloads a URL as text (the download client's text request); none for an absent body.
using TextDownloader =
    std::function<async::Future<std::optional<std::string>>(const std::string& url)>;

struct Script {
  // The most a script may be, downloaded or imported: it is stored text, never run here.
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

  int64_t id = 0;
  std::string label;  // unique among the scripts
  Timestamp lastUpdateTime;
  std::optional<std::string> url;  // none for a script made or imported here
  std::optional<int64_t> order;

  bool operator==(const Script&) const = default;
  static constexpr std::string_view recordName = "Script";
  template <class Self = Script>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("label", &Self::label),
                        field("lastUpdateTime", &Self::lastUpdateTime), field("url", &Self::url),
                        field("order", &Self::order));
    return table;
  }

  static Script create(std::string label, std::optional<std::string> url = std::nullopt);

  std::filesystem::path path(const AppPath& paths) const;
  // The file's text, read on a worker; none when there is no file; fails on malformed UTF-8.
  async::Future<std::optional<std::string>> content(const AppPath& paths) const;
  // Writes the text (creating the file and its folders) and returns a copy stamped now.
  Script save(const AppPath& paths, const std::string& text) const;
  // Downloads the text at `url` and saves it; fails for a script without a url, and with
  // DownloadTooLargeException for a text past kMaxBytes (nothing is written then).
  async::Future<Script> update(const AppPath& paths, const TextDownloader& download) const;
  std::optional<FileInfo> fileInfo(const AppPath& paths) const { return getFileInfo(path(paths)); }
  std::string updatingKey() const { return "script_" + std::to_string(id); }
};

// Whether a script other than `except` has exactly this label.
bool hasLabel(const std::vector<Script>& scripts, const std::string& label,
              const Script* except = nullptr);
// A label no script has yet: "Base", "Base(1)", ... within 64 characters.
std::string uniqueLabel(const std::vector<Script>& scripts, const std::string& label,
                        const std::string& fallback);

}  // namespace tw
