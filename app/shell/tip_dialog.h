// TipDialog: the root view's message dialogs: confirm-or-cancel questions and alerts, each
// answered through its own future; several open at once stand one above the other.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <map>

#include "platform/async/promise.h"

namespace tw {

class TipDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the run")
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT FINAL)
  Q_PROPERTY(QString cancelText READ cancelText CONSTANT FINAL)
  Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged FINAL)

 public:
  explicit TipDialog(QObject* parent = nullptr);
  ~TipDialog() override;

  // A question while another is open opens above it; each keeps its own answer.
  async::Future<bool> ask(QString title, QString text);
  // With its own button texts; a non-dismissible question answers only through its buttons.
  async::Future<bool> ask(QString title, QString text, QString confirmText, QString cancelText,
                          bool dismissible);
  // One confirm button; a non-dismissible alert closes only through it.
  async::Future<void> alert(QString title, QString text, bool dismissible);
  // The view's answer to one dialog: true only for the confirm button; dismissing answers
  // false. An id that is not open is ignored.
  Q_INVOKABLE void answer(int id, bool confirmed);
  // title, text, confirmText, cancelText, hasCancel and dismissible of an open dialog; empty for
  // an unknown id.
  Q_INVOKABLE QVariantMap question(int id) const;
  // What the root's dialog component takes: the question without `dismissible`, with its id.
  Q_INVOKABLE QVariantMap dialogProperties(int id) const;
  Q_INVOKABLE bool dismissible(int id) const;
  // Shows an open dialog over `over` as a floating `dialog` and answers it when it closes: true
  // only for its confirm; a dialog that cannot be shown, or goes with its window, answers false.
  Q_INVOKABLE void show(int id, QQuickItem* over, QQmlComponent* dialog);

  QString confirmText() const;
  QString cancelText() const;
  int openCount() const { return static_cast<int>(open_.size()); }

 signals:
  // A dialog to show, newest on top.
  void requested(int id);
  void openCountChanged();

 private:
  struct Open {
    QString title, text, confirmText, cancelText;
    bool hasCancel = true;
    bool dismissible = true;
    async::Promise<bool> promise;
  };
  async::Future<bool> open(QString title, QString text, QString confirm, QString cancel,
                           bool hasCancel, bool dismissible);

  std::map<int, Open> open_;
  int nextId_ = 1;
};

}  // namespace tw
