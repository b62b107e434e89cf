// The rule-provider page's rows and its label rules: a label is unique among the providers
// (compared exactly), an imported one is made unique by counting, and a URL names a new provider
// after its file.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "record/record.h"

namespace tw::resources {

// One provider on the list; its fields are the roles QML reads.
struct RuleProviderRow {
  std::string label;
  std::string behavior;  // the chip: domain, ipcidr or classical
  std::string kind;      // "Remote" or "Local"
  int64_t timeMs = 0;    // the cache file's last change; 0: no file
  bool selecting = false;
  bool selected = false;
  bool operator==(const RuleProviderRow&) const = default;

  static constexpr std::string_view recordName = "RuleProviderRow";
  template <class Self = RuleProviderRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("label", &Self::label), field("behavior", &Self::behavior),
                        field("kind", &Self::kind), field("timeMs", &Self::timeMs),
                        field("selecting", &Self::selecting), field("selected", &Self::selected));
    return table;
  }
};

// Local providers in text or YAML are written in the editor; the others only previewed.
inline bool isEditableProvider(const ClashProvider& p) {
  return !p.isRemote() && p.format != RuleProviderFormat::mrs;
}

// The labels of every provider but `except`.
std::set<std::string> reservedProviderLabels(const std::vector<ClashProvider>& all,
                                             std::optional<int64_t> except = std::nullopt);

// "Name already exists" for a taken label, "Name cannot be empty" for an empty one unless
// `optional`; none when it passes. The text is trimmed first.
std::optional<QString> providerLabelProblem(const QString& text, const std::set<std::string>& taken,
                                            bool optional = false);

// The name cut to 64 and counted "(1)", "(2)", ... past the taken ones; an empty name becomes
// "Rule providers".
std::string uniqueProviderLabel(const std::string& name, const std::set<std::string>& taken);

// The name a URL gives a new provider: its last path segment without the extension.
std::string providerNameOfUrl(const std::string& url);

// New remote providers for a batch of URLs, in order, no two sharing a label.
std::vector<ClashProvider> batchProviders(const std::vector<std::string>& urls,
                                          std::set<std::string> taken);

}  // namespace tw::resources
