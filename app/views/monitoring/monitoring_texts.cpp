/*
 * Wraps the clipboard write in the global state's safe runner and shows a notice only after it
 * succeeded, passes notices on to the messenger, and reads two separate clocks as microsecond
 * counts.
 */
#include "views/monitoring/monitoring_texts.h"

#include "actions/action_ports.h"
#include "l10n/app_localizations.h"
#include "models/app/date_time.h"
#include "platform/async/scheduler.h"
#include "providers/global_state.h"

namespace tw::monitoring {

void copyText(state::Container& container, const std::string& text) {
  auto ports = container.read(actionPortsProvider);
  globalState()
      .safeRunVoid([ports, text] {
        // The ports and the text are captured by value, so neither depends on the caller's
        // reference still being valid when this runs.
        ports->desktop.setClipboard(text);
        return async::makeReadyFuture();
      })
      .then([](bool ok) {
        const auto l10n = currentAppLocalizations();
        if (ok && l10n) notice(l10n->copySuccess());
      })
      .ignore();
}

void notice(const QString& text) {
  // Without a messenger the text is dropped silently.
  if (globalState().messenger) globalState().messenger->showNotifier(text.toStdString());
}

void errorNotice(const QString& text) {
  if (globalState().messenger) globalState().messenger->showErrorNotifier(text.toStdString());
}

int64_t schedulerMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             async::Scheduler::require().now().time_since_epoch())
      .count();
}

int64_t wallMicros() { return epochMicros(nowDateTime()); }

}  // namespace tw::monitoring
