/*
 * Splits a query into lower-case terms and finds each one by a plain byte search in a record's
 * joined fields, which works because both sides are lower-cased through QString in the same way.
 */
#include "base/search_query.h"

#include <QRegularExpression>
#include <QString>

namespace tw {

SearchQuery::SearchQuery(std::string_view text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  const QString lower =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
  for (const auto& piece : lower.split(space, Qt::SkipEmptyParts))
    terms_.push_back(piece.toStdString());
}

std::string SearchQuery::joinFields(const SearchFields& fields) {
  QString joined;
  bool first = true;
  for (const auto& field : fields) {
    if (!field) continue;
    // The line break keeps fields apart: a term holds no white space, so it can't match across two
    // fields.
    if (!first) joined += QChar('\n');
    joined += QString::fromStdString(*field);
    first = false;
  }
  return joined.toLower().toStdString();
}

bool SearchQuery::matchesJoined(const std::string& joinedLower) const {
  for (const auto& term : terms_) {
    if (joinedLower.find(term) == std::string::npos) return false;
  }
  return true;
}

bool SearchQuery::matches(const SearchFields& fields) const {
  if (terms_.empty()) return true;
  return matchesJoined(joinFields(fields));
}

}  // namespace tw
