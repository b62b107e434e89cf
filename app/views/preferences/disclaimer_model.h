// DisclaimerModel: the statement of terms: the introduction and ten numbered terms in the current
// language, each term's content split into paragraphs at blank lines.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "viewkit/view_model.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::preferences {

struct DisclaimerTerm {
  QString title;
  QString content;
};

// One term as the page shows it: its number, title and paragraphs.
struct DisclaimerTermRow {
  std::string id;  // the row's key, the number as text
  int number = 0;
  std::string title;
  std::vector<std::string> paragraphs;
  bool operator==(const DisclaimerTermRow&) const = default;

  static constexpr std::string_view recordName = "DisclaimerTermRow";
  template <class Self = DisclaimerTermRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("number", &Self::number), field("title", &Self::title),
                        field("paragraphs", &Self::paragraphs));
    return table;
  }
};

// The ten terms in their order; term 1's content is the software's nature, a blank line, then
// the statement that it provides no service.
std::vector<DisclaimerTerm> disclaimerTerms(const AppLocalizations& l10n);
// The pieces between occurrences of two line breaks; single line breaks stay inside a piece.
QStringList termParagraphs(const QString& content);

class DisclaimerModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString intro READ intro NOTIFY changed FINAL)
  // Roles: key, number, title, paragraphs (a list of texts).
  Q_PROPERTY(QAbstractItemModel* terms READ terms CONSTANT FINAL)

 public:
  explicit DisclaimerModel(QObject* parent = nullptr);
  explicit DisclaimerModel(state::Container* container, QObject* parent = nullptr);

  QString intro() const { return intro_; }
  QAbstractItemModel* terms() { return &terms_; }
  const ui::TypedListModel<DisclaimerTermRow>& termRows() const { return terms_; }

 signals:
  void changed();

 private:
  void rebuild();

  QString intro_;
  ui::TypedListModel<DisclaimerTermRow> terms_{&DisclaimerTermRow::id};
};

}  // namespace tw::preferences
