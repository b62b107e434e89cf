// TipDialog: the root view's message dialog: a confirm-or-cancel question or an alert, answered
// through a future.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "platform/async/promise.h"

namespace tw {

class TipDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the run")
  Q_PROPERTY(QString title READ title NOTIFY requested)
  Q_PROPERTY(QString text READ text NOTIFY requested)
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
  Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
  Q_PROPERTY(bool hasCancel READ hasCancel NOTIFY requested)
  Q_PROPERTY(bool dismissible READ dismissible NOTIFY requested)

 public:
  explicit TipDialog(QObject* parent = nullptr);
  ~TipDialog() override;

  // A second question while one is open answers the first with false.
  async::Future<bool> ask(QString title, QString text);
  // One confirm button; a non-dismissible alert closes only through it.
  async::Future<void> alert(QString title, QString text, bool dismissible);
  // The view's answer: true only for the confirm button; dismissing answers false.
  Q_INVOKABLE void answer(bool confirmed);

  QString title() const { return title_; }
  QString text() const { return text_; }
  QString confirmText() const;
  QString cancelText() const;
  bool hasCancel() const { return hasCancel_; }
  bool dismissible() const { return dismissible_; }

 signals:
  void requested();

 private:
  async::Future<bool> open(QString title, QString text, bool hasCancel, bool dismissible);

  QString title_, text_;
  bool hasCancel_ = true;
  bool dismissible_ = true;
  std::optional<async::Promise<bool>> pending_;
};

}  // namespace tw
