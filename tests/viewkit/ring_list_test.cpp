// The ring list under the live logs and requests: snapshots that never change, sequences that
// go on across wraps and clears.
#include <gtest/gtest.h>

#include <vector>

#include "base/fixed_list.h"

namespace tw {
namespace {

// Compares the list's snapshots and sequence numbers with hand-worked values, then its contents
// with a plain vector trimmed to the same capacity. This helper copies the current snapshot, so
// later changes to the list can't alter what is compared.
std::vector<int> items(const FixedList<int>& l) { return *l.list(); }

TEST(FixedListRing, WrapsInPlaceAndCountsSequences) {
  FixedList<int> list(3);
  for (int i = 0; i < 3; ++i) list.add(i);
  const auto before = list.list();
  // Eight entries have gone into three places, so the last three remain. Sequences start at 0 and
  // so equal the values here: the first held is 5 and the next to be given is 8.
  auto next = list.appendAll({3, 4, 5, 6, 7});
  EXPECT_EQ(items(next), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(*before, (std::vector<int>{0, 1, 2})) << "an old snapshot never changes";
  EXPECT_EQ(next.firstSequence(), 5u);
  EXPECT_EQ(next.nextSequence(), 8u);
  EXPECT_EQ(next[0], 5);
  EXPECT_EQ(next.back(), 7);
  EXPECT_EQ(*next.atSequence(6), 6);
  EXPECT_EQ(next.atSequence(4), nullptr);
  EXPECT_EQ(next.atSequence(8), nullptr);
  EXPECT_TRUE(next.sharesBacking(list));
  EXPECT_EQ(next.changeCount(), 1);

  // Indexes count from the oldest entry also after the ring has wrapped.
  auto replaced = next.replace({{0, 50}, {2, 70}, {3, 99}});
  EXPECT_EQ(items(replaced), (std::vector<int>{50, 6, 70}));
  // Index 3 is past the three entries and is skipped. Indexes 0 and 2 are reported as sequences, 5
  // + 0 and 5 + 2.
  EXPECT_EQ(replaced.lastReplaced(), (std::vector<std::uint64_t>{5, 7}));
  EXPECT_EQ(replaced.rewriteCount(), 1u);
  const auto copy = replaced.copyWith();
  EXPECT_FALSE(copy.sharesBacking(replaced));
  EXPECT_EQ(items(copy), items(replaced));

  replaced.clear();
  EXPECT_TRUE(replaced.empty());
  EXPECT_EQ(replaced.firstSequence(), 8u) << "sequences go on after a clear";
  replaced.add(1);
  EXPECT_EQ(items(replaced), (std::vector<int>{1}));
}

TEST(FixedListRing, MatchesAPlainBoundedListForAnyCapacity) {
  // Capacity 0 means no bound: the plain list isn't trimmed for it, and the ring must keep
  // everything too.
  for (size_t capacity : {0u, 1u, 2u, 5u}) {
    FixedList<int> ring(capacity);
    std::vector<int> plain;
    for (int i = 0; i < 23; ++i) {
      // Steps 3, 10 and 17 add two entries at once. With capacity 1 the batch is larger than the
      // ring, and only i + 100 stays.
      if (i % 7 == 3) {
        ring = ring.appendAll({i, i + 100});
        plain.push_back(i);
        plain.push_back(i + 100);
      } else {
        ring = ring.append(i);
        plain.push_back(i);
      }
      while (capacity && plain.size() > capacity) plain.erase(plain.begin());
      ASSERT_EQ(items(ring), plain) << "capacity " << capacity << " step " << i;
    }
  }
}

}  // namespace
}  // namespace tw
