// YamlSchema: one node of the constant tree that tells the configuration editor the shape of
// the core's YAML: whether a place holds a mapping, a list or a value, which keys a mapping
// allows (some only for one "type" value), what a list's items look like, which values a
// scalar usually takes and what kind of name it refers to. Nodes are built once, shared and
// never freed.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace tw {

// The key snippets of completion are chosen per kind.
enum class YamlKind { scalar, map, list };

// What a scalar holds, and so what completion offers for it.
enum class YamlScalar {
  plain,          // a free value: its listed values, else the document's words
  policy,         // a proxy, a group or a built-in target
  outbound,       // as policy, "GLOBAL" allowed too
  proxyProvider,  // a name under "proxy-providers"
  ruleProvider,   // a name under "rule-providers"
  subRule,        // a name under "sub-rules"
  rule,           // a whole rule: type, payload, target, options
  rulePayload,    // a rule without target (a provider's inline payload)
};

struct YamlSchema;
// Keys in declaration order.
using YamlFields = std::vector<std::pair<QString, const YamlSchema*>>;

struct YamlSchema {
  YamlKind kind = YamlKind::scalar;
  YamlFields fields;  // the keys a mapping always allows
  // Further keys by the value of the mapping's "type" key, in declaration order.
  std::vector<std::pair<QString, YamlFields>> variants;
  // A list's items; for a mapping, any key not listed (user-chosen names).
  const YamlSchema* item = nullptr;
  QStringList values;  // offered for a scalar
  YamlScalar scalar = YamlScalar::plain;

  // The keys of this mapping: the fields, then the variant the discriminator names or, when it
  // is absent or names none, every variant in order. A repeated key keeps its first position
  // and takes its last schema. Without variants, the fields themselves.
  YamlFields fieldsFor(std::optional<QStringView> discriminator = std::nullopt) const;
  // "{…}", "[…]", or up to three values joined by " | " (" | …" after three of more).
  QString hint() const;
};

// The schema of `key` among `fields`; null when it is not there.
const YamlSchema* findYamlField(const YamlFields& fields, QStringView key);

}  // namespace tw
