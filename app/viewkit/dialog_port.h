// DialogPort: where a view model's questions, alerts, inputs and choices go, each answered
// through a future. The real port opens the toolkit's floating dialogs over the asker's window;
// tests put a recording double in the container, so every view model below it answers from
// there. Flows decide in C++ what an answer does.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/async/future.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

class QObject;
class QQmlComponent;
class QQuickItem;

namespace tw::ui {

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
  QString hint;
  int maxLength = -1;
  int inputMethodHints = Qt::ImhUrlCharactersOnly;
  // Offered as Reset while the text differs from it.
  std::optional<QString> resetValue;
  // The message that refuses a text, or empty when it is fine.
  std::function<QString(const QString&)> validator;
};

// One of several options, by index; dismissal answers nothing.
struct Choice {
  QString title;
  QStringList options;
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
  // A dialog of the page's own (a CommonDialog): its result, invalid when dismissed.
  virtual async::Future<QVariant> open(QQmlComponent* dialog, const QVariantMap& properties) = 0;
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
