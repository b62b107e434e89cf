// ScriptCompletionSource: completion of the JavaScript override scripts, which receive the
// configuration as `config`. It knows no grammar: it reads the caret line before the caret
// (and, for object literals, up to 200 lines above) and recognises a bracketed key, a string
// value of a known key, a member after a dot, a key opening an object literal and a plain word.
// The configuration's vocabulary comes from the configuration schema, computed on first use.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "models/editor/yaml_schema.h"
#include "penwright/completion/completion_records.h"

namespace tw::views {

class ScriptCompletionSource {
 public:
  std::optional<penwright::PenwrightCompletion> operator()(
      const penwright::PenwrightCompletionRequest& request);

  // The configuration's top-level keys, in schema order.
  const std::vector<QString>& configKeys();
  // The fields of proxies, groups and providers, merged in that order.
  const YamlFields& entryFields();
  // Every value the schema lists for a key, wherever the key occurs.
  const std::map<QString, std::vector<QString>>& valuesByKey();

 private:
  std::optional<std::vector<QString>> configKeys_;
  std::optional<YamlFields> entryFields_;
  std::optional<std::map<QString, std::vector<QString>>> valuesByKey_;
};

// Whether the text ends inside a '…', "…" or `…` string; whether it ends inside a // comment.
bool scriptInString(QStringView text);
bool scriptInComment(QStringView text);

}  // namespace tw::views
