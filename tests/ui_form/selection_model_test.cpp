// The picker page's content: search offer and matching, sections that vanish, check marks and
// the located value, the pick-several mode's leave-and-close steps, and the sections a model of
// entries gives.
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ui/form/selection_entries.h"
#include "ui/form/selection_model.h"
#include "ui/kit/typed_list_model.h"

namespace tw::ui {
namespace {

// Uses the labels as values too, so a test can name an entry by the text it shows. Subtitles may
// be left out; a nullopt stands for an entry without one.
SelectionSectionData section(const QString& title, const QStringList& labels,
                             const QList<std::optional<QString>>& subtitles = {}) {
  SelectionSectionData s;
  s.title = title;
  s.values = labels;
  s.labels = labels;
  for (const auto& sub : subtitles) s.subtitles.push_back(sub);
  return s;
}

QStringList numbered(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out.append(QString("Entry %1").arg(i));
  return out;
}

// Flattens the rows to text: "#Nodes" is a header, "-" a gap, and an entry is its bare title.
// Headers and gaps are included, so a leftover header fails a comparison.
QStringList shownTitles(const SelectionModel& m) {
  QStringList out;
  for (const SelectionRow& r : m.rows()) {
    if (r.kind == SelectionRow::Kind::header) out.append("#" + r.title);
    if (r.kind == SelectionRow::Kind::gap) out.append("-");
    if (r.kind == SelectionRow::Kind::entry) out.append(r.title);
  }
  return out;
}

TEST(SelectionModel, SearchIsOfferedFromTenEntries) {
  struct Case {
    int entries;
    QString query;
    bool shown;
  };
  // A query of spaces counts as none: with 3 entries it doesn't bring up the search, and with 12
  // the search is there because of the count. A real query keeps the search shown even for 3
  // entries, so it can still be cleared.
  const std::vector<Case> cases = {
      {9, "", false}, {10, "", true}, {3, "x", true}, {3, "   ", false}, {12, "   ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    SelectionModel m;
    m.setSectionData({section("", numbered(c.entries))});
    m.setQuery(c.query);
    EXPECT_EQ(m.searchShown(), c.shown);
    if (c.query.trimmed().isEmpty()) {
      EXPECT_EQ(m.shownCount(), c.entries);
    }
  }
}

TEST(SelectionModel, QueryMatchesEveryTermInTitleOrSubtitle) {
  SelectionModel m;
  m.setSectionData({section("Nodes", {"Fast US node", "US slow", "Tokyo"},
                            {std::nullopt, std::nullopt, QString("fast and steady")}),
                    section("Other", {"Paris"})});
  // Both terms must match in the same entry: "US slow" lacks "fast", and Tokyo has "fast" in its
  // subtitle but no "us".
  m.setQuery("us FAST");
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Fast US node"}))
      << "terms in any order and case; a section without matches goes with its header";
  m.setQuery("steady");
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Tokyo"})) << "the subtitle is searched";
  m.setQuery("nothing");
  EXPECT_EQ(m.shownCount(), 0);
  // Still searching with no rows, which tells "no match" apart from a picker without entries.
  EXPECT_TRUE(m.searching());
  EXPECT_TRUE(m.rows().empty());
}

TEST(SelectionModel, SectionsAndPlaces) {
  SelectionModel m;
  m.setSectionData(
      {section("", {"None"}), section("Empty", {}), section("Groups", {"a", "b", "c"})});
  // A section without a title starts with a gap row where the others have their header.
  EXPECT_EQ(shownTitles(m), (QStringList{"-", "None", "#Groups", "a", "b", "c"}))
      << "a section with no entries shows no header";
  std::vector<ItemPosition> places;
  for (const SelectionRow& r : m.rows())
    if (r.kind == SelectionRow::Kind::entry) places.push_back(r.position);
  // Places are counted within a section, not over the whole list: None is alone in its section and
  // so both start and end.
  EXPECT_EQ(places, (std::vector<ItemPosition>{ItemPosition::startAndEnd, ItemPosition::start,
                                               ItemPosition::middle, ItemPosition::end}));
}

TEST(SelectionModel, CurrentValueIsMarkedEverywhereAndLocatedInTheFirstSection) {
  SelectionModel m;
  m.setSectionData({section("Proxies", {"x", "p"}), section("Groups", {"p", "g"})});
  m.setValue("p");
  int marked = 0;
  // Keeps the last located row it meets, so a wrongly located second p, at row 4, would show up as
  // 4 and not 2.
  int located = -1;
  for (int i = 0; i < static_cast<int>(m.rows().size()); ++i) {
    marked += m.rows()[static_cast<size_t>(i)].selected ? 1 : 0;
    if (m.rows()[static_cast<size_t>(i)].located) located = i;
  }
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(located, 2) << "header, x, then the first p";
  EXPECT_EQ(m.locatedRow(), 2);
  m.setValue("missing");
  EXPECT_EQ(m.locatedRow(), -1);
  m.setValue(std::nullopt);
  EXPECT_EQ(m.locatedRow(), -1);

  // An empty value is a value (the None entry's), not the absence of one.
  SelectionSectionData none;
  // The value is an empty string, while the label shown for it is "None".
  none.values = {""};
  none.labels = {"None"};
  m.setSectionData({none, section("Proxies", {"x"})});
  EXPECT_EQ(m.locatedRow(), -1) << "no current value marks nothing";
  m.setValue(QString());
  EXPECT_EQ(m.locatedRow(), 1) << "the gap, then None";
  // Takes the current value away altogether, where the empty string above still marked None.
  m.setHasValue(false);
  EXPECT_EQ(m.locatedRow(), -1);
}

TEST(SelectionModel, PickSeveralLeavesThenCloses) {
  SelectionModel m;
  m.setRemoveOnSelect(true);
  m.setSectionData({section("DNS", {"a", "b"}), section("TUN", {"c"})});
  // The argument is the entry's number across all sections, a, b, c being 0, 1, 2, and not its
  // row. The numbers don't shift as entries go: b is still 1 after a has left.
  EXPECT_EQ(m.picked(0), "leave");
  // The picked entry stays as a row marked as leaving until finishLeave, which gives the page time
  // to show it go. Row 0 is the header.
  EXPECT_TRUE(m.rows()[1].leaving);
  EXPECT_EQ(m.rows()[1].position, ItemPosition::start) << "a leaving entry keeps its place";
  // The leaving a no longer counts as a neighbour, so b already takes the place of an only entry.
  EXPECT_EQ(m.rows()[2].position, ItemPosition::startAndEnd);
  m.finishLeave(0);
  EXPECT_EQ(shownTitles(m), (QStringList{"#DNS", "b", "#TUN", "c"}));

  EXPECT_EQ(m.picked(1), "leave");
  EXPECT_TRUE(m.rows()[0].leaving) << "the header leaves with its section's last entry";
  m.finishLeave(1);
  EXPECT_EQ(shownTitles(m), (QStringList{"#TUN", "c"}));
  // c is the last entry left, so the answer is to close the page and not to let the row leave.
  EXPECT_EQ(m.picked(2), "close");
}

TEST(SelectionModel, EntriesHiddenBySearchStillCountAsRemaining) {
  SelectionModel m;
  m.setRemoveOnSelect(true);
  m.setSectionData({section("", {"alpha", "beta"})});
  m.setQuery("alpha");
  // Only alpha is shown, but the hidden beta remains to be picked, so the page must not close yet.
  EXPECT_EQ(m.picked(0), "leave");
  m.finishLeave(0);
  EXPECT_EQ(m.shownCount(), 0);
  m.setQuery("");
  // beta keeps number 1 although it is now the only entry, and picking it closes.
  EXPECT_EQ(m.picked(1), "close");
}

TEST(SelectionModel, SingleChoiceStays) {
  SelectionModel m;
  m.setSectionData({section("", {"a"})});
  // Without remove-on-select a pick leaves the rows as they are.
  EXPECT_EQ(m.picked(0), "stay");
  EXPECT_EQ(m.shownCount(), 1);
}

// Entries as a page's view model hands them over: a keyed row model with named roles.
struct Entry {
  std::string section;
  std::string value;
  std::string label;
  std::string subtitle;
  bool operator==(const Entry&) const = default;
  static constexpr std::string_view recordName = "Entry";
  // Lists the fields with the names they carry as roles. The table is a static local, built once,
  // so the returned reference stays valid.
  template <class Self = Entry>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("section", &Self::section), field("value", &Self::value),
                        field("label", &Self::label), field("subtitle", &Self::subtitle));
    return table;
  }
};

// The key joins section and value, as in "Nodes:paris". One value may therefore appear in two
// sections, and an entry whose label changes is still the same row.
TypedListModel<Entry> entryModel() {
  return TypedListModel<Entry>([](const Entry& e) { return e.section + ":" + e.value; });
}

// Goes over entry rows only and writes "-" for a missing subtitle, unlike shownTitles, where "-"
// is a gap.
QStringList subtitlesOf(const SelectionModel& m) {
  QStringList out;
  for (const SelectionRow& r : m.rows())
    if (r.kind == SelectionRow::Kind::entry) out.append(r.hasSubtitle ? r.subtitle : "-");
  return out;
}

TEST(SelectionEntries, SectionsTitlesAndSecondLinesComeFromTheRoles) {
  const struct {
    const char* what;
    std::vector<Entry> rows;
    QStringList titles;
    QStringList subtitles;  // "-" for none
  } cases[] = {
      {"labels, and an empty subtitle is none",
       {{"", "a", "L a", "sub a"}, {"", "b", "L b", ""}},
       {"-", "L a", "L b"},
       {"sub a", "-"}},
      {"consecutive entries of one title form one section, a title again starts another",
       {{"Groups", "a", "a", ""},
        {"Groups", "b", "b", ""},
        {"", "x", "None", ""},
        {"Groups", "c", "c", ""}},
       {"#Groups", "a", "b", "-", "None", "#Groups", "c"},
       {"-", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto entries = entryModel();
    entries.set(c.rows);
    SelectionModel m;
    // A one-time conversion: the sections are built from the rows as they are now, so the model
    // must be filled first.
    m.setSectionData(selectionSectionsOf(entries));
    EXPECT_EQ(shownTitles(m), c.titles);
    EXPECT_EQ(subtitlesOf(m), c.subtitles);
  }
}

TEST(SelectionEntries, WithoutALabelRoleTheValueIsTheTitle) {
  QStandardItemModel entries;
  constexpr int kValue = Qt::UserRole + 1;
  // "value" is the only role name given, so the entries have neither a label nor a section to
  // read. The result is one untitled section, shown after a gap.
  entries.setItemRoleNames({{kValue, "value"}});
  for (const QVariant& v : {QVariant(2), QVariant(true), QVariant(QString("Direct"))}) {
    auto* item = new QStandardItem;
    item->setData(v, kValue);
    // The item model takes ownership of the item here, so it is not deleted by the test.
    entries.appendRow(item);
  }
  SelectionModel m;
  m.setSectionData(selectionSectionsOf(entries));
  EXPECT_EQ(shownTitles(m), (QStringList{"-", "2", "true", "Direct"}));
  // The entry holds the integer 2 and the value set is the text "2"; they match because values are
  // compared as text.
  m.setValue(QString("2"));
  EXPECT_EQ(m.locatedRow(), 1) << "a value of another type is its text";
}

TEST(SelectionEntries, TheModelsChangesShowAtOnce) {
  auto entries = entryModel();
  entries.set({{"Nodes", "tokyo", "Tokyo", "fast"},
               {"Nodes", "paris", "Paris", ""},
               {"", "auto", "Auto", ""}});
  SelectionModel m;
  // Declared after the two objects it is given pointers to, so it is destroyed before them.
  SelectionEntries feed;
  feed.setTarget(&m);
  // From here on the sections come from the model by themselves; the test makes no setSectionData
  // call.
  feed.setModel(&entries);
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Tokyo", "Paris", "-", "Auto"}));
  m.setQuery("fast");
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Tokyo"})) << "the second line is searched";
  m.setQuery("");
  // One call changes a label, removes tokyo and adds oslo. The rows are read straight after it
  // with no event loop in between, so the update has to be direct.
  entries.set(
      {{"Nodes", "paris", "Paris!", ""}, {"Nodes", "oslo", "Oslo", ""}, {"", "auto", "Auto", ""}});
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Paris!", "Oslo", "-", "Auto"}))
      << "a changed label, a removed and an added entry";
  entries.set({{"", "auto", "Auto", ""}});
  EXPECT_EQ(shownTitles(m), (QStringList{"-", "Auto"})) << "a section whose entries went drops out";
  // Ends the following but keeps the sections already shown, so the next change of the model
  // doesn't reach the picker.
  feed.setModel(nullptr);
  entries.set({{"", "direct", "Direct", ""}});
  EXPECT_EQ(shownTitles(m), (QStringList{"-", "Auto"})) << "a model no longer followed is left";
}

}  // namespace
}  // namespace tw::ui
