/*
 * Wraps the root view's message dialogs as the two callbacks the connect flow prompts through,
 * each looking the dialog host up when a prompt is shown rather than when the callback is made.
 */
#include "views/connect/tip_prompts.h"

#include "base/not_available.h"

namespace tw::connect {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

AskMessage tipAsk(const QPointer<TipDialog>& dialogs) {
  return [dialogs](ConnectMessage m) {
    // The QPointer turns null once the host is destroyed, so a late prompt gets a failed future.
    if (!dialogs) return async::makeFailedFuture<bool>(NotAvailableError("The message dialog"));
    return dialogs->ask(q(m.title), q(m.text), q(m.confirmText), q(m.cancelText), true);
  };
}

ConnectPorts::Alert tipAlert(const QPointer<TipDialog>& dialogs) {
  return [dialogs](std::string title, std::string text) {
    if (!dialogs) return async::makeFailedFuture<void>(NotAvailableError("The message dialog"));
    return dialogs->alert(q(title), q(text), true);
  };
}

}  // namespace tw::connect
