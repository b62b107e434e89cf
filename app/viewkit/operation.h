// Operation: one operation of a view model as QML sees it: whether it runs, and the user-facing
// text of its last failure. A view model exposes one per operation whose state a page shows.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "enum/view_enums.h"
#include "platform/async/future.h"

namespace tw::ui {

class Operation : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("An operation belongs to its view model")
  Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY errorChanged FINAL)

 public:
  struct Options {
    std::optional<std::string> title;  // the failure's title, as safeRun shows it
    bool silence = true;               // true: a notifier; false: an alert
    // The app-wide loading mark the operation holds while it runs, if any.
    std::optional<LoadingTag> loading;
  };

  using QObject::QObject;

  bool running() const { return running_; }
  QString error() const { return error_; }
  bool failed() const { return !error_.isEmpty(); }

  // Runs the task through safeRun unless it runs already (then resolves to false at once):
  // running until it ends, its failure's text kept in error until the next run. Resolves to
  // true on success. The operation may be gone when the task ends; nothing of it is touched then.
  async::Future<bool> run(std::function<async::Future<void>()> task, Options options);
  async::Future<bool> run(std::function<async::Future<void>()> task) {
    return run(std::move(task), Options{});
  }
  Q_INVOKABLE void clearError() { setError(QString()); }

 signals:
  void runningChanged();
  void errorChanged();
  // An ended run: ok is false when it failed.
  void finished(bool ok);

 private:
  void setError(const QString& text);

  bool running_ = false;
  QString error_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::ui
