// Raw failures (a Go error from the core, a D-Bus reply, a library's exception, a neighbour not
// built) through the road a user meets them on: safeRun, the shell's messenger, the toast queue
// and the Tip dialog. Only catalog texts arrive; the raw ones go to the log.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "base/common_print.h"
#include "core/core_method_exception.h"
#include "l10n/app_localizations.h"
#include "manager/status_manager.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/global_state.h"
#include "shell/shell_messenger.h"

namespace tw {
namespace {

// One failure as a library or the system would word it, with a piece of its text to look for in
// the log.
struct Raw {
  const char* name;
  // A factory instead of a stored exception, so each run below gets a fresh one.
  std::function<std::exception_ptr()> error;
  const char* rawText;
};

TEST(FailureToasts, RawFailuresReachTheUserAsTheCatalogText) {
  async::VirtualScheduler scheduler;
  const Raw raws[] = {
      {"Go listen error",
       [] {
         return std::make_exception_ptr(core::CoreMethodException(
             "start_listener", "listen tcp 127.0.0.1:7890: bind: address already in use"));
       },
       "address already in use"},
      {"D-Bus error",
       [] {
         return std::make_exception_ptr(std::runtime_error(
             "org.freedesktop.DBus.Error.ServiceUnknown: The name org.freedesktop.secrets was "
             "not provided by any .service files"));
       },
       "org.freedesktop.DBus"},
      {"std::exception",
       [] { return std::make_exception_ptr(std::out_of_range("vector::_M_range_check")); },
       "_M_range_check"},
      {"neighbour not built",
       [] { return std::make_exception_ptr(std::logic_error("The shop is not available")); },
       "not available"},
  };
  // The expected text is taken from the catalog just loaded, so a message fixed in one language
  // would fail in the other two.
  for (const char* language : {"en", "ko", "ar"}) {
    const auto l10n = AppLocalizations::load(l10n::Locale{language, "", ""});
    const std::string expected = l10n->unexpectedError().toStdString();
    for (const Raw& raw : raws) {
      // A new queue for each failure, so that no earlier toast can merge with this one or stand in
      // front of it.
      StatusManagerState toasts({}, scheduler);
      std::vector<std::pair<std::string, std::string>> tips;
      ShellMessenger messenger(
          [&](const std::string& text, MessageLevel level) {
            toasts.message(text, std::nullopt, level);
          },
          [&](const std::string& title, const std::string& text) {
            tips.emplace_back(title, text);
          });
      std::vector<std::string> log;
      commonPrint().setPrinter([&](const std::string& line) { log.push_back(line); });
      // The global state holds a plain pointer to this local messenger, so it is cleared again
      // below, before the messenger goes.
      globalState().messenger = &messenger;

      SafeRunOptions loud;
      // By default a failure ends as a toast; with silence off it becomes the Tip dialog. Both
      // roads are taken with the same failure.
      loud.silence = false;
      // Copied so that the lambdas own the factory and do not depend on the loop's table.
      auto error = raw.error;
      globalState().safeRunVoid([error] { return async::makeFailedFuture<void>(error()); });
      globalState().safeRunVoid([error] { return async::makeFailedFuture<void>(error()); }, loud);
      scheduler.runUntilIdle();

      globalState().messenger = nullptr;
      commonPrint().setPrinter(nullptr);
      ASSERT_FALSE(toasts.entries()->empty()) << raw.name;
      EXPECT_EQ(toasts.entries()->front().message.text, expected) << raw.name << " in " << language;
      EXPECT_EQ(toasts.entries()->front().message.level, MessageLevel::error);
      // Exactly one dialog: the default run must not open one as well.
      ASSERT_EQ(tips.size(), 1u) << raw.name;
      EXPECT_EQ(tips[0].second, expected) << raw.name << " in " << language;
      bool logged = false;
      // One line holding the raw piece is enough, whatever else the log adds around it.
      for (const std::string& line : log)
        logged = logged || line.find(raw.rawText) != std::string::npos;
      EXPECT_TRUE(logged) << raw.name << ": the raw text is in the log";
    }
  }
}

}  // namespace
}  // namespace tw
