// EditorSchema: an editing context, the place that opens the editor paired with the schema
// root that applies there, and the key its content sits under in a whole configuration.
#pragma once

#include <QString>
#include <optional>

#include "models/editor/yaml_schema.h"
#include "record/enum_meta.h"

namespace tw {

// config: a whole configuration (a profile's file, a script's input, a preview); the others
// are one section's quick edit: the DNS, NTP or sniffer overrides, a provider's content, one
// proxy group, the custom profile's rules, the custom proxies' share links.
TW_ENUM(EditorSchema, config, dns, ntp, sniffer, provider, proxyGroup, rules, shareLinks);

// The root node of the context.
const YamlSchema& editorSchemaRoot(EditorSchema schema);
// The key the context's content sits under in a whole configuration ("dns" for the DNS
// overrides); none for a whole configuration or content that sits under no one key.
std::optional<QString> editorSchemaWrapperKey(EditorSchema schema);

// The whole configuration's root: the core's top-level keys, built once from the
// configuration records' own field tables and the proxy, group and provider catalogues.
const YamlSchema& clashConfigSchema();

}  // namespace tw
