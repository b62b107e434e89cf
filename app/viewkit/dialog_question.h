// DialogQuestion: a question a page asks through the dialog port, for a page whose answer only
// starts one of its own operations: confirmed() follows a confirmation, nothing else does.
#pragma once

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"

namespace tw::ui {

class DialogQuestion : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title MEMBER title_ NOTIFY changed FINAL)
  Q_PROPERTY(QString message MEMBER message_ NOTIFY changed FINAL)
  // Empty: the toolkit's "Confirm".
  Q_PROPERTY(QString confirmText MEMBER confirmText_ NOTIFY changed FINAL)
  Q_PROPERTY(bool destructive MEMBER destructive_ NOTIFY changed FINAL)

 public:
  using ViewModel::ViewModel;

  // Asks with the properties as they are now.
  Q_INVOKABLE void ask() { askFor(message_, message_); }
  // Asks with this message (a link) instead; confirmed() hands it back.
  Q_INVOKABLE void askWith(const QString& message) { askFor(message, message); }
  // Asks about `subject` (an id) with this message; confirmed() hands the subject back.
  Q_INVOKABLE void askFor(const QVariant& subject, const QString& message);

 signals:
  void changed();
  void confirmed(const QVariant& subject);

 private:
  QString title_;
  QString message_;
  QString confirmText_;
  bool destructive_ = false;
};

}  // namespace tw::ui
