// ClashProvider: a rule provider of the user's library, its cache file and its core definition.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "enum/enum.h"
#include "models/app/file_info.h"
#include "record/record.h"

namespace tw {

class AppPath;

struct ClashProvider {
  int64_t id = 0;
  std::string label;  // also the name the core knows it by
  std::string url;    // empty for a provider imported from a file
  RuleProviderBehavior behavior = RuleProviderBehavior::classical;
  RuleProviderFormat format = RuleProviderFormat::yaml;
  std::optional<int64_t> order;

  bool operator==(const ClashProvider&) const = default;

  // A fresh id, classical behaviour, yaml format, no order.
  static ClashProvider create(std::string label, std::string url = {});

  // MD5 of "<id>@<url>": a new id or url means a new file.
  std::string fileName() const;
  std::filesystem::path path(const AppPath& paths) const;
  std::filesystem::path compiledPath(const AppPath& paths) const;
  // Compiled into a rule set unless it already is one or matches classically.
  bool isCompiled() const {
    return format != RuleProviderFormat::mrs && behavior != RuleProviderBehavior::classical;
  }
  std::filesystem::path corePath(const AppPath& paths) const {
    return isCompiled() ? compiledPath(paths) : path(paths);
  }
  // The core's rule-provider entry: type, path, behavior, format.
  Json definition(const std::string& pathForCore) const;
  bool isRemote() const { return !url.empty(); }
  std::string updatingKey() const { return "rule_provider_" + std::to_string(id); }
  // Of the source file, not the compiled one.
  std::optional<FileInfo> fileInfo(const AppPath& paths) const { return getFileInfo(path(paths)); }
};

}  // namespace tw
