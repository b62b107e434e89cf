// Hot keys through the App's binding and the real library: with no display every key fails with the
// reason; with one (CI runs under xvfb-run), grabs succeed and keys X11 cannot grab fail one by
// one.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>

#include "platform/async/qt_scheduler.h"
#include "quor_api/binding/hotkey_bindings.h"
#include "quor_api/binding/quor_lib.h"

namespace tw::quor {
namespace {

template <class T>
T await(async::Future<T> f) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!f.isReady() && std::chrono::steady_clock::now() < cap)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  if (!f.isReady()) throw std::runtime_error("no reply within 30 s");
  return f.value();
}

TEST(HotKeyBridge, RegistersTheSetOrFailsEachKey) {
  int argc = 1;
  char name[] = "tw_quor_hotkeys";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;
  await(QuorLib::init());

  auto events = hotKeyEvents();  // subscribing succeeds with or without a display
  EXPECT_TRUE(await(setHotKeys({})).empty());

  const std::vector<HotKeySpec> specs = {
      {0, 0x70045, {HotKeyModifier::control, HotKeyModifier::alt, HotKeyModifier::shift}},  // F12
      {5, 0x70004, {HotKeyModifier::fn}},
      {9, 0xC00E9, {}},  // not a keyboard-page usage
  };
  const auto failures = await(setHotKeys(specs));
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    ASSERT_EQ(failures.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(failures[i].id, specs[i].id);
      EXPECT_NE(failures[i].message.find("DISPLAY"), std::string::npos) << failures[i].message;
    }
  } else {
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].id, 5u);
    EXPECT_NE(failures[0].message.find("fn"), std::string::npos);
    EXPECT_EQ(failures[1].id, 9u);
  }
  EXPECT_TRUE(await(setHotKeys({})).empty());
}

}  // namespace
}  // namespace tw::quor
