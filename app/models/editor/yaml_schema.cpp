/*
 * Answers the editor's questions about a schema node: which keys a mapping offers, which schema a
 * key has and what short hint stands for its value. The results are copies or pointers to shared
 * nodes, which are never changed here.
 */
#include "models/editor/yaml_schema.h"

namespace tw {

namespace {

// Appends `more` to `out`: a key already there keeps its place and takes the later schema.
void mergeFields(YamlFields& out, const YamlFields& more) {
  for (const auto& [key, schema] : more) {
    bool found = false;
    for (auto& entry : out) {
      if (entry.first == key) {
        entry.second = schema;
        found = true;
        break;
      }
    }
    if (!found) out.emplace_back(key, schema);
  }
}

}  // namespace

const YamlSchema* findYamlField(const YamlFields& fields, QStringView key) {
  for (const auto& [k, schema] : fields)
    if (k == key) return schema;
  return nullptr;
}

YamlFields YamlSchema::fieldsFor(std::optional<QStringView> discriminator) const {
  if (variants.empty()) return fields;
  YamlFields out = fields;
  // A name that matches no variant leaves this block without returning, so a half-typed "type"
  // still gets the keys of every variant.
  if (discriminator) {
    for (const auto& [name, keys] : variants) {
      if (name == *discriminator) {
        mergeFields(out, keys);
        return out;
      }
    }
  }
  for (const auto& [name, keys] : variants) mergeFields(out, keys);
  return out;
}

QString YamlSchema::hint() const {
  switch (kind) {
    case YamlKind::map:
      return QStringLiteral("{…}");
    case YamlKind::list:
      return QStringLiteral("[…]");
    case YamlKind::scalar:
      break;
  }
  // Values a, b, c, d give "a | b | c | …"; an empty list gives an empty string.
  if (values.size() > 3)
    return QStringList(values.mid(0, 3)).join(QStringLiteral(" | ")) + QStringLiteral(" | …");
  return values.join(QStringLiteral(" | "));
}

}  // namespace tw
