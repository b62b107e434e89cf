#include "base/name_filter.h"

#include <QString>
#include <algorithm>
#include <unordered_set>

namespace tw {
namespace {

QString utf16(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

NameFilter::NameFilter(const std::optional<std::string>& text) {
  if (!text) return;
  size_t start = 0;
  while (start <= text->size()) {
    size_t end = text->find('`', start);
    if (end == std::string::npos) end = text->size();
    if (end > start) {
      // \w, \b and case folding by Unicode properties, as the core's engine reads them.
      QRegularExpression part(utf16(std::string_view(*text).substr(start, end - start)),
                              QRegularExpression::UseUnicodePropertiesOption);
      parts_.push_back(std::move(part));
    }
    start = end + 1;
  }
}

std::string NameFilter::problem() const {
  for (const QRegularExpression& part : parts_)
    if (!part.isValid())
      return (part.errorString() + QStringLiteral(" at offset %1").arg(part.patternErrorOffset()))
          .toStdString();
  return {};
}

bool NameFilter::partMatches(size_t index, std::string_view name) const {
  if (index >= parts_.size() || !parts_[index].isValid()) return false;
  return parts_[index].match(utf16(name)).hasMatch();
}

bool NameFilter::matches(std::string_view name) const {
  for (size_t i = 0; i < parts_.size(); ++i)
    if (partMatches(i, name)) return true;
  return false;
}

std::optional<std::vector<std::string>> filteredNames(
    const std::vector<std::string>& names, const std::optional<std::string>& filter,
    const std::optional<std::string>& excludeFilter) {
  const NameFilter keep(filter), drop(excludeFilter);
  if (!keep.valid() || !drop.valid()) return std::nullopt;
  std::vector<std::string> kept;
  if (keep.empty()) {
    kept = names;
  } else {
    std::unordered_set<std::string> seen;
    for (size_t part = 0; part < keep.size(); ++part)
      for (const std::string& name : names)
        if (!seen.contains(name) && keep.partMatches(part, name)) {
          seen.insert(name);
          kept.push_back(name);
        }
  }
  std::erase_if(kept, [&](const std::string& name) { return drop.matches(name); });
  return kept;
}

}  // namespace tw
