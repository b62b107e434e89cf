#include "viewkit/dialog_question.h"

#include <QPointer>

namespace tw::ui {

void DialogQuestion::askFor(const QVariant& subject, const QString& message) {
  QPointer<DialogQuestion> self(this);
  const std::shared_ptr<DialogPort> port = dialogs();
  async::Future<bool> answer;
  if (dialog_) {
    QVariantMap properties{{"title", title_}, {"message", message}, {"destructive", destructive_}};
    if (!confirmText_.isEmpty()) properties.insert("confirmText", confirmText_);
    answer = port->open(dialog_, properties).then([](const QVariant& r) {
      return ::tw::ui::confirmed(r);
    });
  } else {
    answer = port->ask({title_, message, confirmText_, destructive_});
  }
  answer
      .then([self, subject](const bool& yes) {
        if (self && yes) emit self->confirmed(subject);
      })
      .ignore();
}

}  // namespace tw::ui

#include "moc_dialog_question.cpp"
