// LocalePickerModel: the language row: the system choice (in the language shown now) and the
// seven languages with a catalog, each in its own name; choosing one writes the locale setting.
#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "viewkit/view_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::preferences {

// The stored value of each entry, in menu order: none (the system), then en, ar, es, fr, ko, ru,
// zh_CN.
const std::vector<std::optional<std::string>>& localeOptions();
// The row's label of a stored value: "Default" for none, else the language's name in that
// language, else its name in the language shown now, else the stored text itself.
QString localeLabelOf(const std::optional<std::string>& stored, const AppLocalizations& l10n);
// The entry a stored value marks: 0 for none (or a text that names no locale), -1 for a locale
// that is no entry ("ja", "de").
int markedLocaleOption(const std::optional<std::string>& stored);

class LocalePickerModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList labels READ labels NOTIFY changed FINAL)
  Q_PROPERTY(int markedIndex READ markedIndex NOTIFY changed FINAL)
  Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY changed FINAL)

 public:
  explicit LocalePickerModel(QObject* parent = nullptr);
  explicit LocalePickerModel(state::Container* container, QObject* parent = nullptr);

  QStringList labels() const { return labels_; }
  int markedIndex() const { return marked_; }
  QString currentLabel() const { return current_; }

  // Writes the entry's value; the entry already set changes nothing.
  Q_INVOKABLE void choose(int index);

 signals:
  void changed();

 private:
  void recompute();

  std::optional<std::string> stored_;
  QStringList labels_;
  int marked_ = 0;
  QString current_;
};

}  // namespace tw::preferences
