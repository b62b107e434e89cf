// What a following page holds of a bounded runtime list: the trimmed head kept by sequence number
// (equal entries stay distinct), the hold limit, following again, and the chips and search.
#include "common/monitor_list.h"

#include "common/held_log_list.h"

#include <gtest/gtest.h>

#include <functional>

namespace tw {
namespace {

Log line(std::string payload, LogLevel level = LogLevel::info) {
  Log l;
  l.logLevel = level;
  l.payload = std::move(payload);
  l.dateTime = "2025-03-01 10:00:00";
  return l;
}

template <class Held>
std::vector<std::string> payloads(const MonitorList<Log, Held>& list) {
  std::vector<std::string> out;
  for (const auto& s : list.shown()) out.push_back(s.record->payload);
  return out;
}

TEST(HeldRecordList, KeepsTheTrimmedHeadBySequenceNotByValue) {
  FixedList<Log> runtime(3);
  runtime = runtime.appendAll({line("x"), line("y"), line("x")});
  MonitorList<Log> list(10);
  list.setList(runtime);
  list.stopFollowing();
  // The runtime list drops "x" and "y"; its head is now the second "x", equal to the first.
  runtime = runtime.appendAll({line("a"), line("b")});
  list.setList(runtime);
  EXPECT_EQ(payloads(list), (std::vector<std::string>{"x", "y", "x", "a", "b"}));
  EXPECT_EQ(list.held().sequenceAt(0), 0u);
  EXPECT_EQ(list.held().sequenceAt(4), 4u);
}

// Both held lists (the generic one, and the log's, which copies each line once into reused
// blocks) keep one contract.
template <class Held>
class HeldLists : public ::testing::Test {};
using HeldListTypes = ::testing::Types<HeldRecordList<Log>, HeldLogList>;
TYPED_TEST_SUITE(HeldLists, HeldListTypes);

template <class Held>
std::vector<std::string> heldPayloads(const Held& held) {
  std::vector<std::string> out;
  const auto items = held.items();
  for (size_t i = 0; i < items->size(); ++i) out.push_back((*items)[i].payload);
  return out;
}

TYPED_TEST(HeldLists, TableOfHoldingCases) {
  struct Case {
    const char* what;
    std::vector<std::string> first;
    bool follow;
    std::vector<std::string> added;
    size_t limit;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"following takes the runtime list", {"a", "b", "c"}, true, {"d", "e"}, 10, {"c", "d", "e"}},
      {"reading keeps the dropped head",
       {"a", "b", "c"},
       false,
       {"d", "e"},
       10,
       {"a", "b", "c", "d", "e"}},
      {"nothing shown is held any more: all of it, then all new",
       {"a", "b", "c"},
       false,
       {"d", "e", "f", "g"},
       10,
       {"a", "b", "c", "e", "f", "g"}},
      {"cut to the limit, newest left out",
       {"a", "b", "c"},
       false,
       {"d", "e"},
       4,
       {"a", "b", "c", "d"}},
      {"equal lines are distinct entries", {"x", "x", "x"}, false, {"x"}, 10, {"x", "x", "x", "x"}},
  };
  for (const auto& c : cases) {
    FixedList<Log> runtime(3);
    for (const auto& p : c.first) runtime = runtime.append(line(p));
    MonitorList<Log, TypeParam> list(c.limit);
    list.setList(runtime);
    if (!c.follow) list.stopFollowing();
    for (const auto& p : c.added) runtime = runtime.append(line(p));
    list.setList(runtime);
    EXPECT_EQ(payloads(list), c.expected) << c.what;
  }
}

// An update copies only the lines added since the one before: a kept entry is the same record,
// while a rewritten or cleared list, or another list, is read afresh.
TYPED_TEST(HeldLists, AnUpdateCopiesOnlyTheNewLinesOfAnUnchangedList) {
  FixedList<Log> runtime(3);
  runtime = runtime.appendAll({line("a"), line("b")});
  TypeParam held(10);
  held.update(runtime, true);
  const Log* b = &(*held.items())[1];
  runtime = runtime.appendAll({line("c"), line("d")});
  held.update(runtime, true);
  EXPECT_EQ(heldPayloads(held), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(&(*held.items())[0], b) << "a kept line is not copied again";
  EXPECT_EQ(held.sequenceAt(0), 1u);

  const struct {
    const char* what;
    std::function<FixedList<Log>()> change;
    std::vector<std::string> expected;
  } rewrites[] = {
      {"a line replaced",
       [&] {
         return runtime.replace({{1, line("C")}});
       },
       {"b", "C", "d"}},
      {"the list cleared",
       [&] {
         runtime.clear();
         return runtime.append(line("e"));
       },
       {"e"}},
      {"another list", [] { return FixedList<Log>(3).appendAll({line("x")}); }, {"x"}},
  };
  for (const auto& r : rewrites) {
    runtime = r.change();
    held.update(runtime, true);
    EXPECT_EQ(heldPayloads(held), r.expected) << r.what;
  }
}

TEST(HeldRecordList, ResumingFollowsTheRuntimeListAgain) {
  FixedList<Log> runtime(2);
  runtime = runtime.appendAll({line("a"), line("b")});
  MonitorList<Log> list(10);
  list.setList(runtime);
  list.stopFollowing();
  runtime = runtime.append(line("c"));
  list.setList(runtime);
  EXPECT_EQ(payloads(list).size(), 3u);
  list.resumeFollowing(runtime);
  EXPECT_TRUE(list.following());
  EXPECT_EQ(payloads(list), (std::vector<std::string>{"b", "c"}));
}

TEST(MonitorList, LevelChipsAndSearchTerms) {
  FixedList<Log> runtime(10);
  runtime =
      runtime.appendAll({line("Dial HK failed", LogLevel::error), line("dial ok", LogLevel::info),
                         line("hk dial", LogLevel::warning), line("other", LogLevel::info)});
  MonitorList<Log> list(10);
  list.setList(runtime);
  EXPECT_FALSE(list.searching());
  list.search("  DIAL   hk ");
  EXPECT_TRUE(list.searching());
  EXPECT_EQ(payloads(list), (std::vector<std::string>{"Dial HK failed", "hk dial"}));
  // The level's name is part of the search text.
  list.search("warning");
  EXPECT_EQ(payloads(list), (std::vector<std::string>{"hk dial"}));
  list.search("");
  list.setKeywords({"info"});
  EXPECT_EQ(payloads(list), (std::vector<std::string>{"dial ok", "other"}));
  // Two chips of different levels let nothing through.
  list.setKeywords({"info", "error"});
  EXPECT_TRUE(list.shown().empty());
  list.setKeywords({});
  EXPECT_EQ(list.shown().size(), 4u);
}

}  // namespace
}  // namespace tw
