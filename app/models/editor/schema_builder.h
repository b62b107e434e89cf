// The pieces the configuration schema is built from: an arena that keeps every node for the
// program's life, and the walk that turns a record's field table into mapping keys, so a key
// added to a record is completed without a second list.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <initializer_list>
#include <string_view>
#include <tuple>

#include "models/editor/yaml_schema.h"
#include "record/enum_meta.h"
#include "record/key_set.h"
#include "record/record.h"

namespace tw::schema_detail {

class Arena {
 public:
  const YamlSchema* add(YamlSchema node) {
    nodes_.push_back(std::move(node));
    return &nodes_.back();
  }
  const YamlSchema* scalar(QStringList values = {}, YamlScalar kind = YamlScalar::plain) {
    YamlSchema n;
    n.values = std::move(values);
    n.scalar = kind;
    return add(std::move(n));
  }
  const YamlSchema* toggle() {
    if (!toggle_) toggle_ = scalar({QStringLiteral("true"), QStringLiteral("false")});
    return toggle_;
  }
  const YamlSchema* plain() {
    if (!plain_) plain_ = scalar();
    return plain_;
  }
  const YamlSchema* list(const YamlSchema* item) {
    YamlSchema n;
    n.kind = YamlKind::list;
    n.item = item;
    return add(std::move(n));
  }
  const YamlSchema* map(YamlFields fields, const YamlSchema* item = nullptr,
                        std::vector<std::pair<QString, YamlFields>> variants = {}) {
    YamlSchema n;
    n.kind = YamlKind::map;
    n.fields = std::move(fields);
    n.item = item;
    n.variants = std::move(variants);
    return add(std::move(n));
  }

 private:
  std::deque<YamlSchema> nodes_;  // a deque never moves what it holds
  const YamlSchema* toggle_ = nullptr;
  const YamlSchema* plain_ = nullptr;
};

inline QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Wire names, without the empty one some enumerations use for "off".
template <DeclaredEnum E>
QStringList enumValues() {
  QStringList out;
  for (auto wire : Enum<E>::wireNames())
    if (!wire.empty()) out << text(wire);
  return out;
}

template <class>
struct KeySetElement;
template <class E>
struct KeySetElement<KeySet<E>> {
  using type = E;
};

template <Record R>
YamlFields recordFields(Arena& a, std::initializer_list<std::string_view> skip = {});

// The node a member of type V reads into; a settings choice with its own options offers those.
template <class V>
const YamlSchema* nodeOf(Arena& a, const SettingMeta* meta) {
  if (meta && meta->kind == SettingKind::choice && !meta->options.empty()) {
    QStringList values;
    for (const auto& o : meta->options)
      if (o.is_string()) values << text(o.template get_ref<const std::string&>());
    if (!values.isEmpty()) return a.scalar(values);
  }
  if constexpr (IsOptional<V>::value) {
    return nodeOf<typename V::value_type>(a, meta);
  } else if constexpr (std::is_same_v<V, bool>) {
    return a.toggle();
  } else if constexpr (DeclaredEnum<V>) {
    return a.scalar(enumValues<V>());
  } else if constexpr (IsKeySet<V>::value) {
    return a.list(a.scalar(enumValues<typename KeySetElement<V>::type>()));
  } else if constexpr (IsVector<V>::value) {
    return a.list(nodeOf<typename V::value_type>(a, nullptr));
  } else if constexpr (IsOrderedMap<V>::value) {
    return a.map({}, nodeOf<typename V::mapped_type>(a, nullptr));
  } else if constexpr (Record<V>) {
    return a.map(recordFields<V>(a));
  } else {
    return a.plain();
  }
}

template <Record R>
YamlFields recordFields(Arena& a, std::initializer_list<std::string_view> skip) {
  YamlFields out;
  std::apply(
      [&](const auto&... f) {
        (
            [&](const auto& field) {
              using V = typename std::decay_t<decltype(field)>::Value;
              for (auto s : skip)
                if (s == field.key) return;
              out.emplace_back(text(field.key), nodeOf<V>(a, field.settingMeta.get()));
            }(f),
            ...);
      },
      R::fields());
  return out;
}

// `base` with `more` appended; a key already there keeps its place and takes the new node.
YamlFields merged(YamlFields base, const YamlFields& more);
// The node of `key` replaced (or appended).
void put(YamlFields& fields, const QString& key, const YamlSchema* node);

// The entries of the configuration's lists and maps: a proxy, a proxy group, a proxy
// provider, a rule provider (each a mapping with variants by "type").
const YamlSchema* proxySchema(Arena& a);
const YamlSchema* proxyGroupSchema(Arena& a);
const YamlSchema* proxyProviderSchema(Arena& a, const YamlSchema* proxy);
const YamlSchema* ruleProviderSchema(Arena& a);

}  // namespace tw::schema_detail
