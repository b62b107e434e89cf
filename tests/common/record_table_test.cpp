// Record table logic: the three-state header cycle, the memoised sorter (keys once, equal keys
// in natural order, sorting from the end), and the connection columns and texts by width.
#include <gtest/gtest.h>

#include "common/record_sorter.h"
#include "common/tracker_columns.h"

namespace tw {
namespace {

// Gives the sorter both an integer and a text field to take keys from. The names also identify the
// records once they have moved, so an expected order can be written as a short list of letters.
struct Rec {
  std::string name;
  int64_t value = 0;
};

using Recs = std::shared_ptr<const std::vector<Rec>>;

// Reads through the pointer without a check, so the list must not be null.
std::vector<std::string> names(const Recs& list) {
  std::vector<std::string> out;
  for (const auto& r : *list) out.push_back(r.name);
  return out;
}

// A column's default direction decides where the cycle starts. With a descending default, "time"
// goes from none to descending, to ascending and back to none; "host" has an ascending default and
// passes through the same steps the other way round.
TEST(RecordSort, ThreeClicksCycleThroughDefaultOppositeAndNone) {
  struct Case {
    std::optional<RecordSort> current;
    std::string column;
    bool defaultDescending;
    std::optional<RecordSort> next;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "time", true, RecordSort{"time", true}},
      {RecordSort{"time", true}, "time", true, RecordSort{"time", false}},
      {RecordSort{"time", false}, "time", true, std::nullopt},
      {std::nullopt, "host", false, RecordSort{"host", false}},
      {RecordSort{"host", false}, "host", false, RecordSort{"host", true}},
      {RecordSort{"host", true}, "host", false, std::nullopt},
      // Another column always starts at its own default.
      {RecordSort{"host", true}, "time", true, RecordSort{"time", true}},
      {RecordSort{"time", false}, "host", false, RecordSort{"host", false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nextRecordSort(c.current, c.column, c.defaultDescending), c.next) << c.column;
}

// GoogleTest builds a new fixture object for each TEST_F, so the key counter and the sorter's memo
// start empty in every test and no test depends on another having run.
class RecordSorterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three columns cover a counted integer key, a text key and no key function at all. The
    // first lambda captures this, so the columns must not be used after the fixture is gone.
    columns = {{"value",
                [this](const Rec& r) -> RecordSortKey {
                  // Only the "value" column counts its calls, so a test that checks how often keys
                  // are computed has to sort by that column.
                  ++keyCalls;
                  return r.value;
                },
                true},
               {"name", [](const Rec& r) -> RecordSortKey { return r.name; }, false},
               {"action", nullptr, false}};
  }
  std::vector<RecordSortColumn<Rec>> columns;
  int keyCalls = 0;
  RecordSorter<Rec> sorter;
};

// Records a and c share the value 2, b and e share 1. Descending from the end gives b, e, a, c, d:
// the groups are turned round but each tie keeps its list order. Simply reversing the descending
// result would give e, b, c, a, d and break the ties.
TEST_F(RecordSorterTest, EqualKeysKeepNaturalOrderInBothDirectionsAndFromTheEnd) {
  const Recs recs = std::make_shared<const std::vector<Rec>>(
      std::vector<Rec>{{"a", 2}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 1}});
  struct Case {
    RecordSort sort;
    bool fromEnd;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"value", true}, false, {"d", "a", "c", "b", "e"}},
      {{"value", false}, false, {"b", "e", "a", "c", "d"}},
      // From the end: the first in the chosen direction is last, ties in natural order.
      {{"value", true}, true, {"b", "e", "a", "c", "d"}},
      {{"value", false}, true, {"d", "a", "c", "b", "e"}},
      {{"name", false}, true, {"e", "d", "c", "b", "a"}},
  };
  for (const auto& c : cases) {
    // One sorter serves the five cases on the same list. The first and third differ only in
    // fromEnd, so a memo that ignored that flag would return the first order again for the third.
    EXPECT_EQ(names(sorter.sort(recs, columns, c.sort, c.fromEnd)), c.expected)
        << c.sort.columnId << c.sort.descending << c.fromEnd;
    // The order alone, as positions in the list, gives the same records.
    RecordSorter<Rec> ranker;
    // A fresh sorter is used so that the order cannot come from what the sort call above has
    // stored.
    const auto order = ranker.rank(recs, columns, c.sort, c.fromEnd);
    // Stops the test here on a null order, because the loop below dereferences it.
    ASSERT_TRUE(order);
    std::vector<std::string> ranked;
    for (const size_t i : *order) ranked.push_back((*recs)[i].name);
    EXPECT_EQ(ranked, c.expected) << c.sort.columnId << c.sort.descending << c.fromEnd;
  }
}

// Comparing shared pointers compares addresses, so the first three checks demand the very same
// list object back and not an equal copy.
TEST_F(RecordSorterTest, UnsortableOrMissingColumnsLeaveTheListAlone) {
  const Recs recs = std::make_shared<const std::vector<Rec>>(std::vector<Rec>{{"b", 1}, {"a", 2}});
  EXPECT_EQ(sorter.sort(recs, columns, std::nullopt, false), recs);
  EXPECT_EQ(sorter.sort(recs, columns, RecordSort{"action", true}, false), recs);
  // "gone" matches no column id in the fixture, unlike "action", which is present but has no key
  // function.
  EXPECT_EQ(sorter.sort(recs, columns, RecordSort{"gone", true}, true), recs);
  // With nothing to sort by, rank gives null instead of the positions 0, 1, so a caller has to
  // test the pointer before using it.
  EXPECT_EQ(sorter.rank(recs, columns, RecordSort{"action", true}, false), nullptr);
  // The calls above must not count as sorts, since none of them ordered anything.
  EXPECT_EQ(sorter.sorts(), 0);
  const Recs empty = std::make_shared<const std::vector<Rec>>();
  EXPECT_TRUE(sorter.sort(empty, columns, RecordSort{"value", true}, false)->empty());
}

// Three things are watched together: the address of the returned list, the number of keys computed
// and the number of sorts performed.
TEST_F(RecordSorterTest, SameListAndSortComeFromTheMemoWithKeysComputedOnce) {
  const Recs recs = std::make_shared<const std::vector<Rec>>(
      std::vector<Rec>{{"a", 3}, {"b", 1}, {"c", 2}, {"d", 5}});
  const auto first = sorter.sort(recs, columns, RecordSort{"value", true}, false);
  EXPECT_EQ(keyCalls, 4);  // one key per record, however many comparisons
  const auto again = sorter.sort(recs, columns, RecordSort{"value", true}, false);
  // The same address shows that the stored result itself was returned; a second sort would yield
  // equal contents in another object.
  EXPECT_EQ(again, first);
  EXPECT_EQ(keyCalls, 4);
  EXPECT_EQ(sorter.sorts(), 1);
  // A new list with equal contents, or another direction, sorts again.
  const Recs copy = std::make_shared<const std::vector<Rec>>(*recs);
  // The memo goes by the identity of the list, not its contents. Because first still holds the old
  // result, its address cannot be reused by the new one and the comparison is reliable.
  EXPECT_NE(sorter.sort(copy, columns, RecordSort{"value", true}, false), first);
  sorter.sort(copy, columns, RecordSort{"value", false}, false);
  // The count is made up of the first sort, the copied list and the changed direction; the
  // repeated call added nothing.
  EXPECT_EQ(sorter.sorts(), 3);
}

// Sets only the id and the start time, which are what the test below sorts by and checks.
TrackerInfo tracker(std::string id, int64_t startMicros) {
  TrackerInfo t;
  t.id = std::move(id);
  t.start = Timestamp::ofMicros(startMicros);
  return t;
}

TEST(RecordSorterTracker, NewestRequestIsLastWhenSortedFromTheEnd) {
  auto recs = std::make_shared<const std::vector<TrackerInfo>>(
      std::vector<TrackerInfo>{tracker("old", 1), tracker("mid", 2), tracker("new", 3)});
  // The non-live layout is needed because "time" is among its columns, while the live layouts
  // listed further down do not have it.
  const auto columns = trackerSortColumns(trackerInfoColumns(false, 800, false, nullptr));
  RecordSorter<TrackerInfo> sorter;
  EXPECT_EQ(sorter.sort(recs, columns, RecordSort{"time", true}, true)->back().id, "new");
  EXPECT_EQ(sorter.sort(recs, columns, RecordSort{"time", true}, false)->front().id, "new");
}

// Passes no header measuring function, so the ids can be compared without any text widths being
// involved. The order is that of the returned columns.
std::vector<std::string> columnIds(bool live, double width, bool action) {
  std::vector<std::string> out;
  for (const auto& c : trackerInfoColumns(live, width, action, nullptr)) out.push_back(c.id);
  return out;
}

// The widths bracket the points where a layout changes. Live lists still show a single "traffic"
// at 999; by 1100 it has given way to "download" and "upload", and "rule" has joined. "protocol"
// and "duration" are absent at 1199 and present at 1250. Non-live lists have "rule" already at
// 800.
TEST(TrackerColumns, ChosenByWidth) {
  using V = std::vector<std::string>;
  struct Case {
    bool live;
    double width;
    bool action;
    V ids;
  };
  const std::vector<Case> cases = {
      {true,
       800,
       true,
       {"process", "target", "exit", "downloadSpeed", "uploadSpeed", "traffic", "action"}},
      {true,
       999,
       true,
       {"process", "target", "exit", "downloadSpeed", "uploadSpeed", "traffic", "action"}},
      {true,
       1100,
       true,
       {"process", "target", "rule", "exit", "downloadSpeed", "uploadSpeed", "download", "upload",
        "action"}},
      {true,
       1199,
       false,
       {"process", "target", "rule", "exit", "downloadSpeed", "uploadSpeed", "download", "upload"}},
      {true,
       1250,
       true,
       {"process", "target", "protocol", "rule", "exit", "downloadSpeed", "uploadSpeed", "download",
        "upload", "duration", "action"}},
      {false, 800, false, {"time", "process", "target", "rule", "exit", "traffic"}},
      {false,
       1000,
       false,
       {"time", "process", "target", "protocol", "rule", "exit", "download", "upload"}},
  };
  for (const auto& c : cases) EXPECT_EQ(columnIds(c.live, c.width, c.action), c.ids) << c.width;
}

TEST(TrackerColumns, WidthsFlexAndDirections) {
  // Only one header is made wide, so a single layout shows both outcomes: "download" is widened to
  // 104 by its header, while "upload" stays at 88 with a header of 20.
  const auto wide = trackerInfoColumns(true, 1250, true, [](const std::string& key) {
    return key == "totalDownload" ? 104.0 : 20.0;
  });
  // Dereferences the search result unchecked, so it may only be asked for ids that the 1250 layout
  // contains.
  auto find = [&](const std::string& id) {
    return *std::find_if(wide.begin(), wide.end(), [&](const auto& c) { return c.id == id; });
  };
  EXPECT_EQ(find("process").width, 160);
  // A flexible column carries no width and is described by its flex share instead.
  EXPECT_EQ(find("target").width, std::nullopt);
  EXPECT_EQ(find("target").flex, 1.4);
  EXPECT_EQ(find("protocol").width, 56);   // the header needs less than 56
  EXPECT_EQ(find("download").width, 104);  // the header needs more than 88
  EXPECT_EQ(find("download").labelKey, "totalDownload");
  EXPECT_EQ(find("upload").width, 88);
  EXPECT_TRUE(find("duration").alignEnd);
  EXPECT_TRUE(find("duration").defaultDescending);
  EXPECT_FALSE(find("exit").defaultDescending);
  EXPECT_FALSE(find("action").sortable);
  EXPECT_FALSE(find("action").resizable);
  EXPECT_EQ(find("action").width, 44);
  const auto narrow = trackerInfoColumns(true, 800, false, nullptr);
  // Positions 0 and 1 are "process" and "target", as in the layout for 800 above. Both are tighter
  // here than at 1250: 140 against 160, and a flex of 1.3 against 1.4.
  EXPECT_EQ(narrow[0].width, 140);
  EXPECT_EQ(narrow[1].flex, 1.3);
}

// Fixed columns grow to show their widest values only into the room the flexible columns leave
// beyond their headers, shared in proportion when short.
TEST(TrackerColumns, FixedColumnsGrowForTheirWidestValuesWithinTheRoomLeft) {
  // The room is the available width less 72, 76 and the 60 of the domain header. At 264 that
  // leaves 56, exactly the two wishes of 28. At 236 it leaves 28, so each column gets half its
  // wish, 14, and ends at 86 and 90. At 208 nothing is left, and at 100 the room is negative, yet
  // the columns keep their starting widths.
  struct Case {
    double available;
    double type, elapsed;  // the widths after fitting
  };
  // type 72 wants 100 (+28), elapsed 76 wants 104 (+28); the flexible domain's header needs 60.
  for (const Case k : {Case{400, 100, 104}, Case{264, 100, 104}, Case{236, 86, 90},
                       Case{208, 72, 76}, Case{100, 72, 76}}) {
    SCOPED_TRACE(k.available);
    std::vector<RecordColumnSpec> columns(3);
    columns[0] = {"type", "ipType", 72.0, 0, false, false};
    // Of several sample texts the widest decides: "AAAA" measures 90 and "HTTPS" 100, so the
    // column aims for 100.
    columns[0].widest = {"AAAA", "HTTPS"};
    columns[1] = {"domain", "domain", std::nullopt, 1, false, false};
    columns[2] = {"elapsed", "elapsed", 76.0, 0, true, true};
    columns[2].widest = {"9999 ms"};
    const CellWidth cell = [](const std::string& text) {
      return text == "HTTPS" ? 100.0 : text == "AAAA" ? 90.0 : 104.0;
    };
    // The two fixed headers measure 0, so only the domain header takes part in the sums.
    const HeaderWidth header = [](const std::string& key) { return key == "domain" ? 60.0 : 0; };
    fitCells(columns, cell, header, k.available);
    EXPECT_EQ(columns[0].width, k.type);
    EXPECT_EQ(columns[1].width, std::nullopt);
    EXPECT_EQ(columns[2].width, k.elapsed);
  }
}

// Amounts step by 1024 and drop a decimal of zero. Durations cut off part seconds, so 59.999999 s
// stays "59 s", but minutes are rounded: 599 s is 9.98 minutes and reads "10.0 min", while 600 s
// switches to whole minutes. Likewise 3599 s reads "60 min", because hours start at exactly 3600
// s.
TEST(TrackerColumns, AmountsAndDurations) {
  const std::vector<std::pair<int64_t, std::string>> amounts = {
      {0, "0B"},       {1023, "1023B"},  {1024, "1KB"},
      {1536, "1.5KB"}, {1048576, "1MB"}, {5ll << 40, "5TB"}};
  for (const auto& [bytes, text] : amounts) EXPECT_EQ(amountText(bytes), text) << bytes;
  EXPECT_EQ(amountText(0, true), "0B/s");
  EXPECT_EQ(amountText(1536, true), "1.5KB/s");

  constexpr int64_t s = 1'000'000;
  const std::vector<std::pair<int64_t, std::string>> durations = {
      {-5 * s, "0 s"},      {0, "0 s"},          {30 * s, "30 s"},      {59 * s + 999'999, "59 s"},
      {60 * s, "1.0 min"},  {90 * s, "1.5 min"}, {599 * s, "10.0 min"}, {600 * s, "10 min"},
      {3599 * s, "60 min"}, {3600 * s, "1.0 h"}, {7200 * s, "2.0 h"}};
  for (const auto& [micros, text] : durations)
    EXPECT_EQ(trackerDurationText(micros), text) << micros;
}

// An empty host gives an empty text even when a port is known, and an empty port leaves out the
// colon.
TEST(TrackerColumns, RecordTexts) {
  TrackerInfo t;
  EXPECT_EQ(endpointText("", "80"), "");
  EXPECT_EQ(endpointText("a.test", ""), "a.test");
  EXPECT_EQ(endpointText("a.test", "80"), "a.test:80");
  t.rule = "Match";
  EXPECT_EQ(ruleText(t), "Match");
  t.rule = "DomainSuffix";
  t.rulePayload = "a.test";
  EXPECT_EQ(ruleText(t), "DomainSuffix(a.test)");
  EXPECT_EQ(exitName(t), "");
  // The exit is the first entry of the chain, and an empty chain, checked just before, gives an
  // empty name.
  t.chains = {"HK-1", "Proxy"};
  EXPECT_EQ(exitName(t), "HK-1");
}

}  // namespace
}  // namespace tw
