// Reply ports under a flood: a library thread that posts faster than the event loop handles is
// held at the backlog bound, and nothing it posted is lost or reordered.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "quor_api/binding/port_registry.h"

namespace tw::quor {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kBound = PortRegistry::kMaxBacklogMessages;

std::vector<std::uint8_t> numbered(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
          static_cast<std::uint8_t>(n >> 16)};
}
std::uint32_t numberOf(const std::vector<std::uint8_t>& m) {
  return m[0] | (m[1] << 8) | (m[2] << 16);
}

// Waits (bounded) until the poster stops making progress at `expected`.
void expectHeldAt(const std::atomic<std::size_t>& posted, std::size_t expected) {
  for (int i = 0; i < 500 && posted.load() < expected; ++i) std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(50ms);  // room to run past the bound, if it could
  EXPECT_EQ(posted.load(), expected);
}

class PortFlood : public ::testing::Test {
 protected:
  void TearDown() override {
    PortRegistry::instance().close(port);
    if (poster.joinable()) poster.join();
  }
  void flood(std::size_t count) {
    poster = std::thread([this, count] {
      for (std::uint32_t n = 0; n < count; ++n) {
        const auto message = numbered(n);
        PortRegistry::post(port, message.data(), static_cast<std::int32_t>(message.size()));
        ++posted;
      }
    });
  }

  async::VirtualScheduler scheduler;
  std::vector<std::uint32_t> received;
  std::size_t highestBacklog = 0;
  std::int64_t port = PortRegistry::instance().open(
      [this](std::vector<std::uint8_t> message) {
        received.push_back(numberOf(message));
        highestBacklog = std::max(highestBacklog, PortRegistry::instance().backlog(port));
      },
      false);
  std::atomic<std::size_t> posted{0};
  std::thread poster;
};

TEST_F(PortFlood, APosterIsHeldAtTheBoundAndEverythingArrivesInOrder) {
  constexpr std::size_t kCount = 20 * kBound;
  flood(kCount);
  expectHeldAt(posted, kBound);  // the event loop has not turned: the poster waits
  EXPECT_EQ(PortRegistry::instance().backlog(port), kBound);

  for (int turns = 0; received.size() < kCount && turns < 100000; ++turns) {
    scheduler.runUntilIdle();
    if (received.size() < kCount) std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(received.size(), kCount);
  for (std::uint32_t n = 0; n < kCount; ++n) ASSERT_EQ(received[n], n);
  EXPECT_LE(highestBacklog, kBound);
}

TEST_F(PortFlood, AClosedPortOrAHoldOffReleasesAWaitingPoster) {
  flood(kBound + 10);
  expectHeldAt(posted, kBound);
  {
    // The event loop is about to wait for a library thread: nobody may wait for it meanwhile.
    PortRegistry::HoldOff holdOff;
    expectHeldAt(posted, kBound + 10);
  }
  poster.join();
  scheduler.runUntilIdle();
  EXPECT_EQ(received.size(), kBound + 10);

  posted = 0;
  flood(kBound + 10);
  expectHeldAt(posted, kBound);
  PortRegistry::instance().close(port);
  poster.join();  // returns: posts to a closed port are refused, not waited on
  EXPECT_EQ(posted.load(), kBound + 10);
}

TEST_F(PortFlood, ThePortsOwnThreadNeverWaits) {
  for (std::uint32_t n = 0; n < 2 * kBound; ++n) {
    const auto message = numbered(n);
    PortRegistry::post(port, message.data(), static_cast<std::int32_t>(message.size()));
  }
  scheduler.runUntilIdle();
  EXPECT_EQ(received.size(), 2 * kBound);
}

}  // namespace
}  // namespace tw::quor
