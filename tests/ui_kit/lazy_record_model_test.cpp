// LazyRecordModel: rows that hold their records and build their texts when a view reads them,
// keyed like TypedListModel and with its roles.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "record/record.h"
#include "ui/kit/lazy_record_model.h"
#include "ui/kit/typed_list_model.h"

namespace tw::ui {
namespace {

struct Source {
  std::string id;
  int value = 0;
  bool operator==(const Source&) const = default;
};

struct Line {
  std::string id;
  std::string text;
  bool operator==(const Line&) const = default;

  template <class Self = Line>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("text", &Self::text));
    return table;
  }
};

using Lines = LazyRecordModel<Line, Source>;
using Snapshot = std::shared_ptr<const std::vector<Source>>;

Snapshot snapshot(const std::vector<std::pair<std::string, int>>& rows) {
  auto out = std::make_shared<std::vector<Source>>();
  for (const auto& [id, value] : rows) out->push_back({id, value});
  return out;
}

std::vector<Lines::Entry> entries(const Snapshot& list) {
  std::vector<Lines::Entry> out;
  for (const auto& s : *list) out.push_back({s.id, {list, &s}, false});
  return out;
}

std::vector<std::string> keys(const Lines& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.count(); ++i) out.push_back(m.keyAt(i));
  return out;
}

int built = 0;
std::string textOf(const std::string& key, int value, bool striped) {
  return key + "=" + std::to_string(value) + (striped ? " striped" : "");
}
Line build(const Lines::Entry& e) {
  ++built;
  return {e.key, textOf(e.key, e.source->value, e.striped)};
}

// The same roles as a typed list of the row record, so a view cannot tell the two apart.
TEST(LazyRecordModel, HasTheRolesOfATypedList) {
  Lines lazy;
  TypedListModel<Line> typed(&Line::id);
  EXPECT_EQ(lazy.roleNames(), typed.roleNames());
  QAbstractItemModelTester tester(&lazy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  lazy.set(entries(snapshot({{"a", 1}, {"b", 2}})), build, 0);
  EXPECT_EQ(lazy.data(lazy.index(1), Lines::fieldRole(1)).toString(), "b=2");
  EXPECT_EQ(lazy.data(lazy.index(1), Lines::keyRole()).toString(), "b");
}

// A change of many scattered rows (a search over a long list) is one reset, not a run of
// removals each view must take in; a change of a few runs stays keyed. Either way the rows and
// their keys are the new list's, and a key that left can come back.
TEST(LazyRecordModel, ManyScatteredChangesAreOneReset) {
  Lines m;
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  std::vector<std::pair<std::string, int>> all;
  for (int i = 0; i < 1000; ++i) all.push_back({"k" + std::to_string(i), i});
  m.set(entries(snapshot(all)), build, 0);
  QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
  QSignalSpy removals(&m, &QAbstractItemModel::rowsRemoved);
  std::vector<std::pair<std::string, int>> everyThird, fewGone;
  for (int i = 0; i < 1000; ++i) {
    if (i % 3 == 0) everyThird.push_back(all[static_cast<size_t>(i)]);
    if (i < 10 || i >= 20) fewGone.push_back(all[static_cast<size_t>(i)]);
  }
  m.set(entries(snapshot(everyThird)), build, 0);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(removals.count(), 0);
  ASSERT_EQ(m.count(), 334);
  EXPECT_EQ(m.keyAt(1), "k3");
  EXPECT_EQ(m.rowOf("k999"), 333);
  EXPECT_EQ(m.rowOf("k1"), -1);
  EXPECT_EQ(m.data(m.index(2), Lines::fieldRole(1)).toString(), "k6=6");

  m.set(entries(snapshot(all)), build, 0);
  EXPECT_EQ(resets.count(), 2) << "coming back is as scattered";
  m.set(entries(snapshot(fewGone)), build, 0);
  EXPECT_EQ(resets.count(), 2);
  EXPECT_EQ(removals.count(), 1) << "one run: keyed";
  EXPECT_EQ(m.count(), 990);
  EXPECT_EQ(m.rowOf("k20"), 10);
}

// Keys that repeat keep their first entry, also keys short enough to live inside the string:
// moving such an entry clears the text a view of its key would have compared.
TEST(LazyRecordModel, TakesTheFirstOfEntriesSharingAKey) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> rows;
    std::vector<std::string> keys;
    std::string textOfFirst;
  };
  const std::string longKey(40, 'k');
  const std::vector<Case> cases = {
      {"short keys", {{"a", 1}, {"b", 2}, {"a", 3}, {"b", 4}, {"c", 5}}, {"a", "b", "c"}, "a=1"},
      {"long keys", {{longKey, 1}, {longKey, 2}, {"z", 3}}, {longKey, "z"}, longKey + "=1"},
      {"all the same", {{"x", 1}, {"x", 2}, {"x", 3}}, {"x"}, "x=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lines m;
    m.set(entries(snapshot(c.rows)), build, 0);
    EXPECT_EQ(keys(m), c.keys);
    EXPECT_EQ(m.at(0).text, c.textOfFirst);
  }
}

// A row is built when read and kept while its record and the context stay. A changed row is
// announced only once a view has read it, and with the roles whose texts changed; one whose
// texts come out the same is not announced at all.
TEST(LazyRecordModel, AnnouncesOnlyReadRowsWhoseTextsChanged) {
  std::string language = "en";
  auto inLanguage = [&language](const Lines::Entry& e) {
    ++built;
    return Line{e.key, language + ":" + std::to_string(e.source->value)};
  };
  Lines m;
  QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
  built = 0;
  m.set(entries(snapshot({{"a", 1}, {"b", 2}, {"c", 3}})), inLanguage, 7);
  EXPECT_EQ(built, 0);
  m.data(m.index(0), Lines::fieldRole(1));
  m.data(m.index(0), Lines::fieldRole(1));
  m.data(m.index(2), Lines::fieldRole(1));
  EXPECT_EQ(built, 2);
  m.set(entries(snapshot({{"a", 1}, {"b", 20}, {"c", 30}})), inLanguage, 7);
  ASSERT_EQ(changed.size(), 1) << "b was never read, so no view shows it";
  EXPECT_EQ(changed[0].at(0).toModelIndex().row(), 2);
  EXPECT_EQ(changed[0].at(1).toModelIndex().row(), 2);
  EXPECT_EQ(changed[0].at(2).value<QList<int>>(), QList<int>{Lines::fieldRole(1)})
      << "the key and id stayed";
  EXPECT_EQ(m.data(m.index(1), Lines::fieldRole(1)).toString(), "en:20");
  const int builtBefore = built;
  m.data(m.index(0), Lines::fieldRole(1));
  EXPECT_EQ(built, builtBefore) << "an unchanged row keeps its texts";

  changed.clear();
  m.set(entries(snapshot({{"a", 1}, {"b", 20}, {"c", 30}})), inLanguage, 8);
  EXPECT_TRUE(changed.isEmpty()) << "a new context with the same texts tells nothing";
  changed.clear();
  language = "de";
  m.set(entries(snapshot({{"a", 1}, {"b", 20}, {"c", 30}})), inLanguage, 9);
  ASSERT_EQ(changed.size(), 1) << "one run of rows with the same changed role";
  EXPECT_EQ(changed[0].at(0).toModelIndex().row(), 0);
  EXPECT_EQ(changed[0].at(1).toModelIndex().row(), 2);
  EXPECT_EQ(m.data(m.index(1), Lines::fieldRole(1)).toString(), "de:20");
}

// A list that comes back in the same order takes its new entries in place: each run of changed
// rows is one range, a changed row builds its texts again, and a later reorder still finds
// every row's entry.
TEST(LazyRecordModel, AListInTheSameOrderUpdatesInPlace) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> next;
    std::vector<bool> stripes;  // empty: none striped
    std::vector<std::pair<int, int>> ranges;
  };
  const std::vector<std::pair<std::string, int>> start{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
  const std::vector<Case> cases{
      {"nothing changed", start, {}, {}},
      {"two runs", {{"a", 10}, {"b", 2}, {"c", 30}, {"d", 40}}, {}, {{0, 0}, {2, 3}}},
      {"a stripe alone", start, {false, true, false, false}, {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines m;
    m.set(entries(snapshot(start)), build, 7);
    for (int i = 0; i < m.count(); ++i) m.data(m.index(i), Lines::fieldRole(1));
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    auto next = entries(snapshot(c.next));
    for (size_t i = 0; i < c.stripes.size(); ++i) next[i].striped = c.stripes[i];
    m.set(std::move(next), build, 7);
    std::vector<std::pair<int, int>> ranges;
    for (const auto& args : changed)
      ranges.emplace_back(args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row());
    EXPECT_EQ(ranges, c.ranges);
    for (size_t i = 0; i < c.next.size(); ++i)
      EXPECT_EQ(m.data(m.index(static_cast<int>(i)), Lines::fieldRole(1)).toString().toStdString(),
                textOf(c.next[i].first, c.next[i].second, i < c.stripes.size() && c.stripes[i]));
    EXPECT_EQ(m.entryAt(1).striped, !c.stripes.empty() && c.stripes[1]);
  }
  Lines m;
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  m.set(entries(snapshot(start)), build, 7);
  m.set(entries(snapshot({{"a", 5}, {"b", 6}, {"c", 7}, {"d", 8}})), build, 7);
  m.set(entries(snapshot({{"d", 8}, {"b", 6}, {"a", 5}, {"c", 7}})), build, 7);
  EXPECT_EQ(keys(m), (std::vector<std::string>{"d", "b", "a", "c"}));
  EXPECT_EQ(m.data(m.index(2), Lines::fieldRole(1)).toString(), QStringLiteral("a=5"));
}

// A drag in a long list: one row moves as one move signal, with no reset, no layout change and no
// insert or removal; the rows read before keep their texts and the caller's moved list then
// arrives without a further signal.
TEST(LazyRecordModel, MovesOneRowOfALongListAsOneMove) {
  constexpr int kRows = 200'000;
  auto list = std::make_shared<std::vector<Source>>();
  list->reserve(kRows);
  for (int i = 0; i < kRows; ++i) list->push_back({"r" + std::to_string(i), i});
  Lines m;
  m.set(entries(list), build, 0);
  for (int i = 0; i < 3; ++i) m.data(m.index(i), Lines::fieldRole(1));
  struct Case {
    int from, to;
    int destination;  // the row it goes before, as the move signal counts
  };
  // Each case moves the list as it stands after the one before.
  const std::vector<Case> cases = {{0, kRows - 1, kRows}, {kRows - 1, 0, 0}, {5, 6, 7}, {7, 2, 2}};
  std::vector<Source> expected = *list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    QSignalSpy moved(&m, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&m, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(m.moveOne(c.from, c.to));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].at(1).toInt(), c.from);
    EXPECT_EQ(moved[0].at(2).toInt(), c.from);
    EXPECT_EQ(moved[0].at(4).toInt(), c.destination);
    EXPECT_EQ(reset.size() + layout.size() + inserted.size() + removed.size(), 0);

    const Source s = expected[static_cast<size_t>(c.from)];
    expected.erase(expected.begin() + c.from);
    expected.insert(expected.begin() + c.to, s);
    EXPECT_EQ(m.keyAt(c.to), s.id);
    EXPECT_EQ(m.rowOf(s.id), c.to) << "the key index follows the move";
    EXPECT_EQ(m.data(m.index(c.to), Lines::fieldRole(1)).toString().toStdString(),
              textOf(s.id, s.value, false));
    // The caller's list in its new order: the same keys in the same order, nothing more told.
    auto next = std::make_shared<std::vector<Source>>(expected);
    m.set(entries(next), build, 0);
    EXPECT_EQ(moved.size(), 1);
    EXPECT_TRUE(changed.isEmpty());
  }
  EXPECT_EQ(keys(m).front(), expected.front().id);
  EXPECT_EQ(keys(m).back(), expected.back().id);
}

// Out of range moves nothing; a row dropped where it was tells nothing.
TEST(LazyRecordModel, AMoveOutOfRangeOrInPlaceTellsNothing) {
  Lines m;
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  m.set(entries(snapshot({{"a", 1}, {"b", 2}, {"c", 3}})), build, 0);
  QSignalSpy moved(&m, &QAbstractItemModel::rowsMoved);
  EXPECT_FALSE(m.moveOne(-1, 0));
  EXPECT_FALSE(m.moveOne(0, 3));
  EXPECT_FALSE(m.moveOne(3, 0));
  EXPECT_TRUE(m.moveOne(1, 1));
  EXPECT_TRUE(moved.isEmpty());
  EXPECT_TRUE(m.moveOne(0, 2));
  EXPECT_EQ(keys(m), (std::vector<std::string>{"b", "c", "a"}));
}

}  // namespace
}  // namespace tw::ui
