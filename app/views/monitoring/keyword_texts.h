// The search keywords the monitoring pages keep, between QML's texts and the lists' own.
#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tw::monitoring {

inline QStringList keywordTexts(const std::vector<std::string>& keywords) {
  QStringList out;
  for (const auto& k : keywords) out << QString::fromStdString(k);
  return out;
}

inline std::vector<std::string> keywordsFrom(const QStringList& texts) {
  std::vector<std::string> out;
  for (const auto& k : texts) out.push_back(k.toStdString());
  return out;
}

// `keywords` with `keyword` added, or nothing when it is empty or already there.
inline std::optional<std::vector<std::string>> withKeyword(std::vector<std::string> keywords,
                                                           const QString& keyword) {
  const std::string k = keyword.toStdString();
  if (k.empty() || std::find(keywords.begin(), keywords.end(), k) != keywords.end())
    return std::nullopt;
  keywords.push_back(k);
  return keywords;
}

}  // namespace tw::monitoring
