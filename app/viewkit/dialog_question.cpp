/*
 * Forwards a question to the dialog port and reports only a yes.
 */
#include "viewkit/dialog_question.h"

#include <QPointer>

namespace tw::ui {

void DialogQuestion::askFor(const QVariant& subject, const QString& message) {
  QPointer<DialogQuestion> self(this);
  dialogs()
      ->ask({title_, message, confirmText_, destructive_})
      .then([self, subject](const bool& yes) {
        // The answer may arrive after this object is gone; self is then null.
        if (self && yes) emit self->confirmed(subject);
      })
      .ignore();
}

}  // namespace tw::ui

#include "moc_dialog_question.cpp"
