/*
 * Sends notices to the messenger, or to the log when there is none, and logs failures of
 * operations nobody awaits.
 */
#include "screen_notice.h"

#include "base/common_print.h"
#include "base/compact_error.h"
#include "providers/global_state.h"

namespace tw::views {

void showScreenNotice(const QString& text) {
  if (UserMessenger* messenger = globalState().messenger) {
    messenger->showNotifier(text.toStdString());
    return;
  }
  commonPrint().log("notice with no messenger to show it: " + text.toStdString(), LogLevel::error);
}

void detach(async::Future<void> operation, const char* what) {
  // The handler keeps only the pointer, so what must outlive the operation, as a string literal
  // does.
  operation
      .catchError([what](std::exception_ptr error) {
        commonPrint().log(std::string(what) + " ===> " + compactError(error), LogLevel::error);
      })
      .ignore();
}

}  // namespace tw::views
