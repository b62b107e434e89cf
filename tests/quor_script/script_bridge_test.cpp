// evaluateScript through the App's binding and the real libquor_api.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>

#include "platform/async/qt_scheduler.h"
#include "quor_api/binding/quor_lib.h"
#include "quor_api/binding/script_eval.h"

namespace tw::quor {
namespace {

// Runs the Qt event loop while it waits, because a plain blocking wait on this thread would keep
// queued events from being delivered. A future that is still not ready after the cap throws, so a
// lost reply fails the test and does not hang it.
template <class T>
T await(async::Future<T> f) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!f.isReady() && std::chrono::steady_clock::now() < cap)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  if (!f.isReady()) throw std::runtime_error("no reply within 30 s");
  return f.value();
}

TEST(ScriptBridge, EvaluatesAndReportsTheLibrarysReason) {
  // QCoreApplication keeps references to argc and argv, so they are declared before it and outlive
  // it.
  int argc = 1;
  char name[] = "tw_quor_script";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;

  // Has to run before init, since only an uninitialised library answers with StateError.
  EXPECT_THROW(await(evaluateScript("const main = c => c;", "{}")), StateError);
  await(QuorLib::init());

  EXPECT_EQ(
      await(evaluateScript(
          "const main = (config) => {\n  config['proxy-providers'].p = {};\n  return config;\n}",
          R"({"proxy-providers":{},"name":"😀"})")),
      R"({"proxy-providers":{"p":{}},"name":"😀"})");
  try {
    await(evaluateScript("const main = () => { throw new Error('no rules'); };", "{}"));
    // Without this line a script that wrongly succeeds would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const BridgeTextError& e) {
    EXPECT_NE(std::string(e.what()).find("no rules"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tw::quor
