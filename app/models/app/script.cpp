/*
 * Creates script records and moves their text between the network and disk. An update downloads
 * the text and hands it to save, which writes the file at the path derived from the id and returns
 * a restamped copy. The record it is called on is never changed, so a caller has to keep the
 * returned one.
 */
#include "models/app/script.h"

#include <stdexcept>

#include "base/app_path.h"
#include "base/capped_inflate.h"
#include "base/file_ext.h"
#include "base/text_file_task.h"
#include "base/snowflake.h"
#include "base/unique_label.h"

namespace tw {

Script Script::create(std::string label, std::optional<std::string> url) {
  Script s;
  s.id = snowflake().id();
  s.label = std::move(label);
  s.lastUpdateTime = Timestamp::now();
  s.url = std::move(url);
  return s;
}

std::filesystem::path Script::path(const AppPath& paths) const { return paths.getScriptPath(id); }

async::Future<std::optional<std::string>> Script::content(const AppPath& paths) const {
  return readTextFileTask(path(paths));
}

Script Script::save(const AppPath& paths, const std::string& text) const {
  // Replaced whole, so a crash mid-write never leaves half a script.
  writeAsStringAtomically(path(paths), text);
  Script out = *this;
  out.lastUpdateTime = Timestamp::now();
  return out;
}

async::Future<Script> Script::update(const AppPath& paths, const TextDownloader& download) const {
  if (!url || url->empty())
    return async::makeFailedFuture<Script>(
        std::invalid_argument("The script " + label + " has no URL"));
  // The continuation can run after this object is gone, so it captures copies of the record and
  // the paths, not references.
  const Script self = *this;
  const AppPath pathsCopy = paths;
  return download(*url).then([self, pathsCopy](const std::optional<std::string>& body) {
    // Checked before save, so an oversized text leaves the existing file alone; a text of exactly
    // 4194304 bytes still passes.
    if (body && body->size() > kMaxBytes) throw DownloadTooLargeException(kMaxBytes);
    return self.save(pathsCopy, body.value_or(std::string()));
  });
}

bool hasLabel(const std::vector<Script>& scripts, const std::string& label, const Script* except) {
  for (const auto& s : scripts) {
    // Compared by id, not address, so an edited copy of a script does not clash with its own
    // stored entry.
    if (except && s.id == except->id) continue;
    if (s.label == label) return true;
  }
  return false;
}

std::string uniqueLabel(const std::vector<Script>& scripts, const std::string& label,
                        const std::string& fallback) {
  return uniqueLabelFor(label, fallback,
                        [&](const std::string& candidate) { return hasLabel(scripts, candidate); });
}

}  // namespace tw
