// DialogPort: where a view model's questions, alerts, inputs and choices go, each answered
// through a future. The real port opens the toolkit's floating dialogs over the asker's window;
// tests put a recording double in the container, so every view model below it answers from
// there. Flows decide in C++ what an answer does.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/async/future.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

class QAbstractItemModel;
class QQuickItem;

namespace tw::ui {

class ListEntryForm;
class MapEntryForm;

// Cancel and a confirm button.
struct Question {
  Question(QString title, QString text, QString confirm = {}, bool destructive = false)
      : title(std::move(title)),
        text(std::move(text)),
        confirm(std::move(confirm)),
        destructive(destructive) {}

  QString title;
  QString text;
  // Empty: the toolkit's "Confirm".
  QString confirm;
  bool destructive = false;
};

// One text field; Cancel and dismissal answer nothing.
struct InputRequest {
  QString title;
  QString value;
  // The field's label above it; the hint shows inside it while it is empty.
  QString label;
  QString hint;
  int maxLength = -1;
  int inputMethodHints = Qt::ImhUrlCharactersOnly;
  // Offered as Reset while the text differs from it.
  std::optional<QString> resetValue;
  // The unit shown after the field ("seconds"); empty: none.
  QString suffix;
  // The message that refuses a text, or empty when it is fine.
  std::function<QString(const QString&)> validator;
  // The field is at least this many lines tall and grows with its text.
  int minLines = 1;
  // The submit button's label; empty: the toolkit's "Submit".
  QString confirm;
  // Without Cancel, dismissing the dialog is how it is left.
  bool cancelOffered = true;
  // A secret: one line, hidden as it is typed, with a button that shows it.
  bool secret = false;
  // A check that takes a while (the core reads the text): on submit the dialog stays open and
  // busy until it answers, then closes with the text on an empty answer, or shows the answer
  // under the field. A second submit while it runs does nothing.
  std::function<async::Future<QString>(const QString&)> submit;
};

// One of several options, by index; dismissal answers nothing.
struct Choice {
  QString title;
  QStringList options;
};

// A text shown as a QR code to scan, under its title, with a footnote under the code.
struct QrCode {
  QString title;
  QString text;
  QString footnote;
};

// One row of a list picked by a tap, by its key: the text above the rows; each row's name over its
// details with the row action's label at its end. Cancel and dismissal answer nothing.
struct RowPick {
  QString title;
  QString text;
  // Roles key, name and details; the asker keeps it alive while the dialog is open.
  QAbstractItemModel* rows = nullptr;
  QString rowAction;
};

class DialogPort {
 public:
  virtual ~DialogPort() = default;

  // True only for the confirm button: cancel and dismissal are false.
  virtual async::Future<bool> ask(const Question& question) = 0;
  // Done once the alert is closed, however.
  virtual async::Future<void> alert(const QString& title, const QString& text) = 0;
  virtual async::Future<std::optional<QString>> input(const InputRequest& request) = 0;
  virtual async::Future<std::optional<int>> choose(const Choice& choice) = 0;
  // Done once the code is closed, however.
  virtual async::Future<void> qrCode(const QrCode& code) = 0;
  virtual async::Future<std::optional<QString>> pickRow(const RowPick& pick) = 0;
  // The list editor's entry dialog over its form: true once the form accepted, false when
  // cancelled or dismissed. The editor reads the values from the form.
  virtual async::Future<bool> listEntry(std::shared_ptr<ListEntryForm> form) = 0;
  // The map editor's: a key over its value.
  virtual async::Future<bool> mapEntry(std::shared_ptr<MapEntryForm> form) = 0;
  // Closes every dialog and popup open over the window; the dialogs answer as dismissed.
  virtual void closeAll() = 0;
};

// Null (the default): the dialogs of the asker's window. Overridden, every view model of the
// container asks there.
extern const state::Provider<std::shared_ptr<DialogPort>> dialogPortProvider;

// The port for an asker: the container's when it has one, else the window's over `item`; with
// neither, a port that fails each dialog loudly (a warning and a failed future).
std::shared_ptr<DialogPort> dialogPortFor(state::Container* container, QQuickItem* item);

// The answer of a dialog that closes with true for its confirm.
inline bool confirmed(const QVariant& result) {
  return result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

}  // namespace tw::ui
