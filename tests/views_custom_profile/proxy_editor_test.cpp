// The custom proxy editor's view model over a real database on virtual time: the proxy held in
// its own scope's customProxyProvider, the rows of the typed form, the core's check 400 ms after
// the last change (newest answer only), refused and stored saves, the type and option choices.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <deque>

#include "../views_profiles/bench_model_test.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "platform/state/errors.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/editor_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/proxy_editor_view_model.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using views::ProxyEditorViewModel;

// SetUp stores a custom profile under this id before each test, so a group put into
// proxyGroupsProvider(kPoolProfile) belongs to a profile that exists.
constexpr int64_t kPoolProfile = 7;

// The validator override answers nothing by itself: a call leaves the definition in `asked` and an
// open promise in `owed`, and the test settles that promise when it wants the core to have
// replied. Delays pass through f->advance and queued work through idle(), so a test decides the
// order of edits, checks and answers exactly.
struct ProxyEditorModels : BenchModelTest {
  // What the core was asked, and the answers it still owes, oldest first.
  std::vector<Json> asked;
  // A deque because answers are taken from both ends: answer() settles the oldest promise, while
  // the save test settles the newest, the one its save is waiting for.
  std::deque<async::Promise<std::vector<std::string>>> owed;

  std::vector<state::Override> extraOverrides() override {
    // Records just the first definition of a call, and answer() replies with a single string, so
    // these tests rely on the editor asking about one proxy at a time.
    return {proxyValidatorProvider.overrideWithValue([this](std::vector<Json> definitions) {
      asked.push_back(definitions.front());
      owed.emplace_back();
      return owed.back().future();
    })};
  }
  void SetUp() override {
    BenchModelTest::SetUp();
    putProfile(kPoolProfile, ProfileType::custom, "Built");
    idle();
  }
  // Settles the oldest open check; an empty complaint means the core accepts the proxy. The
  // promise is settled before it is popped, and idle() then lets the editor's continuation run.
  // The assertion leaves this helper only, not the calling test.
  void answer(std::string complaint) {
    ASSERT_FALSE(owed.empty());
    owed.front().setValue(std::vector<std::string>{std::move(complaint)});
    owed.pop_front();
    idle();
  }
  // A provider that has no value yet also reads as an empty pool, so callers run idle() before
  // they trust emptiness.
  std::vector<CustomProxy> pool() {
    auto v = c().read(customProxiesProvider);
    return v.valueOrNull() ? *v.valueOrNull() : std::vector<CustomProxy>{};
  }
  // Looks the role's number up by its name and reads that role from the rows top to bottom.
  // Booleans come out as the texts "true" and "false", which is why the invalid column is compared
  // with "true".
  static QStringList column(const QAbstractItemModel& m, const char* role) {
    QStringList out;
    const int id = m.roleNames().key(role, -1);
    for (int i = 0; i < m.rowCount(); ++i) out << m.index(i, 0).data(id).toString();
    return out;
  }
  // Fills what a valid ss proxy needs, leaving the type at its initial ss. The cipher is a choice
  // row, so it goes through the dialog and is answered by its index among the options; the other
  // fields are plain text.
  void fillSs(ProxyEditorViewModel& vm, const QString& name) {
    vm.setText("name", name);
    vm.setText("server", "hk.example.com");
    vm.setText("port", "8388");
    vm.pick("cipher");
    const QStringList ciphers = dialogs->shown.back().options;
    ASSERT_TRUE(ciphers.contains("aes-128-gcm"));
    dialogs->answer(int(ciphers.indexOf("aes-128-gcm")));
    idle();
    vm.setText("password", "hunter2");
  }
};

TEST_F(ProxyEditorModels, ANewProxyIsHeldInTheEditorsOwnScope) {
  ProxyEditorViewModel vm(&c());
  vm.edit(std::nullopt);
  idle();
  ASSERT_TRUE(vm.loaded());
  EXPECT_EQ(vm.title(), "Add proxy");
  // The definition starts with two keys although more rows are shown: a row nobody has touched has
  // no key in the definition.
  EXPECT_EQ(vm.held().definition, (Json{{"name", ""}, {"type", "ss"}}));
  // An id of -1 marks a proxy that has not been stored; the save replaces it.
  EXPECT_EQ(vm.held().id, -1);
  EXPECT_EQ(vm.issues(), "") << "a blank proxy's issues wait for the first save";
  const QStringList keys = column(*vm.rows(), "rowKey");
  EXPECT_EQ(keys, (QStringList{"name", "type", "server", "port", "cipher", "udp", "password",
                               "addSetting"}));

  // The comma is dropped from the name and the space stays, so "HK, one" is held as "HK one".
  vm.setText("name", "HK, one");
  ASSERT_TRUE(vm.scope());
  EXPECT_EQ(vm.scope()->container().read(customProxyProvider).name(), "HK one")
      << "the edit is in the scope's holder";
  // The root container has no override for this provider and throws on a read, which proves that
  // the edit did not leak out of the editor's scope.
  EXPECT_THROW(c().read(customProxyProvider), state::MissingOverrideError) << "and nowhere else";
}

TEST_F(ProxyEditorModels, TheCoreChecksFourHundredMillisecondsAfterTheLastChange) {
  ProxyEditorViewModel vm(&c());
  vm.edit(std::nullopt);
  idle();
  // Lets any check caused by opening the editor run and be answered first, so that the counts
  // below cover the test's own edits alone.
  f->advance(400ms);
  asked.clear();
  while (!owed.empty()) answer("");
  vm.setText("name", "a");
  f->advance(300ms);
  vm.setText("name", "ab");
  // With "a" set at 0 ms and "ab" at 300 ms, this reaches 699 ms. A wait that was not restarted
  // would have ended at 400 ms; the restarted one ends at 700 ms, one step further on.
  f->advance(399ms);
  EXPECT_TRUE(asked.empty()) << "each change restarts the wait";
  f->advance(1ms);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["name"], "ab");

  vm.setText("name", "abc");
  f->advance(400ms);
  // The checks of "ab" and "abc" are both open here, and answer() settles the one for "ab", which
  // the name has already moved past.
  ASSERT_EQ(owed.size(), 2u);
  answer("stale complaint");
  EXPECT_EQ(vm.issues(), "") << "an answer about an older definition is dropped";
  vm.setText("server", "x");
  f->advance(400ms);
  // This answers the check of "abc", outdated by the server edit; the next answer belongs to the
  // current definition. Even that one stays hidden, because no save has been tried yet.
  answer("");
  answer("unknown cipher");
  EXPECT_EQ(vm.issues(), "") << "held back on a new proxy until the first save";
}

TEST_F(ProxyEditorModels, ASaveIsRefusedWithTheIssuesThenStoresTheProxy) {
  // Puts a group named "Auto" in the database, so that the name is taken when the proxy asks for
  // it.
  c().notifier(proxyGroupsProvider(kPoolProfile)).put([] {
    ProxyGroup g;
    g.profileId = kPoolProfile;
    g.id = 1;
    g.name = "Auto";
    g.proxies = std::vector<std::string>{"DIRECT"};
    return g;
  }());
  idle();
  ProxyEditorViewModel vm(&c());
  QSignalSpy saved(&vm, &ProxyEditorViewModel::saved);
  vm.edit(std::nullopt);
  idle();
  vm.save();
  idle();
  EXPECT_EQ(dialogs->alerts(), QStringList{"Can't save: The name is empty"});
  EXPECT_EQ(vm.issues(), "The name is empty") << "shown from the first refused save on";
  EXPECT_EQ(column(*vm.rows(), "invalid").first(), "true") << "the name row is marked";

  // The proxy is now complete apart from its name clash with the group, so the clash is what the
  // next save is refused for.
  fillSs(vm, "Auto");
  // Counted after the fields are filled, so a difference could only come from the save itself.
  const size_t before = asked.size();
  vm.save();
  idle();
  EXPECT_EQ(asked.size(), before) << "a name a group uses is refused without the core";
  EXPECT_EQ(dialogs->alerts().last(),
            "Can't save: The name Auto is already used by another proxy or proxy group");

  vm.setText("name", "HK 1");
  vm.save();
  idle();
  ASSERT_FALSE(owed.empty());
  // The newest promise is the one this save waits for; checks from earlier edits may still be open
  // in front of it.
  owed.back().setValue(std::vector<std::string>{"unknown cipher"});
  owed.pop_back();
  idle();
  EXPECT_EQ(dialogs->alerts().last(),
            "Can't save: The core cannot parse this proxy: unknown cipher");
  EXPECT_EQ(saved.count(), 0);
  EXPECT_TRUE(pool().empty());

  // The same definition is saved again without an edit: a refusal by the core does not lock the
  // editor, and an empty answer now lets the proxy through.
  vm.save();
  idle();
  owed.back().setValue(std::vector<std::string>{""});
  owed.pop_back();
  idle();
  ASSERT_EQ(saved.count(), 1);
  ASSERT_EQ(pool().size(), 1u);
  const CustomProxy stored = pool().front();
  EXPECT_NE(stored.id, -1) << "a fresh id";
  // The port was set as the text "8388" and is stored as a number. The udp row was shown but not
  // touched, so no udp key is written.
  EXPECT_EQ(stored.definition, (Json{{"name", "HK 1"},
                                     {"type", "ss"},
                                     {"server", "hk.example.com"},
                                     {"port", 8388},
                                     {"cipher", "aes-128-gcm"},
                                     {"password", "hunter2"}}));
}

TEST_F(ProxyEditorModels, TheTypeAndTheOptionsAreChosenThroughThePort) {
  ProxyEditorViewModel vm(&c());
  vm.edit(std::nullopt);
  idle();
  vm.pick("type");
  ASSERT_EQ(dialogs->openCount(), 1);
  const auto& shown = dialogs->shown.back();
  EXPECT_EQ(shown.title, "Proxy type");
  // The size and both ends pin the list and its order, since the dialog is answered by index.
  ASSERT_EQ(shown.options.size(), 28);
  EXPECT_EQ(shown.options.first(), "ss");
  EXPECT_EQ(shown.options.last(), "easytier");
  dialogs->answer(int(shown.options.indexOf("vmess")));
  idle();
  EXPECT_EQ(vm.held().type(), "vmess");
  EXPECT_EQ(vm.held().definition["cipher"], "auto") << "the type's defaults";
  EXPECT_TRUE(column(*vm.rows(), "rowKey").contains("uuid"));

  vm.addSetting();
  ASSERT_EQ(dialogs->openCount(), 1);
  const QStringList options = dialogs->shown.back().options;
  EXPECT_EQ(dialogs->shown.back().title, "Add setting");
  ASSERT_TRUE(options.contains("Network"));
  EXPECT_TRUE(options.contains("ALPN")) << "a list is offered: it opens its page";
  dialogs->answer(int(options.indexOf("Network")));
  idle();
  // An added option starts at its default value, here "tcp", and the wsPath row appears once the
  // network is "ws".
  EXPECT_EQ(vm.held().definition["network"], "tcp");
  vm.pick("network");
  const QStringList networks = dialogs->shown.back().options;
  dialogs->answer(int(networks.indexOf("ws")));
  idle();
  EXPECT_TRUE(column(*vm.rows(), "rowKey").contains("wsPath")) << "ws unlocks its rows";
  // No idle() follows: the key and the rows that depended on it are gone as soon as removeOption
  // returns.
  vm.removeOption("network");
  EXPECT_FALSE(vm.held().definition.contains("network"));
  EXPECT_FALSE(column(*vm.rows(), "rowKey").contains("wsPath"));
}

TEST_F(ProxyEditorModels, AStoredProxyIsEditedAndDeletedOnlyOnYes) {
  CustomProxy p;
  p.id = 42;
  p.definition =
      Json{{"name", "JP"}, {"type", "trojan"}, {"server", "jp"}, {"port", 443}, {"password", "pw"}};
  c().notifier(customProxiesProvider).put(p);
  idle();
  ProxyEditorViewModel vm(&c());
  QSignalSpy deleted(&vm, &ProxyEditorViewModel::deleted);
  // The id arrives as text here, while edit() takes an optional number; "42" opens the proxy
  // stored under 42.
  vm.setProxyId("42");
  idle();
  ASSERT_TRUE(vm.loaded());
  EXPECT_EQ(vm.title(), "Edit proxy");
  EXPECT_TRUE(column(*vm.rows(), "rowKey").contains("delete"));
  vm.askDelete();
  idle();  // who still uses it is asked first
  ASSERT_EQ(dialogs->openCount(), 1);
  EXPECT_EQ(dialogs->shown.back().text, "Are you sure you want to delete this Proxies?");
  EXPECT_TRUE(dialogs->shown.back().destructive);
  // Answering no must leave the pool as it was, and a second request must open a new question.
  dialogs->answer(false);
  idle();
  EXPECT_EQ(pool().size(), 1u);
  vm.askDelete();
  idle();
  dialogs->answer(true);
  idle();
  EXPECT_TRUE(pool().empty());
  EXPECT_EQ(deleted.count(), 1);
}

}  // namespace
}  // namespace tw::test
