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

// An input's slow check as the input dialog runs it: answered() carries its message, empty when
// the text passes; a failed check answers with its short text.
class InputSubmit : public QObject {
  Q_OBJECT

 public:
  InputSubmit(std::function<async::Future<QString>(const QString&)> submit, QObject* parent)
      : QObject(parent), submit_(std::move(submit)) {}
  Q_INVOKABLE void run(const QString& text);

 signals:
  void answered(const QString& problem);

 private:
  std::function<async::Future<QString>(const QString&)> submit_;
};

class WindowDialogs final : public DialogPort {
 public:
  explicit WindowDialogs(QQuickItem* context) : context_(context) {}

  async::Future<bool> ask(const Question& question) override;
  async::Future<void> alert(const QString& title, const QString& text) override;
  async::Future<std::optional<QString>> input(const InputRequest& request) override;
  async::Future<std::optional<int>> choose(const Choice& choice) override;
  async::Future<void> qrCode(const QrCode& code) override;
  async::Future<std::optional<QString>> pickRow(const RowPick& pick) override;
  async::Future<bool> listEntry(std::shared_ptr<ListEntryForm> form) override;
  async::Future<bool> mapEntry(std::shared_ptr<MapEntryForm> form) override;
  void closeAll() override;

 private:
  // A dialog of the toolkit by its file's address; made for this one showing.
  async::Future<QVariant> openFile(const QString& url, QVariantMap properties);
  // An entry dialog over `form`, which lives until the dialog has gone.
  async::Future<bool> openForm(const QString& url, std::shared_ptr<QObject> form);

  QPointer<QQuickItem> context_;
};

}  // namespace tw::ui
