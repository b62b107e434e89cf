/*
 * Holds SharedList to a plain std::vector: edits, lookups and comparisons run on both, and the
 * results must agree. An edit returns a new list and leaves the old one alone, so the longer tests
 * reassign one variable while they apply the same change to the vector. Most lists come from a
 * helper whose ids count up without gaps, which lets expected positions be worked out by
 * arithmetic. Sizes are given in terms of kChunk so that edits and lookups cross chunk borders.
 * Content is compared with ==, while same() asks whether two lists are one and the same shared
 * list.
 */
#include "providers/database/shared_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tw::test {
namespace {

// The defaulted comparison covers both id and text, so an edit that keeps the right id but loses
// or mixes up the text still fails a test.
struct Item {
  std::int64_t id = 0;
  std::string text;
  bool operator==(const Item&) const = default;
};

using List = SharedList<Item>;

// Several chunks, so edits cross chunk borders.
std::vector<Item> items(std::size_t n, std::int64_t firstId = 0) {
  // Ids start at firstId but texts always start at t0: items(2, 10) gives {10, "t0"} and {11,
  // "t1"}. With the default firstId an item's id equals its index, and several tests below rely on
  // that.
  std::vector<Item> out;
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({firstId + static_cast<std::int64_t>(i), "t" + std::to_string(i)});
  return out;
}

// Every edit checked against the same edit on a plain vector, at the borders of chunks too.
TEST(SharedList, EditsMatchTheSameEditsOnAVector) {
  const std::size_t n = 3 * List::kChunk + 7;
  const List base(items(n));
  const std::vector<Item> plain = items(n);
  // The positions are the first item, both sides of the first chunk border and the last item,
  // where a wrong split between chunk number and offset would show.
  for (std::size_t at : {std::size_t{0}, List::kChunk - 1, List::kChunk, n - 1}) {
    SCOPED_TRACE(at);
    auto replaced = plain;
    replaced[at] = {999, "new"};
    EXPECT_EQ(base.replaced(at, {999, "new"}), replaced);
    auto inserted = plain;
    inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(at), Item{999, "new"});
    EXPECT_EQ(base.inserted(at, {999, "new"}), inserted);
    auto erased = plain;
    erased.erase(erased.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(base.erased(at), erased);
    // In base the id equals the index, so erasing at position `at` removes that very id. A missing
    // id is answered with the list's size, which is n - 1 after one erase.
    EXPECT_EQ(base.erased(at).indexOfId(static_cast<std::int64_t>(at)), n - 1);
  }
  auto appended = plain;
  appended.push_back({999, "new"});
  // Inserting at n, one past the last item, is a valid append. Replacing or reading at n is out of
  // range, and so is inserting at n + 1.
  EXPECT_EQ(base.inserted(n, {999, "new"}), appended);
  EXPECT_THROW(base.inserted(n + 1, {}), std::out_of_range);
  EXPECT_THROW(base.replaced(n, {}), std::out_of_range);
  EXPECT_THROW(base.at(n), std::out_of_range);
  // The base list never changes.
  EXPECT_EQ(base, plain);
}

TEST(SharedList, ManyInsertsAndErasesKeepOrderAndIds) {
  List l;
  std::vector<Item> plain;
  for (std::int64_t i = 0; i < 3000; ++i) {
    // The vector holds i items at this point, so the remainder runs from 0 to i and includes the
    // end. For i = 1, 7919 % 2 = 1 appends; for i = 2, 15838 % 3 = 1 lands in the middle. The + 1
    // also keeps the first round, with an empty vector, from dividing by zero.
    const std::size_t at = static_cast<std::size_t>(i * 7919) % (plain.size() + 1);
    l = l.inserted(at, {i, ""});
    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), Item{i, ""});
  }
  ASSERT_EQ(l, plain);
  // Stopping at 2900 of 3000 leaves 100 items, so the remainder below never divides by zero and
  // the id checks after the loop still have something to look up.
  for (std::int64_t i = 0; i < 2900; ++i) {
    const std::size_t at = static_cast<std::size_t>(i * 104729) % plain.size();
    l = l.erased(at);
    plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));
  }
  ASSERT_EQ(l, plain);
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(l.indexOfId(plain[i].id), i);
  EXPECT_EQ(l.items(), plain);
}

TEST(SharedList, FindsIdsAndErasesThem) {
  std::vector<Item> v = items(2 * List::kChunk);
  // Id 5 now stands at index 5 and again at the very end, in another chunk. indexOfId must give
  // the first place, indicesOfIds both, in ascending order.
  v.push_back({5, "again"});
  const List l(v);
  EXPECT_EQ(l.indexOfId(5), 5u);
  EXPECT_EQ(l.indexOfId(-1), l.size());
  EXPECT_EQ(l.indicesOfIds({5}), (std::vector<std::size_t>{5, v.size() - 1}));
  // Many ids take the other road; the answer is the same.
  std::vector<std::int64_t> many;
  // The ids 0, 50, ... 950 leave out the repeated 5, so each has one place, equal to the id
  // itself, and the result is as long as the request.
  for (std::int64_t i = 0; i < 20; ++i) many.push_back(i * 50);
  auto found = l.indicesOfIds(many);
  ASSERT_EQ(found.size(), many.size());
  for (std::size_t k = 0; k < many.size(); ++k)
    EXPECT_EQ(found[k], static_cast<std::size_t>(many[k]));
  // Two ids but three positions, because 5 occurs twice; hence the size drops by 3. Id 6 then
  // moves up into index 5.
  const List without = l.erasedAll(l.indicesOfIds({5, 600}));
  EXPECT_EQ(without.size(), v.size() - 3);
  EXPECT_EQ(without.indexOfId(5), without.size());
  EXPECT_EQ(without.indexOfId(600), without.size());
  EXPECT_EQ(without[5].id, 6);
  EXPECT_TRUE(List(items(3)).erasedAll({0, 1, 2}).empty());
  EXPECT_EQ(l.erasedAll({}), l);
}

// Lookups by id through the chunks' id ranges and sorted ids give what a scan of the items
// gives, for ids in no order, repeated ids and ids changed by edits.
TEST(SharedList, IdLookupsMatchAScanAfterEdits) {
  std::vector<Item> plain;
  // The factor scatters the ids over 0 to 1200: i = 1 gives 713, i = 2 gives 1426 - 1201 = 225.
  // Neighbours are far apart, so a chunk's own order cannot stand in for its sorted ids.
  for (std::int64_t i = 0; i < 3 * static_cast<std::int64_t>(List::kChunk); ++i)
    plain.push_back({(i * 7919) % 1201, ""});  // every id a few times, scattered
  List l(plain);
  // Captures the vector by reference, so each later check scans the edited items and not the ones
  // the test began with.
  auto scan = [&plain](std::int64_t id) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < plain.size(); ++i)
      if (plain[i].id == id) at.push_back(i);
    return at;
  };
  auto check = [&] {
    // The ids -5 and 5000 are absent throughout, since inserted ids are 5000 + k with k at least
    // 1. Id 9999 is absent in the first check and present after the replacements.
    for (std::int64_t id : {-5, 0, 1, 17, 600, 1200, 5000, 9999}) {
      SCOPED_TRACE(id);
      const auto at = scan(id);
      EXPECT_EQ(l.indexOfId(id), at.empty() ? l.size() : at.front());
      EXPECT_EQ(l.indicesOfIds({id}), at);
    }
    // 434 multiples of 3, asked for in one call. Those above 1200 belong to no item and must add
    // nothing to the result.
    std::vector<std::int64_t> many;
    for (std::int64_t id = 0; id < 1300; id += 3) many.push_back(id);
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < plain.size(); ++i)
      if (plain[i].id >= 0 && plain[i].id < 1300 && plain[i].id % 3 == 0) all.push_back(i);
    EXPECT_EQ(l.indicesOfIds(many), all);
  };
  check();
  for (int k = 0; k < 40; ++k) {
    // Taken once per round, before either side changes, so the list and the vector are edited at
    // the same place even though an insert or erase changes the size.
    const std::size_t at = static_cast<std::size_t>(k * 104729) % plain.size();
    if (k % 3 == 0) {
      l = l.replaced(at, {9999, ""});
      plain[at] = {9999, ""};
    } else if (k % 3 == 1) {
      l = l.inserted(at, {5000 + k, ""});
      plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), Item{5000 + k, ""});
    } else {
      l = l.erased(at);
      plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  check();
  l = l.erasedAll(l.indicesOfIds({17, 600}));
  std::erase_if(plain, [](const Item& i) { return i.id == 17 || i.id == 600; });
  check();
}

TEST(SharedList, PartitionPointFindsTheSortedPlace) {
  const List l(items(2 * List::kChunk + 3));
  for (std::int64_t v : {-1, 0, 1, 511, 512, 513, 1026, 1027, 5000}) {
    SCOPED_TRACE(v);
    // With ids equal to indexes, the number of items below v is v itself, held within 0 and the
    // size: -1 gives 0, 513 gives 513, and 5000 gives the size.
    const std::size_t expected = static_cast<std::size_t>(
        std::clamp<std::int64_t>(v, 0, static_cast<std::int64_t>(l.size())));
    EXPECT_EQ(l.partitionPoint([v](const Item& i) { return i.id < v; }), expected);
  }
  EXPECT_EQ(List().partitionPoint([](const Item&) { return true; }), 0u);
}

TEST(SharedList, PrependsInFrontOfTheList) {
  const List l(items(List::kChunk + 1, 10));
  const List p = l.prepended({{1, "a"}, {2, "b"}});
  ASSERT_EQ(p.size(), l.size() + 2);
  EXPECT_EQ(p[0].id, 1);
  EXPECT_EQ(p[1].id, 2);
  EXPECT_EQ(p[2].id, 10);
  // The last of the kChunk + 1 items has id 10 + kChunk and stood at index kChunk; two items in
  // front move it to kChunk + 2.
  EXPECT_EQ(p.indexOfId(10 + static_cast<std::int64_t>(List::kChunk)), List::kChunk + 2);
  EXPECT_TRUE(l.prepended({}).same(l));
}

TEST(SharedList, EqualityLooksAtContentNotAtChunks) {
  const std::vector<Item> v = items(3 * List::kChunk);
  const List a(v);
  // The same items, chunked differently.
  List b = List(items(5)).erasedAll({0, 1, 2, 3, 4});
  // Here i equals the current size of b, so this appends one item at a time to a list that was
  // emptied by erasing, whereas `a` was built from the whole vector at once.
  for (std::size_t i = 0; i < v.size(); ++i) b = b.inserted(i, v[i]);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == b.replaced(v.size() - 1, {0, "other"}));
  EXPECT_FALSE(a == b.erased(0));
  EXPECT_EQ(List(), List(std::vector<Item>{}));
}

// A fresh read equal to the published list hands back the published list; a fresh read that
// differs in one place shares every other chunk.
TEST(SharedList, SharingReusesWhatTheFreshListRepeats) {
  const std::size_t n = 4 * List::kChunk;
  const List published(items(n));
  // items(n) builds new items that are merely equal, so same() can hold only if the published list
  // itself came back.
  EXPECT_TRUE(List::sharing(items(n), published).same(published));
  auto changed = items(n);
  // Only the text changes and the id stays, so a comparison by id alone would wrongly hand back
  // the published item.
  changed[n - 1].text = "changed";
  const List fresh = List::sharing(changed, published);
  EXPECT_FALSE(fresh.same(published));
  EXPECT_EQ(fresh, changed);
  EXPECT_FALSE(fresh == published);
  // Longer and shorter reads keep their own items.
  auto longer = items(n + 3);
  EXPECT_EQ(List::sharing(longer, published), longer);
  auto shorter = items(n - 3);
  EXPECT_EQ(List::sharing(shorter, published), shorter);
  EXPECT_TRUE(List::sharing({}, published).empty());
  EXPECT_EQ(List::sharing(items(2), List()), items(2));
}

}  // namespace
}  // namespace tw::test
