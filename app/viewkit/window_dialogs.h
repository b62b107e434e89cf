// WindowDialogs: the dialog port over the toolkit's floating dialogs, opened above the window of
// a context item (the asker's page).
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>

#include "viewkit/dialog_port.h"

namespace tw::ui {

// An input's validator as the input dialog calls it, from script.
class InputCheck : public QObject {
  Q_OBJECT

 public:
  InputCheck(std::function<QString(const QString&)> check, QObject* parent)
      : QObject(parent), check_(std::move(check)) {}
  Q_INVOKABLE QString check(const QString& text) const { return check_ ? check_(text) : QString(); }

 private:
  std::function<QString(const QString&)> check_;
};

class WindowDialogs final : public DialogPort {
 public:
  explicit WindowDialogs(QQuickItem* context) : context_(context) {}

  async::Future<bool> ask(const Question& question) override;
  async::Future<void> alert(const QString& title, const QString& text) override;
  async::Future<std::optional<QString>> input(const InputRequest& request) override;
  async::Future<std::optional<int>> choose(const Choice& choice) override;
  async::Future<QVariant> open(QQmlComponent* dialog, const QVariantMap& properties) override;
  void closeAll() override;

 private:
  // A dialog of the toolkit by its file's address; made for this one showing.
  async::Future<QVariant> openFile(const QString& url, QVariantMap properties);

  QPointer<QQuickItem> context_;
};

}  // namespace tw::ui
