// TermSearch: the list pages' search on the toolkit's side: lower-cased terms split at white
// space, each of which must occur in the texts joined by line feeds. The records' search
// (base/search_query.h) follows the same rule; a test holds the two together.
#pragma once

#include <QString>
#include <QStringList>

namespace tw::ui {

class TermSearch {
 public:
  explicit TermSearch(const QString& query = QString());

  const QStringList& terms() const { return terms_; }
  bool hasTerms() const { return !terms_.isEmpty(); }
  // True without terms; else every term occurs in the texts joined by "\n", lower-cased.
  bool matches(const QStringList& texts) const;

 private:
  QStringList terms_;
};

}  // namespace tw::ui
