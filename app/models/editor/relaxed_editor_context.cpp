#include "models/editor/relaxed_editor_context.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace tw {

namespace {

RelaxedSchema::Kind kindOf(YamlKind kind) {
  switch (kind) {
    case YamlKind::map:
      return RelaxedSchema::Kind::map;
    case YamlKind::list:
      return RelaxedSchema::Kind::list;
    case YamlKind::scalar:
      break;
  }
  return RelaxedSchema::Kind::scalar;
}

// The trees are constants that may refer back to a node above (a rule inside a logic rule):
// each node is converted once, entered before its children so a cycle ends at the copy.
class Converted {
 public:
  const RelaxedSchema& of(const YamlSchema& schema) {
    std::lock_guard lock(mutex_);
    return convert(&schema);
  }

 private:
  const RelaxedSchema& convert(const YamlSchema* schema) {
    if (auto it = done_.find(schema); it != done_.end()) return *it->second;
    RelaxedSchema& node = nodes_.emplace_back();
    done_.emplace(schema, &node);
    node.kind = kindOf(schema->kind);
    if (schema->kind == YamlKind::map)
      for (const auto& [key, child] : schema->fieldsFor())
        node.keys.emplace_back(key.toStdString(), child ? &convert(child) : nullptr);
    if (schema->item) node.item = &convert(schema->item);
    return node;
  }

  std::mutex mutex_;
  std::deque<RelaxedSchema> nodes_;  // stable addresses
  std::unordered_map<const YamlSchema*, const RelaxedSchema*> done_;
};

Converted& converted() {
  static Converted instance;
  return instance;
}

}  // namespace

const RelaxedSchema& relaxedSchemaOf(const YamlSchema& schema) { return converted().of(schema); }

RelaxedContext relaxedContextFor(EditorSchema schema) {
  const std::optional<QString> wrapper = editorSchemaWrapperKey(schema);
  return {&relaxedSchemaOf(editorSchemaRoot(schema)), wrapper ? wrapper->toStdString() : ""};
}

}  // namespace tw
