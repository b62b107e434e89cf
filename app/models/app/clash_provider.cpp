/*
 * Builds providers and derives their file locations and core entry; both paths start from
 * fileName(), so changing id or url moves the source and compiled files together.
 */
#include "models/app/clash_provider.h"

#include "base/app_path.h"
#include "base/md5.h"
#include "base/snowflake.h"

namespace tw {

ClashProvider ClashProvider::create(std::string label, std::string url) {
  ClashProvider p;
  p.id = snowflake().id();
  p.label = std::move(label);
  p.url = std::move(url);
  return p;
}

std::string ClashProvider::fileName() const { return toMd5(std::to_string(id) + "@" + url); }

std::filesystem::path ClashProvider::path(const AppPath& paths) const {
  return paths.getProviderCachePath(fileName());
}

// Appends to the whole source path, so the compiled file sits beside its source.
std::filesystem::path ClashProvider::compiledPath(const AppPath& paths) const {
  return std::filesystem::path(path(paths).string() + ".mrs");
}

Json ClashProvider::definition(const std::string& pathForCore) const {
  Json out = Json::object();
  out["type"] = "file";
  out["path"] = pathForCore;
  out["behavior"] = std::string(Enum<RuleProviderBehavior>::name(behavior));
  // A compiled provider is announced as "mrs" whatever its own format, so pathForCore must then
  // name the compiled file, as corePath() does.
  out["format"] =
      isCompiled() ? std::string("mrs") : std::string(Enum<RuleProviderFormat>::name(format));
  return out;
}

}  // namespace tw
