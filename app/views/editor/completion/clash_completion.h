// ClashCompletionSource: completion of the YAML configuration editor. At the caret it offers
// the keys the mapping being edited allows (by the context's schema, and by its "type"), the
// values a key takes, the names the document defines (groups, proxies, providers, sub-rules),
// the parts of a routing rule, and otherwise the document's words. It keeps the line view and
// the index of defined names per document version; the index survives edits inside sections
// that define no names (rules, say) without a rescan.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/editor/yaml_schema.h"
#include "penwright/completion/completion_records.h"
#include "views/editor/completion/yaml_lines.h"

namespace tw::views {

// The names a document defines, in document order.
struct DocumentNames {
  std::vector<std::pair<QString, QString>> groups;   // name, "type" (empty when absent)
  std::vector<std::pair<QString, QString>> proxies;  // name, "type"
  std::vector<QString> proxyProviders;
  std::vector<QString> ruleProviders;
  std::vector<QString> subRules;
  // Every top-level key line: its index and whether its section defines names.
  std::vector<std::pair<int, bool>> sections;

  static DocumentNames build(penwright::CompletionLines& lines);
  // Keeps the index over a line edit that cannot have changed any name (shifting the sections
  // after it); false when it must be rebuilt.
  bool follow(const penwright::LineEdit& edit, penwright::CompletionLines& lines);
  bool operator==(const DocumentNames&) const = default;
};

class ClashCompletionSource {
 public:
  explicit ClashCompletionSource(const YamlSchema& root) : schema_(root) {}

  std::optional<penwright::PenwrightCompletion> operator()(
      const penwright::PenwrightCompletionRequest& request);

  // The names index as last built or followed, and how often it was built from all lines.
  const std::optional<DocumentNames>& names() const { return names_; }
  int namesBuilds() const { return namesBuilds_; }
  // The caret's mapping as completion finds it (with the walks it remembers).
  std::optional<YamlMappingScope> scopeAt(const penwright::PenwrightCompletionRequest& request,
                                          int column, int indent, bool onItem) {
    return linesOf(request).mappingScope(request.line, column, indent, onItem);
  }

 private:
  struct Context;
  const YamlDocumentLines& linesOf(const penwright::PenwrightCompletionRequest& request);
  const DocumentNames& namesOf(const penwright::PenwrightCompletionRequest& request);

  const YamlSchema& schema_;
  YamlPassedRuns passedRuns_;
  int linesVersion_ = -1;
  std::optional<YamlDocumentLines> lines_;
  int namesVersion_ = -1;
  std::optional<DocumentNames> names_;
  int namesBuilds_ = 0;
  // The policy candidates without and with "GLOBAL", by the names build they came from.
  std::pair<int, std::vector<penwright::PenwrightSuggestion>> policies_[2] = {{-1, {}}, {-1, {}}};
};

// The rule types a rule may start with, in order, each with the example shown beside it.
const std::vector<std::pair<QString, QString>>& ruleTypeExamples();
// The payload values offered for a rule type; empty for a type with none.
const std::vector<QString>& rulePayloadValues(QStringView type);

}  // namespace tw::views
