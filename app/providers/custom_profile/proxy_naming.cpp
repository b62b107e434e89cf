/*
 * Picks names that are still free, names proxies decoded from links, and merges a re-decoded proxy
 * with its old definition. withUnlinkedFields() decides whether a merge applies at all and
 * withUnlinked() then does it section by section.
 */
#include "providers/custom_profile/proxy_naming.h"

#include "base/text_ext.h"

namespace tw {

namespace {

// A scalar as the text a user would read; containers and null give none.
std::optional<std::string> textOf(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || it->is_null() || it->is_structured()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Numbers and booleans become their JSON text, so a numeric name 123 reads as "123".
  return it->dump();
}

}  // namespace

std::string numberedName(const std::string& name, long long number) {
  std::string digits = std::to_string(number);
  // 7 becomes "07", while 100 keeps its three digits.
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return name + "-" + digits;
}

std::string freeProxyName(const std::string& wanted, std::unordered_set<std::string>& taken) {
  // Testing and claiming are one insert. With HK and HK-01 taken, wanting HK returns HK-02 and
  // adds it to the set.
  if (taken.insert(wanted).second) return wanted;
  for (long long n = 1;; ++n) {
    std::string candidate = numberedName(wanted, n);
    if (taken.insert(candidate).second) return candidate;
  }
}

bool isUnnamedLinkName(std::string_view name) {
  if (name.empty()) return true;
  // "-12" counts as unnamed, but a lone "-" is kept as a real name.
  if (name.size() < 2 || name[0] != '-') return false;
  for (size_t i = 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

std::string linkProxyName(const Json& definition) {
  const std::string name = trimmed(textOf(definition, "name").value_or(""));
  if (!isUnnamedLinkName(name)) return name;
  if (auto server = textOf(definition, "server")) return *server;
  return textOf(definition, "type").value_or("");
}

Json withUnlinked(const Json& decoded, const Json& oldDefinition, const Json& linkForm) {
  Json copy = decoded;
  if (!oldDefinition.is_object() || !copy.is_object()) return copy;
  for (const auto& [key, oldValue] : oldDefinition.items()) {
    // linkForm tells what the old link could carry. A key missing from it was never visible in the
    // link, so the old value is kept unless the new link supplies one. A key present in it but
    // gone from `decoded` was removed by the edit and stays removed.
    const bool linkHas = linkForm.is_object() && linkForm.contains(key);
    if (!linkHas) {
      if (!copy.contains(key)) copy[key] = oldValue;
      continue;
    }
    auto here = copy.find(key);
    if (here != copy.end() && here->is_object() && oldValue.is_object() &&
        linkForm.at(key).is_object())
      *here = withUnlinked(*here, oldValue, linkForm.at(key));
  }
  return copy;
}

Json withUnlinkedFields(const Json& decoded, const std::optional<Json>& oldLinkForm,
                        const Json& oldDefinition) {
  if (!oldLinkForm) return decoded;
  // Declared outside the lambda because typeOf returns a reference to it.
  const Json none;
  auto typeOf = [&](const Json& d) -> const Json& {
    if (!d.is_object()) return none;
    auto it = d.find("type");
    return it == d.end() ? none : *it;
  };
  if (typeOf(decoded) != typeOf(oldDefinition)) return decoded;
  return withUnlinked(decoded, oldDefinition, *oldLinkForm);
}

}  // namespace tw
