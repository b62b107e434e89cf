// The list page over its four kinds of caller: a proxy's value list (texts keyed by themselves),
// an entry map (pairs keyed by their key), the custom rules (records keyed by a 64-bit id, with
// search, row menus, quick edit and an extra add-menu item) and the filters (records keyed by
// their label, with search); and the custom rules again over a shared list (SharedListPage, read
// by index). Each path runs over every caller whose shape offers it; the caller's entries live
// outside the page, which only reads them.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../support/recording_dialogs.h"
#include "l10n/app_localizations.h"
#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/state/container.h"
#include "record/record.h"
#include "ui/popup/popup_menu_item.h"
#include "viewkit/list_page.h"
#include "viewkit/shared_list_page.h"
#include "viewkit/texts_locale_feed.h"
#include "viewkit/view_model.h"

namespace tw::ui {
namespace {

using test::RecordingDialogs;
using Keys = std::vector<std::string>;

struct TextRow {
  std::string title;
  bool selected = false;
  bool selecting = false;
  bool operator==(const TextRow&) const = default;
  template <class Self = TextRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("title", &Self::title), field("selected", &Self::selected),
                        field("selecting", &Self::selecting));
    return table;
  }
};

struct Rule {
  int64_t id = 0;
  std::string type, content, target;
  bool operator==(const Rule&) const = default;
};
struct Filter {
  std::string label;
  std::string pattern;
  bool operator==(const Filter&) const = default;
};
using Pair = std::pair<std::string, std::string>;

// What the caller heard from the page.
struct Heard {
  std::vector<std::pair<int, int>> moves;
  std::vector<Keys> deleted;
  Keys actions;  // "add", "quickEdit", "quickActions", "copy:<key>", ...
};

// One caller: its entries, the page over them, and what the page told it.
struct Caller {
  const char* name;
  bool searchable = false;
  bool rowMenu = false;
  bool addMenu = false;
  std::function<std::unique_ptr<ListPageModel>(ViewModel*, Heard&)> make = {};
  Keys startKeys = {};
  // Key texts of the entries the caller holds now.
  std::function<Keys()> keys = {};
  // Removes an entry by key behind the page's back (another page's write).
  std::function<void(const std::string&)> dropElsewhere = {};
};

// An entry list the caller owns: moves and deletes write it, as a holder would, then the page
// reads it again.
template <class Entry, class Key>
struct Store {
  std::shared_ptr<std::vector<Entry>> entries;
  std::function<Key(const Entry&)> keyOf;
  ListPageModel* page = nullptr;

  std::shared_ptr<const std::vector<Entry>> read() const {
    return entries ? std::make_shared<const std::vector<Entry>>(*entries) : nullptr;
  }
  void move(int from, int to) {
    Entry e = (*entries)[static_cast<size_t>(from)];
    entries->erase(entries->begin() + from);
    entries->insert(entries->begin() + to, std::move(e));
    page->refresh();
  }
  void remove(const std::vector<Key>& keys) {
    std::erase_if(*entries, [&](const Entry& e) {
      return std::find(keys.begin(), keys.end(), keyOf(e)) != keys.end();
    });
    page->refresh();
  }
  Keys keyTexts() const {
    Keys out;
    for (const Entry& e : *entries) out.push_back(listKeyText(keyOf(e)));
    return out;
  }
};

template <class Entry, class Key>
std::shared_ptr<Store<Entry, Key>> storeOf(std::vector<Entry> entries,
                                           std::function<Key(const Entry&)> keyOf) {
  auto s = std::make_shared<Store<Entry, Key>>();
  s->entries = std::make_shared<std::vector<Entry>>(std::move(entries));
  s->keyOf = std::move(keyOf);
  return s;
}

template <class Entry, class Key>
void bindStore(const std::shared_ptr<Store<Entry, Key>>& store,
               typename ListPage<Entry, Key, TextRow>::Config& c, Heard& heard) {
  c.items = [store] { return store->read(); };
  c.keyOf = store->keyOf;
  c.reorder = [store, &heard](int from, int to) {
    heard.moves.emplace_back(from, to);
    store->move(from, to);
  };
  c.remove = [store, &heard](const std::vector<Key>& keys) {
    Keys texts;
    for (const Key& k : keys) texts.push_back(listKeyText(k));
    heard.deleted.push_back(texts);
    store->remove(keys);
  };
  c.add = [&heard] { heard.actions.push_back("add"); };
}

template <class Entry, class Key>
std::unique_ptr<ListPageModel> pageOver(const std::shared_ptr<Store<Entry, Key>>& store,
                                        ViewModel* owner,
                                        typename ListPage<Entry, Key, TextRow>::Config c) {
  auto page = std::make_unique<ListPage<Entry, Key, TextRow>>(owner, std::move(c));
  store->page = page.get();
  return page;
}

template <class Entry, class Key>
Caller callerOver(
    Caller shape, std::shared_ptr<Store<Entry, Key>> store,
    std::function<void(typename ListPage<Entry, Key, TextRow>::Config&, Heard&)> fill) {
  shape.startKeys = store->keyTexts();
  shape.keys = [store] { return store->keyTexts(); };
  shape.dropElsewhere = [store](const std::string& key) {
    std::erase_if(*store->entries,
                  [&](const Entry& e) { return listKeyText(store->keyOf(e)) == key; });
    store->page->refresh();
  };
  shape.make = [store, fill](ViewModel* owner, Heard& heard) {
    typename ListPage<Entry, Key, TextRow>::Config c;
    bindStore(store, c, heard);
    fill(c, heard);
    return pageOver(store, owner, std::move(c));
  };
  return shape;
}

// The rules of a holder that keeps them in a shared list, edited as the holder would.
struct SharedRules {
  SharedList<Rule> list;
  ListPageModel* page = nullptr;
  void move(int from, int to) {
    const Rule moved = list[static_cast<size_t>(from)];
    list = list.erased(static_cast<size_t>(from)).inserted(static_cast<size_t>(to), moved);
    page->refresh();
  }
  void remove(std::vector<int64_t> ids) {
    std::sort(ids.begin(), ids.end());
    list = list.erasedAll(list.indicesOfIds(ids));
    page->refresh();
  }
  Keys keyTexts() const {
    Keys out;
    for (const Rule& r : list) out.push_back(listKeyText(r.id));
    return out;
  }
};

template <class Config>
void fillRules(Config& c, Heard& heard) {
  c.title = "Rule";
  c.rowHeight = 62;
  c.quickEdit = [&heard] { heard.actions.push_back("quickEdit"); };
  c.addMenuItems = {{"Quick actions", [&heard] { heard.actions.push_back("quickActions"); }}};
  c.searchTerms = [](const Rule& r) -> std::vector<std::optional<QString>> {
    return {QString::fromStdString(r.type), QString::fromStdString(r.content),
            QString::fromStdString(r.target)};
  };
  c.rowMenu = [&heard](const Rule& r) {
    const std::string key = std::to_string(r.id);
    return std::vector<ListPageModel::MenuItem>{
        {"Copy", [&heard, key] { heard.actions.push_back("copy:" + key); }},
        {"Delete", [&heard, key] { heard.actions.push_back("delete:" + key); }, true}};
  };
}

// Ids past 2^53: the key keeps every digit.
constexpr int64_t kBig = (int64_t{1} << 60) + 1;
std::vector<Rule> fiveRules() {
  return {{kBig, "DOMAIN", "alpha.example", "DIRECT"},
          {kBig + 1, "DOMAIN-SUFFIX", "example.org", "ALPHA"},
          {kBig + 2, "IP-CIDR", "10.0.0.0/8", "DIRECT"},
          {kBig + 3, "GEOIP", "CN", "REJECT"},
          {kBig + 4, "MATCH", "", "Proxy"}};
}

Caller sharedRulesCaller() {
  using Page = SharedListPage<Rule, int64_t, TextRow>;
  auto store = std::make_shared<SharedRules>();
  store->list = fiveRules();
  Caller shape{"custom rules over a shared list", true, true, true};
  shape.startKeys = store->keyTexts();
  shape.keys = [store] { return store->keyTexts(); };
  shape.dropElsewhere = [store](const std::string& key) {
    store->list = store->list.erased(store->list.indexOfId(std::stoll(key)));
    store->page->refresh();
  };
  shape.make = [store](ViewModel* owner, Heard& heard) -> std::unique_ptr<ListPageModel> {
    Page::Config c;
    c.items = [store] { return std::optional<SharedList<Rule>>(store->list); };
    c.reorder = [store, &heard](int from, int to) {
      heard.moves.emplace_back(from, to);
      store->move(from, to);
    };
    c.remove = [store, &heard](const std::vector<int64_t>& ids) {
      Keys texts;
      for (int64_t id : ids) texts.push_back(listKeyText(id));
      heard.deleted.push_back(texts);
      store->remove(ids);
    };
    c.add = [&heard] { heard.actions.push_back("add"); };
    c.row = [](const Rule& r, Page::RowState s) {
      return TextRow{r.type + "," + r.content, s.selected, s.selecting};
    };
    fillRules(c, heard);
    auto page = std::make_unique<Page>(owner, std::move(c));
    store->page = page.get();
    return page;
  };
  return shape;
}

// Fresh callers, each over five entries whose search texts put the first two under "alpha".
std::vector<Caller> callers() {
  std::vector<Caller> out;
  using Values = ListPage<std::string, std::string, TextRow>;
  out.push_back(callerOver<std::string, std::string>(
      {"value list"},
      storeOf<std::string, std::string>({"alpha1", "alpha2", "b", "c", "d"},
                                        [](const std::string& v) { return v; }),
      [](Values::Config& c, Heard&) {
        c.title = "Hosts";
        c.emptyText = "No Hosts yet";
        c.row = [](const std::string& v, Values::RowState s) {
          return TextRow{v, s.selected, s.selecting};
        };
      }));
  using Map = ListPage<Pair, std::string, TextRow>;
  out.push_back(callerOver<Pair, std::string>(
      {"entry map"},
      storeOf<Pair, std::string>(
          {{"alpha1", "1"}, {"alpha2", "2"}, {"Host", "x"}, {"Accept", "y"}, {"Via", "z"}},
          [](const Pair& p) { return p.first; }),
      [](Map::Config& c, Heard&) {
        c.title = "Headers";
        c.row = [](const Pair& p, Map::RowState s) {
          return TextRow{p.first + ": " + p.second, s.selected, s.selecting};
        };
      }));
  using Rules = ListPage<Rule, int64_t, TextRow>;
  out.push_back(callerOver<Rule, int64_t>(
      {"custom rules", true, true, true},
      storeOf<Rule, int64_t>(fiveRules(), [](const Rule& r) { return r.id; }),
      [](Rules::Config& c, Heard& heard) {
        c.row = [](const Rule& r, Rules::RowState s) {
          return TextRow{r.type + "," + r.content, s.selected, s.selecting};
        };
        fillRules(c, heard);
      }));
  using Filters = ListPage<Filter, std::string, TextRow>;
  out.push_back(callerOver<Filter, std::string>(
      {"filters", true},
      storeOf<Filter, std::string>(
          {{"Alpha one", "^a"}, {"Two", "ALPHA"}, {"Three", "c"}, {"Four", "d"}, {"Five", "e"}},
          [](const Filter& f) { return f.label; }),
      [](Filters::Config& c, Heard&) {
        c.title = "Filters";
        c.row = [](const Filter& f, Filters::RowState s) {
          return TextRow{f.label, s.selected, s.selecting};
        };
        c.searchTerms = [](const Filter& f) -> std::vector<std::optional<QString>> {
          return {QString::fromStdString(f.label), std::nullopt, QString::fromStdString(f.pattern)};
        };
      }));
  out.push_back(sharedRulesCaller());
  return out;
}

Keys shownKeys(const ListPageModel& page) {
  Keys out;
  auto* rows = const_cast<ListPageModel&>(page).rowsModel();
  for (int i = 0; i < rows->rowCount(); ++i)
    out.push_back(rows->index(i, 0).data(typed_rows::kKeyRole).toString().toStdString());
  return out;
}

Keys pick(const Keys& keys, std::initializer_list<int> at) {
  Keys out;
  for (int i : at) out.push_back(keys[static_cast<size_t>(i)]);
  return out;
}

struct ListPageTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  state::Container container{{RecordingDialogs::in(dialogs)}, scheduler};
  ViewModel owner{&container};

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    feedTextsFromGlobalState();
  }
  void settle() { scheduler.runUntilIdle(); }
};

// Select and delete: the question names the page, only a confirmed answer deletes, the search's
// hidden selection stays, an entry deleted elsewhere is never handed on.
TEST_F(ListPageTest, DeletesTheShownSelectionOnlyOnConfirm) {
  for (size_t at = 0; at < callers().size(); ++at) {
    SCOPED_TRACE(callers()[at].name);
    const Keys k = callers()[at].startKeys;
    struct Case {
      const char* what;
      std::function<void(ListPageModel&, const Caller&)> steps;
      QVariant answer;  // invalid: dismissed
      std::vector<Keys> deleted;
      Keys selectedAfter;
      bool needsSearch = false;
    };
    const std::vector<Case> cases = {
        {"confirmed",
         [&](ListPageModel& p, const Caller&) {
           p.toggle(QString::fromStdString(k[0]));
           p.toggle(QString::fromStdString(k[3]));
         },
         true,
         {pick(k, {0, 3})},
         {}},
        {"declined",
         [&](ListPageModel& p, const Caller&) { p.toggle(QString::fromStdString(k[1])); },
         false,
         {},
         pick(k, {1})},
        {"dismissed",
         [&](ListPageModel& p, const Caller&) { p.toggle(QString::fromStdString(k[1])); },
         QVariant(),
         {},
         pick(k, {1})},
        {"one deleted by another page while selected",
         [&](ListPageModel& p, const Caller& c) {
           p.toggle(QString::fromStdString(k[2]));
           p.toggle(QString::fromStdString(k[4]));
           c.dropElsewhere(k[4]);
         },
         true,
         {pick(k, {2})},
         {}},
        {"a search hides one of three",
         [&](ListPageModel& p, const Caller&) {
           for (int i : {0, 1, 2}) p.toggle(QString::fromStdString(k[static_cast<size_t>(i)]));
           p.search("ALPHA");
         },
         true,
         {pick(k, {0, 1})},
         pick(k, {2}),
         true},
    };
    for (const Case& c : cases) {
      // Each case over the caller's five entries as they start.
      const auto fresh = callers();
      const Caller& caller = fresh[at];
      if (c.needsSearch && !caller.searchable) continue;
      SCOPED_TRACE(c.what);
      Heard heard;
      auto page = caller.make(&owner, heard);
      c.steps(*page, caller);
      dialogs->shown.clear();
      page->deleteSelected();
      ASSERT_EQ(dialogs->shown.size(), 1u);
      const auto& q = dialogs->shown[0];
      EXPECT_EQ(q.text, "Are you sure you want to delete the selected " + page->title() + "?");
      EXPECT_EQ(q.confirm, "Delete");
      EXPECT_TRUE(q.destructive);
      dialogs->answer(c.answer);
      settle();
      EXPECT_EQ(heard.deleted, c.deleted);
      Keys selected;
      for (const std::string& key : caller.keys())
        if (page->isSelected(key)) selected.push_back(key);
      EXPECT_EQ(selected, c.selectedAfter);
      EXPECT_EQ(page->selecting(), !c.selectedAfter.empty());
    }
  }
}

// Select all selects what is shown, and a second press clears the whole selection; rows show
// their selection, and the add action and row menus are not offered meanwhile.
TEST_F(ListPageTest, SelectAllTogglesOverTheShownRows) {
  for (const Caller& caller : callers()) {
    SCOPED_TRACE(caller.name);
    Heard heard;
    auto page = caller.make(&owner, heard);
    auto* rows = page->rowsModel();
    const int selectedRole = typed_rows::fieldRole(1);
    rows->index(0, 0).data(selectedRole);  // a view shows the first row
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    if (caller.searchable) page->search("alpha");
    page->selectAll();
    EXPECT_EQ(page->shownSelectedCount(), caller.searchable ? 2 : 5);
    EXPECT_TRUE(page->selecting());
    EXPECT_FALSE(page->offersSortMode());
    EXPECT_TRUE(rows->index(0, 0).data(selectedRole).toBool());
    EXPECT_FALSE(changed.isEmpty()) << "the row a view read is told";
    QObject menuOwner;
    EXPECT_TRUE(page->rowMenu(QString::fromStdString(caller.startKeys[0]), &menuOwner).isEmpty());
    page->selectAll();
    EXPECT_FALSE(page->selecting());
    EXPECT_FALSE(rows->index(0, 0).data(selectedRole).toBool());
    if (caller.searchable) {
      // Hidden keys go too: select one hidden, show all shown, press twice.
      page->search("");
      page->toggle(QString::fromStdString(caller.startKeys[4]));
      page->search("alpha");
      page->selectAll();
      page->selectAll();
      page->search("");
      EXPECT_FALSE(page->selecting());
    }
  }
}

// The search: over the texts the caller gives, every term in any of them, case-blind; none:
// every entry, and a page without search ignores a query.
TEST_F(ListPageTest, SearchShowsTheEntriesWhoseTextsHoldEveryTerm) {
  for (const Caller& caller : callers()) {
    SCOPED_TRACE(caller.name);
    Heard heard;
    auto page = caller.make(&owner, heard);
    const Keys& k = caller.startKeys;
    struct Case {
      QString query;
      Keys shown;
    };
    const std::vector<Case> cases = caller.searchable
                                        ? std::vector<Case>{{"alpha", pick(k, {0, 1})},
                                                            {"  ALPHA   ", pick(k, {0, 1})},
                                                            {"nothing here", {}},
                                                            {"", k}}
                                        : std::vector<Case>{{"alpha", k}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.query.toStdString());
      page->search(c.query);
      EXPECT_EQ(shownKeys(*page), c.shown);
      EXPECT_EQ(page->shownCount(), static_cast<int>(c.shown.size()));
      EXPECT_EQ(page->count(), 5);
      EXPECT_EQ(page->searching(), caller.searchable && !c.query.trimmed().isEmpty());
    }
  }
}

// Reorder: the caller hears (from, to) with `to` the index after the move; the rows follow at
// once as one move; a drop in place or any drag while searching tells nothing.
TEST_F(ListPageTest, ReorderTellsTheCallerOneMove) {
  for (const Caller& caller : callers()) {
    SCOPED_TRACE(caller.name);
    Heard heard;
    auto page = caller.make(&owner, heard);
    QSignalSpy moved(page->rowsModel(), &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(page->rowsModel(), &QAbstractItemModel::modelReset);
    const Keys& k = caller.startKeys;
    page->reorder(0, 2);
    EXPECT_EQ(heard.moves, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(shownKeys(*page), (Keys{k[1], k[2], k[0], k[3], k[4]}));
    EXPECT_EQ(caller.keys(), shownKeys(*page));
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    page->reorder(3, 3);
    page->reorder(0, 5);
    EXPECT_EQ(heard.moves.size(), 1u);
    if (caller.searchable) {
      page->search("alpha");
      page->reorder(0, 1);
      EXPECT_EQ(heard.moves.size(), 1u) << "no drag while searching";
    }
  }
}

// Over a long shared list a search runs on a worker: the rows shown stay until its matches are
// in, of two quick keystrokes only the last one's matches are shown, and a list that changes
// while searching is searched again.
TEST_F(ListPageTest, ALongSharedListIsSearchedOnAWorker) {
  using Page = SharedListPage<Rule, int64_t, TextRow>;
  // Two workers, each with a share of the chunks.
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  std::vector<Rule> many;
  for (int64_t i = 0; i < 20000; ++i)
    many.push_back(
        {i + 1, "DOMAIN", (i % 5000 == 0 ? "alpha" : "site") + std::to_string(i), "DIRECT"});
  SharedList<Rule> list(std::move(many));
  Page page(&owner, {.title = "Rule",
                     .items = [&list] { return std::optional<SharedList<Rule>>(list); },
                     .row = [](const Rule& r, Page::RowState) { return TextRow{r.content}; },
                     .searchTerms = [](const Rule& r) -> std::vector<std::optional<QString>> {
                       return {QString::fromStdString(r.content)};
                     }});
  ASSERT_GT(list.size(), Page::kScanHere);
  ASSERT_EQ(page.shownCount(), 20000);
  page.search("ALPHA");
  EXPECT_EQ(page.shownCount(), 20000) << "the rows stay until the scan is in";
  settle();
  EXPECT_EQ(shownKeys(page), (Keys{"1", "5001", "10001", "15001"}));
  page.search("alpha1");
  page.search("alpha15");
  settle();
  EXPECT_EQ(shownKeys(page), Keys{"15001"});
  list = list.erased(list.indexOfId(15001));
  page.refresh();
  settle();
  EXPECT_EQ(page.shownCount(), 0);
  EXPECT_TRUE(page.searching());
  page.search("alpha");
  settle();
  EXPECT_EQ(shownKeys(page), (Keys{"1", "5001", "10001"})) << "the texts kept match again";
  page.search("");
  EXPECT_EQ(page.shownCount(), 19999);
}

// The add action: a plain "Add" for callers without menu items or quick edit; otherwise a menu of
// "Add", the caller's items and "Quick edit", each running its own step. Row menus: the caller's
// items for that entry, with their looks; the sort mode only with them and two entries or more.
TEST_F(ListPageTest, AddMenuAndRowMenuRunTheCallersSteps) {
  for (const Caller& caller : callers()) {
    SCOPED_TRACE(caller.name);
    Heard heard;
    auto page = caller.make(&owner, heard);
    EXPECT_EQ(page->addHasMenu(), caller.addMenu);
    EXPECT_EQ(page->hasRowMenu(), caller.rowMenu);
    EXPECT_EQ(page->offersSortMode(), caller.rowMenu);
    page->add();
    EXPECT_EQ(heard.actions, Keys{"add"});
    QObject owner2;
    if (caller.addMenu) {
      const auto menu = page->addMenu(&owner2);
      QStringList labels;
      for (auto* item : menu) labels << item->label();
      EXPECT_EQ(labels, (QStringList{"Add", "Quick actions", "Quick edit"}));
      for (auto* item : menu) item->trigger();
      EXPECT_EQ(heard.actions, (Keys{"add", "add", "quickActions", "quickEdit"}));
    }
    const QString second = QString::fromStdString(caller.startKeys[1]);
    const auto rowMenu = page->rowMenu(second, &owner2);
    if (!caller.rowMenu) {
      EXPECT_TRUE(rowMenu.isEmpty());
      continue;
    }
    ASSERT_EQ(rowMenu.size(), 2);
    EXPECT_EQ(rowMenu[0]->label(), "Copy");
    EXPECT_FALSE(rowMenu[0]->destructive());
    EXPECT_TRUE(rowMenu[1]->destructive());
    rowMenu[0]->trigger();
    EXPECT_EQ(heard.actions.back(), "copy:" + caller.startKeys[1]);
    // Down to one entry: no sort mode.
    for (int i = 1; i < 5; ++i) caller.dropElsewhere(caller.startKeys[static_cast<size_t>(i)]);
    EXPECT_FALSE(page->offersSortMode());
  }
}

// Entries read live: loading until the caller has them, its empty text, and its later writes
// shown without the page being made again. The rule ids past 2^53 keep every digit.
TEST_F(ListPageTest, ReadsTheCallersEntriesAtEveryRefresh) {
  using Rules = ListPage<Rule, int64_t, TextRow>;
  std::shared_ptr<const std::vector<Rule>> rules;
  Heard heard;
  Rules page(&owner, {.title = "Rule",
                      .items = [&rules] { return rules; },
                      .row = [](const Rule& r, Rules::RowState) { return TextRow{r.content}; },
                      .add = [&heard] { heard.actions.push_back("add"); },
                      .emptyText = "No rules",
                      .rowHeight = 62,
                      .keyOf = [](const Rule& r) { return r.id; }});
  EXPECT_TRUE(page.loading());
  page.add();
  EXPECT_EQ(heard.actions, Keys{"add"}) << "adding is offered while loading";
  rules = std::make_shared<const std::vector<Rule>>();
  page.refresh();
  EXPECT_FALSE(page.loading());
  EXPECT_EQ(page.count(), 0);
  EXPECT_EQ(page.emptyText(), "No rules");
  EXPECT_EQ(page.rowHeight(), 62);
  rules = std::make_shared<const std::vector<Rule>>(
      std::vector<Rule>{{(int64_t{1} << 60) + 1, "DOMAIN", "a", "DIRECT"}});
  page.refresh();
  EXPECT_EQ(shownKeys(page), Keys{"1152921504606846977"});
  EXPECT_EQ(page.rows().at(0).title, "a");
}

}  // namespace
}  // namespace tw::ui
