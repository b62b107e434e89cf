// PortForm: the five inbound ports of the global patch, edited together as text, checked
// together at every change and saved in one write. A field may be left at 0 (that listener off)
// except the mixed port; two fields may not share a port. The values are read once when the form
// opens: a change made elsewhere meanwhile is overwritten by a save.
#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "models/clash/patch_clash_config.h"
#include "viewkit/view_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

struct PortField {
  std::string_view label;  // catalog key of the title
  int PatchClashConfig::*port;
  bool optional;
};

// In the form's order.
const std::array<PortField, 5>& portFields();

// The message of the first check the text of field `index` fails, among the others' texts; empty
// when it passes.
QString portProblem(const std::array<QString, 5>& texts, size_t index, const AppLocalizations& l);
// The decimal text as a port; none for text that is not an integer.
std::optional<int64_t> portValue(const QString& text);

class PortForm : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The fields' titles, texts and problems (empty where none), in the form's order.
  Q_PROPERTY(QStringList labels READ labels NOTIFY changed FINAL)
  Q_PROPERTY(QStringList texts READ texts NOTIFY changed FINAL)
  Q_PROPERTY(QStringList problems READ problems NOTIFY changed FINAL)
  // The earliest field's problem, shown above the fields.
  Q_PROPERTY(QString banner READ banner NOTIFY changed FINAL)

 public:
  explicit PortForm(QObject* parent = nullptr);
  explicit PortForm(state::Container* container, QObject* parent = nullptr);

  QStringList labels() const;
  QStringList texts() const;
  QStringList problems() const;
  QString banner() const;

  Q_INVOKABLE void setText(int index, const QString& text);
  // Stores the five ports when every field passes and reports true (the sheet then closes);
  // false stores nothing.
  Q_INVOKABLE bool save();
  // Asks first; a confirmation stores 7890 and four zeros and asks to close.
  Q_INVOKABLE void reset();

 signals:
  void changed();
  // Saved or reset: the sheet closes.
  void closeRequested();

 private:
  void load();

  std::array<QString, 5> texts_;
  bool loaded_ = false;
};

}  // namespace tw::views
