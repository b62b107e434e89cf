#include "providers/import/import_entries.h"

namespace tw {

const char* customImportIssueName(CustomImportIssue issue) {
  switch (issue) {
    case CustomImportIssue::unreadable:
      return "unreadable";
    case CustomImportIssue::ruleType:
      return "ruleType";
    case CustomImportIssue::entry:
      return "entry";
  }
  return "unreadable";
}

std::string customImportIssueText(CustomImportIssue issue) {
  return std::string("CustomImportIssue.") + customImportIssueName(issue);
}

CustomImportException::CustomImportException(CustomImportIssue issue, std::string name,
                                             std::string detail)
    : std::runtime_error("CustomImportException(" + std::string(customImportIssueName(issue)) +
                         ", " + name + ", " + detail + ")"),
      issue_(issue),
      name_(std::move(name)),
      detail_(std::move(detail)) {}

namespace import {

std::optional<std::string> textForm(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
  return value.dump();
}

std::string textOf(const Json& map, std::string_view key) {
  const Json* v = entryOf(map, key);
  if (!v) return {};
  return textForm(*v).value_or(std::string());
}

Json stringified(Json map, std::initializer_list<std::string_view> keys) {
  for (auto key : keys) {
    auto it = map.find(std::string(key));
    if (it == map.end() || it->is_string() || it->is_null()) continue;
    *it = *textForm(*it);
  }
  return map;
}

}  // namespace import
}  // namespace tw
