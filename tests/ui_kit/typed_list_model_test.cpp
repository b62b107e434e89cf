// TypedListModel: roles from the row record's field table, and each new list as row inserts,
// removals, moves and changes of exactly the roles whose fields changed.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw::ui {
namespace {

TW_ENUM(Shade, light, dark);
// The wire text of dark is not its name, so the role test's expected "dark" can tell a model that
// hands out names from one that hands out wire texts.
TW_ENUM_WIRE(Shade, "light", "deep-dark");

// A row with one field of each kind the roles must carry: 64-bit integer, text, flag, optional and
// enumeration. The defaulted equality is what lets a test compare whole lists of rows.
struct Card {
  int64_t id = 0;
  std::string label;
  bool selected = false;
  std::optional<int64_t> groups;
  Shade shade = Shade::light;
  bool operator==(const Card&) const = default;

  static constexpr std::string_view recordName = "Card";
  template <class Self = Card>
  static const auto& fields() {
    // The order here is the index that fieldRole takes: 1 is label and 2 is selected, which the
    // single-row test relies on. The key "groups-count" becomes the role groupsCount, while the
    // field keyed "tone" goes by its given name, shade.
    static const auto table = std::make_tuple(
        field("id", &Self::id), field("label", &Self::label), field("selected", &Self::selected),
        field("groups-count", &Self::groups), field("tone", &Self::shade).named("shade"));
    return table;
  }
};

using Cards = TypedListModel<Card>;

// Tallies what a model signals from the moment this is built, so it is made after the first set to
// leave the initial inserts out. Inserts and removes count rows, moves count signals. The lambdas
// hold `this`: the model must not signal once this object is gone, unless the scope went first.
struct Changes {
  int inserts = 0, removes = 0, moves = 0, resets = 0;
  std::vector<std::pair<int, QList<int>>> changed;  // row, roles
  // The listeners last as long as `scope` (the model's when none is given).
  explicit Changes(Cards& m, QObject* scope = nullptr) {
    QObject* c = scope ? scope : &m;
    // The last row of a Qt range is included, so rows 1 to 3 count as 3.
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, c,
                     [this](auto, int a, int b) { inserts += b - a + 1; });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, c,
                     [this](auto, int a, int b) { removes += b - a + 1; });
    QObject::connect(&m, &QAbstractItemModel::rowsMoved, c, [this](auto...) { ++moves; });
    QObject::connect(&m, &QAbstractItemModel::modelReset, c, [this] { ++resets; });
    // A layout change counts as a reset, so zero resets rules out both ways of giving up the keyed
    // diff.
    QObject::connect(&m, &QAbstractItemModel::layoutChanged, c, [this] { ++resets; });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, c,
                     [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& r) {
                       // A range is spread into one entry per row: rows 2 to 3 with one role list
                       // become two entries. The expectations therefore don't depend on how the
                       // model joins neighbouring rows.
                       for (int i = tl.row(); i <= br.row(); ++i) changed.emplace_back(i, r);
                     });
  }
};

Card card(int64_t id, std::string label, bool selected = false) {
  return Card{id, std::move(label), selected, std::nullopt, Shade::light};
}

TEST(TypedListModel, RolesComeFromTheFieldTable) {
  Cards model(&Card::id);
  const QHash<int, QByteArray> names = model.roleNames();
  EXPECT_EQ(names.value(Cards::keyRole()), "key");
  // The text names of the fields: a key in lower camel case, or the name the field is given.
  const std::vector<QByteArray> want{"id", "label", "selected", "groupsCount", "shade"};
  // Fatal on a mismatch, because the loop below indexes `want` by field number.
  ASSERT_EQ(Cards::fieldCount(), static_cast<int>(want.size()));
  for (int i = 0; i < Cards::fieldCount(); ++i) {
    EXPECT_EQ(names.value(Cards::fieldRole(i)), want[static_cast<size_t>(i)]);
    EXPECT_EQ(Cards::roleOf(want[static_cast<size_t>(i)].toStdString()), Cards::fieldRole(i));
  }
  EXPECT_EQ(Cards::roleOf("nope"), -1);

  Card c = card(7, "Home", true);
  c.groups = 12;
  c.shade = Shade::dark;
  model.set({c, card(8, "Work")});
  const QModelIndex first = model.index(0);
  // The key is the id as text, although the id role itself stays a number.
  EXPECT_EQ(model.data(first, Cards::keyRole()).toString(), "7");
  EXPECT_EQ(model.data(first, Cards::roleOf("label")).toString(), "Home");
  EXPECT_EQ(model.data(first, Cards::roleOf("selected")).toBool(), true);
  EXPECT_EQ(model.data(first, Cards::roleOf("groupsCount")).toLongLong(), 12);
  EXPECT_EQ(model.data(first, Cards::roleOf("shade")).toString(), "dark")
      << "an enumeration by its name, as QML compares it";
  EXPECT_FALSE(model.data(model.index(1), Cards::roleOf("groupsCount")).isValid())
      << "none is no value";
  // Row 2 is past the end of a two-row list and reads as no value.
  EXPECT_FALSE(model.data(model.index(2), Cards::roleOf("label")).isValid());
}

TEST(TypedListModel, NewListsArriveAsKeyedDiffsWithTheChangedRolesOnly) {
  const int label = Cards::roleOf("label"), selected = Cards::roleOf("selected");
  struct Case {
    const char* what;
    std::vector<Card> to;
    // Reversing three rows takes two moves: c to the top gives c a b, then b before a gives c b a.
    int inserts, removes, moves;
    // Row numbers are places in the new list: in "moved and changed" card 3 goes from row 2 to row
    // 0, and its label change is told at row 0.
    std::vector<std::pair<int, QList<int>>> changed;
  };
  const std::vector<Card> from{card(1, "a"), card(2, "b"), card(3, "c")};
  const std::vector<Case> cases{
      {"the same list", from, 0, 0, 0, {}},
      {"one field of one row", {card(1, "a"), card(2, "B"), card(3, "c")}, 0, 0, 0, {{1, {label}}}},
      {"two fields of one row",
       {card(1, "a"), card(2, "B", true), card(3, "c")},
       0,
       0,
       0,
       {{1, {label, selected}}}},
      {"the selection moves",
       {card(1, "a", true), card(2, "b"), card(3, "c")},
       0,
       0,
       0,
       {{0, {selected}}}},
      {"a new row on top", {card(9, "z"), card(1, "a"), card(2, "b"), card(3, "c")}, 1, 0, 0, {}},
      {"a row goes", {card(1, "a"), card(3, "c")}, 0, 1, 0, {}},
      {"reversed", {card(3, "c"), card(2, "b"), card(1, "a")}, 0, 0, 2, {}},
      {"moved and changed", {card(3, "C"), card(1, "a"), card(2, "b")}, 0, 0, 1, {{0, {label}}}},
      {"emptied", {}, 0, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cards model(&Card::id);
    // The tester checks the model's signals against its contents as they come and aborts on a
    // breach. It is attached while the model is still empty, so the first fill is checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.set(from);
    Changes seen(model);
    model.set(c.to);
    EXPECT_EQ(model.rows(), c.to);
    EXPECT_EQ(seen.resets, 0);
    EXPECT_EQ(seen.inserts, c.inserts);
    EXPECT_EQ(seen.removes, c.removes);
    EXPECT_EQ(seen.moves, c.moves);
    EXPECT_EQ(seen.changed, c.changed);
    // Reads through the role as well as rows(), since a view sees the list through data().
    for (size_t i = 0; i < c.to.size(); ++i)
      EXPECT_EQ(model.data(model.index(static_cast<int>(i)), label).toString().toStdString(),
                c.to[i].label);
  }
}

TEST(TypedListModel, SixtyFourBitIdsStayExactAndDistinct) {
  // Beyond 2^53 neighbours are the same double: as keys and values they must stay apart.
  const int64_t big = (int64_t{1} << 53) + 1;
  Cards model(&Card::id);
  // big is 9007199254740993; as a double it rounds to 9007199254740992, the id of the second row,
  // and the two keys would collide. INT64_MIN adds the far negative end.
  model.set({card(big, "odd"), card(big - 1, "even"), card(INT64_MIN, "min")});
  ASSERT_EQ(model.count(), 3);
  EXPECT_EQ(model.data(model.index(0), Cards::keyRole()).toString(), "9007199254740993");
  EXPECT_EQ(model.data(model.index(0), Cards::roleOf("id")).toLongLong(), big);
  // The type is checked too, because toLongLong would also convert a text or a double.
  EXPECT_EQ(model.data(model.index(0), Cards::roleOf("id")).metaType(),
            QMetaType::fromType<qint64>());
  EXPECT_EQ(model.rowOf(std::to_string(big - 1)), 1);
  EXPECT_EQ(model.find(std::to_string(INT64_MIN))->label, "min");

  Changes seen(model);
  // Only the middle label differs. A change at row 1 alone shows that the neighbouring ids were
  // matched to their own rows.
  model.set({card(big, "odd"), card(big - 1, "EVEN"), card(INT64_MIN, "min")});
  EXPECT_EQ(seen.inserts + seen.removes + seen.moves, 0);
  ASSERT_EQ(seen.changed.size(), 1u);
  EXPECT_EQ(seen.changed[0].first, 1);
}

// A Qt message handler is a plain function and can't capture, so the lines it catches are kept in
// a static.
QStringList& caughtWarnings() {
  static QStringList lines;
  return lines;
}
// Nothing is passed on to the handler that was there before, so messages of other types are
// dropped while this one is installed.
void catchWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) caughtWarnings() << text;
}

// A key two rows share loses neither: the later one is listed under a derived key, the same one
// at every set (so an unchanged list changes nothing), and the fault is said each time.
int& sharedKeysTold() {
  static int told = 0;
  return told;
}

TEST(TypedListModel, RowsSharingAKeyAreAllListedAndSaidOutLoud) {
  // The list outlives a run of the test, so what an earlier run in the same process caught must go
  // first.
  caughtWarnings().clear();
  const QtMessageHandler previous = qInstallMessageHandler(catchWarning);
  // Every test program fails a shared key; this one shares keys on purpose and counts them.
  sharedKeysTold() = 0;
  // Setting a hook hands back the one it replaces, which is kept here to be put back at the end.
  const auto hook = typed_rows::setDuplicateKeyHook(
      [](std::string_view, const std::string&) { ++sharedKeysTold(); });
  EXPECT_TRUE(hook) << "the test programs fail a shared key";
  Cards model(&Card::id);
  model.set({card(1, "a"), card(1, "again"), card(2, "b"), card(1, "third")});
  ASSERT_EQ(model.count(), 4);
  std::vector<std::string> labels, keys;
  for (int i = 0; i < model.count(); ++i) {
    labels.push_back(model.at(i).label);
    keys.push_back(model.data(model.index(i), Cards::keyRole()).toString().toStdString());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "again", "b", "third"}));
  // The first row keeps the bare key. Later ones take their turn among the sharers as a suffix:
  // the third card with id 1 becomes "1#3", whatever other rows lie between.
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "1#2", "2", "1#3"}));
  EXPECT_EQ(model.find("1")->label, "a");
  // One warning for each row that had to be renamed, none for the first holder of the key.
  EXPECT_EQ(caughtWarnings().size(), 2);
  EXPECT_TRUE(caughtWarnings().value(0).contains(QStringLiteral("Card rows share the key \"1\"")))
      << caughtWarnings().value(0).toStdString();

  Changes seen(model);
  model.set({card(1, "a"), card(1, "again"), card(2, "b"), card(1, "third")});
  EXPECT_EQ(seen.inserts + seen.removes + seen.moves + seen.resets, 0);
  EXPECT_TRUE(seen.changed.empty());
  // Keyed apart again: the stray rows go, the first keeps its place.
  model.set({card(1, "a"), card(2, "b")});
  EXPECT_EQ(model.count(), 2);
  EXPECT_EQ(seen.removes, 2);
  EXPECT_EQ(seen.inserts, 0);
  // Two renamed rows in each of the first two sets make 4; the last set shares no key and adds
  // nothing.
  EXPECT_EQ(sharedKeysTold(), 4) << "the hook hears each shared key at every set";
  // The hook and the message handler hold for the whole process, so both are put back for the
  // tests that run later.
  typed_rows::setDuplicateKeyHook(hook);
  qInstallMessageHandler(previous);
}

// One row at a time (a toggle): the row's own signal, the places of the rows after it, key
// look-ups that follow, and a later keyed diff that still knows every row.
TEST(TypedListModel, SingleRowsGoInAndOutWithoutADiff) {
  Cards model(&Card::id);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.set({card(1, "a"), card(2, "b"), card(3, "c"), card(4, "d")});
  const int label = Cards::fieldRole(1), selected = Cards::fieldRole(2);
  struct Step {
    const char* name;
    std::function<void()> run;
    std::vector<int64_t> ids;
    int inserts, removes;
    std::vector<std::pair<int, QList<int>>> changed;
  };
  // The steps share one model and run in order, so each list of ids follows from the one above it;
  // taking out or reordering a step changes what the later ones must expect. An insertion may go
  // at the row count itself (4 in a list of 4) but not beyond, while a removal at the count does
  // nothing.
  const Step steps[] = {
      {"a removal in the middle", [&] { model.removeAt(1); }, {1, 3, 4}, 0, 1, {}},
      {"an insertion before the end",
       [&] { EXPECT_TRUE(model.insertAt(2, card(9, "n"))); },
       {1, 3, 9, 4},
       1,
       0,
       {}},
      {"an insertion at the end",
       [&] { EXPECT_TRUE(model.insertAt(4, card(5, "e"))); },
       {1, 3, 9, 4, 5},
       1,
       0,
       {}},
      {"a key already shown is refused",
       [&] { EXPECT_FALSE(model.insertAt(0, card(4, "x"))); },
       {1, 3, 9, 4, 5},
       0,
       0,
       {}},
      {"a place past the end is refused",
       [&] { EXPECT_FALSE(model.insertAt(9, card(7, "x"))); },
       {1, 3, 9, 4, 5},
       0,
       0,
       {}},
      {"an update names its changed roles only",
       [&] { model.updateAt(3, card(4, "d", true)); },
       {1, 3, 9, 4, 5},
       0,
       0,
       {{3, QList<int>{selected}}}},
      {"an equal update says nothing",
       [&] { model.updateAt(3, card(4, "d", true)); },
       {1, 3, 9, 4, 5},
       0,
       0,
       {}},
      {"an update to another key leaves and comes back",
       [&] { model.updateAt(0, card(8, "h")); },
       {8, 3, 9, 4, 5},
       1,
       1,
       {}},
      {"the first row goes", [&] { model.removeAt(0); }, {3, 9, 4, 5}, 0, 1, {}},
      {"a removal out of range changes nothing",
       [&] { model.removeAt(4); },
       {3, 9, 4, 5},
       0,
       0,
       {}},
  };
  for (const auto& step : steps) {
    QObject scope;  // the step's listeners go with it
    Changes changes(model, &scope);
    QSignalSpy counts(&model, &KeyedListModel::countChanged);
    step.run();
    std::vector<int64_t> ids;
    for (const Card& c : model.rows()) ids.push_back(c.id);
    EXPECT_EQ(ids, step.ids) << step.name;
    EXPECT_EQ(changes.inserts, step.inserts) << step.name;
    EXPECT_EQ(changes.removes, step.removes) << step.name;
    EXPECT_EQ(changes.changed, step.changed) << step.name;
    EXPECT_EQ(changes.moves + changes.resets, 0) << step.name;
    // The count signal is expected even when an update changes the key: one row leaves, one comes,
    // and the list ends at 5 rows again. How often it fires is left open.
    EXPECT_EQ(counts.count() > 0, step.inserts + step.removes > 0) << step.name;
    // Each row is looked up by its key after the step, since an insertion or removal shifts the
    // rows behind it and their indexes must follow.
    for (size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(model.rowOf(std::to_string(ids[i])), static_cast<int>(i)) << step.name;
      EXPECT_EQ(model.data(model.index(static_cast<int>(i)), Cards::keyRole()).toString(),
                QString::number(ids[i]))
          << step.name;
    }
    // Ids 0 to 9 cover each id the steps use, so a removed card (2), a replaced one (1) and a
    // refused one (7) must all be unknown.
    for (int64_t id = 0; id < 10; ++id) {
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
      EXPECT_EQ(model.rowOf(std::to_string(id)), -1) << step.name << " " << id;
    }
  }
  EXPECT_EQ(model.data(model.index(1), label).toString(), "n");
  // A whole list after single steps: the rows that stay are matched, not made again.
  QObject scope;
  Changes changes(model, &scope);
  // The first four cards are what the steps left, including the selected flag that updateAt gave
  // card 4; had it not been stored, a change would show here. Only card 6 is new.
  model.set({card(3, "c"), card(9, "n"), card(4, "d", true), card(5, "e"), card(6, "f")});
  EXPECT_EQ(changes.inserts, 1);
  EXPECT_EQ(changes.removes, 0);
  EXPECT_EQ(changes.moves + changes.resets, 0);
  EXPECT_TRUE(changes.changed.empty());
}

}  // namespace
}  // namespace tw::ui
