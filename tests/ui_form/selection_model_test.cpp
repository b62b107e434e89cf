// The picker page's content: search offer and matching, sections that vanish, check marks and
// the located value, and the pick-several mode's leave-and-close steps.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <memory>

#include "ui/form/selection_model.h"
#include "ui/form/selection_section.h"

namespace tw::ui {
namespace {

SelectionSectionData section(const QString& title, const QStringList& labels,
                             const QList<std::optional<QString>>& subtitles = {}) {
  SelectionSectionData s;
  s.title = title;
  for (const QString& l : labels) s.items.append(l);
  s.labels = labels;
  for (const auto& sub : subtitles) s.subtitles.push_back(sub);
  return s;
}

QStringList numbered(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out.append(QString("Entry %1").arg(i));
  return out;
}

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
  m.setQuery("us FAST");
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Fast US node"}))
      << "terms in any order and case; a section without matches goes with its header";
  m.setQuery("steady");
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Tokyo"})) << "the subtitle is searched";
  m.setQuery("nothing");
  EXPECT_EQ(m.shownCount(), 0);
  EXPECT_TRUE(m.searching());
  EXPECT_TRUE(m.rows().empty());
}

TEST(SelectionModel, SectionsAndPlaces) {
  SelectionModel m;
  m.setSectionData(
      {section("", {"None"}), section("Empty", {}), section("Groups", {"a", "b", "c"})});
  EXPECT_EQ(shownTitles(m), (QStringList{"-", "None", "#Groups", "a", "b", "c"}))
      << "a section with no entries shows no header";
  std::vector<ItemPosition> places;
  for (const SelectionRow& r : m.rows())
    if (r.kind == SelectionRow::Kind::entry) places.push_back(r.position);
  EXPECT_EQ(places, (std::vector<ItemPosition>{ItemPosition::startAndEnd, ItemPosition::start,
                                               ItemPosition::middle, ItemPosition::end}));
}

TEST(SelectionModel, CurrentValueIsMarkedEverywhereAndLocatedInTheFirstSection) {
  SelectionModel m;
  m.setSectionData({section("Proxies", {"x", "p"}), section("Groups", {"p", "g"})});
  m.setValue("p");
  int marked = 0;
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
  m.setValue(QVariant());
  EXPECT_EQ(m.locatedRow(), -1);
}

TEST(SelectionModel, PickSeveralLeavesThenCloses) {
  SelectionModel m;
  m.setRemoveOnSelect(true);
  m.setSectionData({section("DNS", {"a", "b"}), section("TUN", {"c"})});
  EXPECT_EQ(m.picked(0), "leave");
  EXPECT_TRUE(m.rows()[1].leaving);
  EXPECT_EQ(m.rows()[1].position, ItemPosition::start) << "a leaving entry keeps its place";
  EXPECT_EQ(m.rows()[2].position, ItemPosition::startAndEnd);
  m.finishLeave(0);
  EXPECT_EQ(shownTitles(m), (QStringList{"#DNS", "b", "#TUN", "c"}));

  EXPECT_EQ(m.picked(1), "leave");
  EXPECT_TRUE(m.rows()[0].leaving) << "the header leaves with its section's last entry";
  m.finishLeave(1);
  EXPECT_EQ(shownTitles(m), (QStringList{"#TUN", "c"}));
  EXPECT_EQ(m.picked(2), "close");
}

TEST(SelectionModel, EntriesHiddenBySearchStillCountAsRemaining) {
  SelectionModel m;
  m.setRemoveOnSelect(true);
  m.setSectionData({section("", {"alpha", "beta"})});
  m.setQuery("alpha");
  EXPECT_EQ(m.picked(0), "leave");
  m.finishLeave(0);
  EXPECT_EQ(m.shownCount(), 0);
  m.setQuery("");
  EXPECT_EQ(m.picked(1), "close");
}

TEST(SelectionModel, SingleChoiceStays) {
  SelectionModel m;
  m.setSectionData({section("", {"a"})});
  EXPECT_EQ(m.picked(0), "stay");
  EXPECT_EQ(m.shownCount(), 1);
}

// The page's sections as objects, read through the page's functions in the model's engine.
struct SectionObjects : ::testing::Test {
  // The engine needs an application; the program's view tests may have made one already.
  std::unique_ptr<QCoreApplication> app = [] {
    static int argc = 1;
    static char name[] = "tw_tests_ui_form";
    static char* argv[] = {name, nullptr};
    return std::unique_ptr<QCoreApplication>(
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv));
  }();
  QJSEngine engine;
  SelectionModel m;
  void SetUp() override {
    engine.newQObject(&m);
    QJSEngine::setObjectOwnership(&m, QJSEngine::CppOwnership);
  }
  void add(SelectionSection* s) {
    auto list = m.sectionList();
    list.append(&list, s);
  }
  std::unique_ptr<SelectionSection> make(const QString& title, const QVariantList& items,
                                         const QString& subtitleOf = {}) {
    auto s = std::make_unique<SelectionSection>();
    s->setTitle(title);
    s->setItems(items);
    if (!subtitleOf.isEmpty()) s->setSubtitleOf(engine.evaluate(subtitleOf));
    return s;
  }
};

TEST_F(SectionObjects, TitlesAndSecondLinesComeFromThePagesFunctions) {
  struct Case {
    const char* name;
    QString labelOf;  // empty: unset
    QString subtitleOf;
    QVariantList items;
    QStringList titles;
    QStringList subtitles;  // "-" for none
  };
  const std::vector<Case> cases = {
      {"String() when unset",
       {},
       {},
       {QVariant(2), QVariant::fromValue(nullptr), true},
       {"2", "null", "true"},
       {"-", "-", "-"}},
      {"labels and second lines",
       "(i) => 'L ' + i",
       "(i) => i === 'b' ? null : (i === 'c' ? undefined : 'sub ' + i)",
       {"a", "b", "c"},
       {"L a", "L b", "L c"},
       {"sub a", "-", "-"}},
      {"a throwing function leaves the plain text",
       "(i) => { if (i === 'b') throw new Error('no'); return i.toUpperCase() }",
       "(i) => { throw new Error('no') }",
       {"a", "b"},
       {"A", "b"},
       {"-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionModel model;
    engine.newQObject(&model);
    QJSEngine::setObjectOwnership(&model, QJSEngine::CppOwnership);
    if (!c.labelOf.isEmpty()) model.setLabelOf(engine.evaluate(c.labelOf));
    auto section = make("", c.items, c.subtitleOf);
    auto list = model.sectionList();
    list.append(&list, section.get());
    QStringList titles, subtitles;
    for (const SelectionRow& r : model.rows()) {
      if (r.kind != SelectionRow::Kind::entry) continue;
      titles.append(r.title);
      subtitles.append(r.hasSubtitle ? r.subtitle : "-");
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(subtitles, c.subtitles);
  }
}

TEST_F(SectionObjects, ChangedOrDestroyedSectionsShowAtOnce) {
  auto nodes = make("Nodes", {"Tokyo", "Paris"}, "(i) => i === 'Tokyo' ? 'fast' : null");
  auto groups = make("", {"Auto"});
  add(nodes.get());
  add(groups.get());
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Tokyo", "Paris", "-", "Auto"}));
  m.setQuery("fast");
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Tokyo"})) << "the second line is searched";
  m.setQuery("");
  nodes->setItems({"Paris", "Oslo"});
  m.setLabelOf(engine.evaluate("(i) => i + '!'"));
  EXPECT_EQ(shownTitles(m), (QStringList{"#Nodes", "Paris!", "Oslo!", "-", "Auto!"}));
  nodes.reset();
  EXPECT_EQ(shownTitles(m), (QStringList{"-", "Auto!"})) << "a destroyed section drops out";
  m.setSectionData({section("Fed", {"x"})});
  groups->setTitle("Ignored");
  EXPECT_EQ(shownTitles(m), (QStringList{"#Fed", "x"}))
      << "once fed entries, the section objects are left alone";
}

}  // namespace
}  // namespace tw::ui
