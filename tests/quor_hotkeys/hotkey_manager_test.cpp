// The hot-key set and its event stream over a fake backend: presses are injected as the system
// would report them.

#include <gtest/gtest.h>

#include <mutex>

#include "hid_keysyms.h"
#include "hotkey_manager.h"
#include "quor_api/bridge.h"
#include "quor_api/wire_codec.h"

using namespace quor::hotkeys;

namespace {

std::mutex g_mutex;
std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> g_posted;

std::int32_t record(std::int64_t port, const std::uint8_t* message, std::int32_t length) {
  std::lock_guard lock(g_mutex);
  g_posted.emplace_back(port, std::vector<std::uint8_t>(message, message + length));
  return 1;
}

// Pressed ids posted to `port` since the last call.
std::vector<std::uint32_t> takePresses(std::int64_t port) {
  std::lock_guard lock(g_mutex);
  std::vector<std::uint32_t> ids;
  for (const auto& [p, bytes] : g_posted) {
    quor::wire::Reader r(bytes.data(), bytes.size());
    EXPECT_EQ(p, port);
    EXPECT_EQ(r.u8(), 0);  // success
    ids.push_back(r.u32());
  }
  g_posted.clear();
  return ids;
}

// Accepts every spec except the ids it is told to refuse, and reports what it holds.
class FakeBackend : public Backend {
 public:
  std::vector<std::uint32_t> refuse;
  std::vector<Spec>* held;
  explicit FakeBackend(std::vector<Spec>* h) : held(h) {}
  std::vector<Failure> replace(const std::vector<Spec>& specs) override {
    held->clear();
    std::vector<Failure> failures;
    for (const auto& s : specs)
      if (std::find(refuse.begin(), refuse.end(), s.id) != refuse.end())
        failures.push_back({s.id, "taken"});
      else
        held->push_back(s);
    return failures;
  }
};

}  // namespace

TEST(HotKeyManager, ReplacesTheSetAndDeliversOnlyRegisteredKeys) {
  quor_api_store_post_function(&record);
  std::vector<Spec> held;
  auto backend = std::make_unique<FakeBackend>(&held);
  backend->refuse = {3};
  Backend* fake = backend.get();
  HotKeyManager manager(std::move(backend));

  EXPECT_TRUE(manager.setHotKeys({}).empty());
  EXPECT_TRUE(held.empty());

  manager.pressed(0);  // before anybody listens: dropped
  // A second listener takes over and the first stream ends.
  manager.subscribe(76);
  manager.subscribe(77);
  {
    std::lock_guard lock(g_mutex);
    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0].first, 76);
    EXPECT_EQ(g_posted[0].second, std::vector<std::uint8_t>{2});  // end of stream
    g_posted.clear();
  }

  const std::vector<Spec> specs = {
      {0, 0x7002C, Control | Alt}, {3, 0x70004, Meta}, {11, 0x7003A, 0}};
  EXPECT_EQ(manager.setHotKeys(specs), (std::vector<Failure>{{3, "taken"}}));
  EXPECT_EQ(held.size(), 2u);

  // What the backend's thread reports, in order; a refused key never fires.
  fake->onPress(11);
  fake->onPress(3);
  fake->onPress(0);
  fake->onPress(11);
  EXPECT_EQ(takePresses(77), (std::vector<std::uint32_t>{11, 0, 11}));

  // Keys missing from the next update stop firing.
  manager.setHotKeys({specs[2]});
  fake->onPress(0);
  fake->onPress(11);
  EXPECT_EQ(takePresses(77), (std::vector<std::uint32_t>{11}));
  manager.setHotKeys({});
  fake->onPress(11);
  EXPECT_TRUE(takePresses(77).empty());
}

TEST(HotKeyManager, HidUsagesMapToKeysyms) {
  struct Case {
    std::uint32_t usage;
    std::optional<std::uint32_t> keysym;
  };
  const Case cases[] = {
      {0x70004, 'a'},          {0x7001D, 'z'},    {0x7001E, '1'},    {0x70027, '0'},
      {0x7002C, ' '},          {0x7003A, 0xffbe}, {0x70045, 0xffc9}, {0x70052, 0xff52},
      {0x70003, std::nullopt},  // an error code, not a key
      {0xC00E9, std::nullopt},  // consumer page (volume up)
  };
  for (const auto& c : cases) EXPECT_EQ(hidToKeysym(c.usage), c.keysym) << std::hex << c.usage;
}

// The system backend is not part of this test; the manager under test gets the fake.
std::unique_ptr<Backend> quor::hotkeys::makeSystemBackend() { return nullptr; }
