// The custom proxy pool: the edited pool laid onto the pool as it stands when applied, the
// replacement question, the share-link lines decoded and checked in one core call each, and the
// pool page's view model over a real database (delete of the visible selection only, the
// share-link quick edit).
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../views_profiles/bench_model_test.h"
#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/share_link_codec.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/proxy_pool_links.h"
#include "views/custom_profile/proxy_pool_view_model.h"

namespace tw::test {
namespace {

using views::mergedPool;
using views::ProxyPoolViewModel;
using views::replacementQuestion;

// The id sits beside the definition, not inside it, so two proxies with the same name and server
// have equal definitions whatever their ids. Cases that need a changed proxy under an unchanged
// name pass another server.
CustomProxy proxy(int64_t id, const std::string& name, const std::string& server = "a.example") {
  CustomProxy p;
  p.id = id;
  p.definition = Json{{"name", name},
                      {"type", "ss"},
                      {"server", server},
                      {"port", 443},
                      {"cipher", "aes-128-gcm"},
                      {"password", "pw"}};
  return p;
}

// Each entry reads name@id, as in "C@3", so one comparison covers order, name and identity. The
// server is not part of it, and a change there needs its own check.
std::vector<std::string> namesOf(const std::vector<CustomProxy>& list) {
  std::vector<std::string> out;
  for (const CustomProxy& p : list) out.push_back(p.name() + "@" + std::to_string(p.id));
  return out;
}

// In each case the snapshot is the pool as the editor opened on it, edited is what the user leaves
// behind, and current is the pool at the moment of applying. The merge has to tell a proxy the
// user removed from one the user never saw.
TEST(ProxyPoolMerge, WhatChangedWhileTheEditorWasOpenOutlivesTheEdit) {
  // b and bMoved share id and name and differ only in the server, as do a and aRelinked. The first
  // pair stands for a change made elsewhere, the second for a change made in the editor.
  const CustomProxy a = proxy(1, "A"), b = proxy(2, "B"), c = proxy(3, "C");
  const CustomProxy bMoved = proxy(2, "B", "moved.example");
  const CustomProxy fresh = proxy(9, "Fresh");
  const CustomProxy aRelinked = proxy(1, "A", "relinked.example");
  struct Case {
    const char* what;
    std::vector<CustomProxy> snapshot, edited, current;
    std::vector<std::string> want;
    // Empty means the server is not checked, so only the case about a changed server has to fill
    // it in.
    std::string wantServerOfB = "";
  };
  // In the first case B is in the snapshot but not in the edit, so the user removed it and it
  // goes. Fresh is in the current pool but not in the snapshot, so its absence from the edit says
  // nothing and it stays, placed last. In the last case A is gone from the current pool, yet its
  // edited line differs from the snapshot, so it comes back under id 1.
  const std::vector<Case> cases = {
      {"nothing happened meanwhile", {a, b, c}, {c, a}, {a, b, c}, {"C@3", "A@1"}},
      {"a proxy added meanwhile is kept after the edited ones",
       {a, b},
       {b, a},
       {a, b, fresh},
       {"B@2", "A@1", "Fresh@9"}},
      {"a proxy added meanwhile survives an edit that drops everything",
       {a, b},
       {},
       {a, b, fresh},
       {"Fresh@9"}},
      {"a line left alone takes the change made meanwhile",
       {a, b},
       {a, b},
       {a, bMoved},
       {"A@1", "B@2"},
       "moved.example"},
      {"a line left alone of a proxy deleted meanwhile stays deleted",
       {a, b, c},
       {a, b, c},
       {a, c},
       {"A@1", "C@3"}},
      {"a changed line of a proxy deleted meanwhile is the user's newest word",
       {a, b},
       {aRelinked, b},
       {b},
       {"A@1", "B@2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto out = mergedPool(k.snapshot, k.edited, k.current);
    EXPECT_EQ(namesOf(out), k.want);
    // B@2 reads the same before and after the move, so only the server shows which definition won.
    // The loop needs no check that id 2 was found, because the comparison above already demands
    // it.
    if (!k.wantServerOfB.empty())
      for (const CustomProxy& p : out)
        if (p.id == 2) EXPECT_EQ(p.server().value_or(""), k.wantServerOfB);
  }
}

// A stand-in for the core's link calls: each link "ok:<name>[#more]" reads as one ss proxy of that
// name,
// "two:<name>" as two, anything else as nothing; the check refuses the names in `refused`.
struct FakeLinkCore {
  // These count calls, not links or definitions, which is how the tests see that several lines
  // went out in one batch.
  int decodes = 0, checks = 0, encodes = 0;
  // Matching is by the name inside the definition, so refusing "B2" hits only the second proxy
  // read from "two:B".
  std::set<std::string> refused;
  static Json def(const std::string& name, const std::string& server = "a.example") {
    return proxy(0, name, server).definition;
  }
  // The returned functions hold a pointer to this object, so it must outlive every codec and
  // validator taken from it.
  ShareLinkCodec codec() {
    return {[this](std::vector<Json> defs) {
              ++encodes;
              std::vector<std::string> out;
              // A proxy on nolink.example gets an empty string instead of being skipped, so the
              // links stay in step with the definitions by position.
              for (const Json& d : defs)
                out.push_back(d.value("server", "") == "nolink.example"
                                  ? std::string()
                                  : "ok:" + d.value("name", std::string()));
              return async::makeReadyFuture(std::move(out));
            },
            [this](std::vector<std::string> links) {
              ++decodes;
              std::vector<std::vector<Json>> out;
              // Each link adds one inner list, even when nothing could be read from it. Skipping
              // the empty ones would shift later results onto the wrong link.
              for (const std::string& l : links) {
                std::vector<Json> defs;
                // For "ok:hk-2#new" the '#' is at 7, so 4 characters from position 3 give "hk-2".
                // Without a '#', find returns npos, and npos - 3 is still far longer than the
                // text, so the name runs to the end.
                if (l.starts_with("ok:")) defs.push_back(def(l.substr(3, l.find('#') - 3)));
                if (l.starts_with("two:")) defs = {def(l.substr(4) + "1"), def(l.substr(4) + "2")};
                out.push_back(std::move(defs));
              }
              return async::makeReadyFuture(std::move(out));
            }};
  }
  // An empty string accepts the definition at that position and any other text is the reason for
  // refusing it. The refused names are read at call time, so a test may set them after taking the
  // validator.
  ProxyValidator validator() {
    return [this](std::vector<Json> defs) {
      ++checks;
      std::vector<std::string> out;
      for (const Json& d : defs)
        out.push_back(refused.contains(d.value("name", std::string())) ? "bad cipher" : "");
      return async::makeReadyFuture(std::move(out));
    };
  }
};

// The fake core is a member because the overrides below keep pointers into it for as long as the
// fixture's container may call them.
struct ProxyPoolModels : BenchModelTest {
  FakeLinkCore core;

  std::vector<state::Override> extraOverrides() override {
    return {proxyValidatorProvider.overrideWithValue(core.validator()),
            shareLinkCodecProvider.overrideWithValue(core.codec())};
  }
  // The base set-up comes first, since the pool is written through the container. "plain" sits on
  // nolink.example and so has no share link, which lets the link tests check what happens to a
  // proxy the text cannot show.
  void SetUp() override {
    BenchModelTest::SetUp();
    c().notifier(customProxiesProvider)
        .setAll({proxy(1, "hk-1", "hk.example"), proxy(2, "hk-2", "hk.example"),
                 proxy(3, "jp-1", "jp.example"), proxy(4, "plain", "nolink.example")});
    idle();
  }
  // Names come in pool order, so comparisons with it check the order too. A provider without a
  // value gives an empty list.
  std::vector<std::string> pool() {
    auto v = c().read(customProxiesProvider);
    std::vector<std::string> out;
    if (const auto* list = v.valueOrNull())
      for (const CustomProxy& p : *list) out.push_back(p.name());
    return out;
  }
  // Returns the first match, or -1 when no proxy has the name. The pool must already be loaded,
  // because the list is dereferenced without a check.
  int64_t idOf(const std::string& name) {
    auto v = c().read(customProxiesProvider);
    for (const CustomProxy& p : *v.valueOrNull())
      if (p.name() == name) return p.id;
    return -1;
  }
};

// A reordering and a pure addition give no question at all. Once something is deleted the question
// names it, and it mentions additions only if there are some.
TEST_F(ProxyPoolModels, AReplacementAsksOnlyWhenAProxyGoesAway) {
  const CustomProxy a = proxy(1, "A"), b = proxy(2, "B"), n = proxy(5, "New");
  EXPECT_FALSE(replacementQuestion({a, b}, {b, a}));
  EXPECT_FALSE(replacementQuestion({a}, {a, n}));
  EXPECT_EQ(replacementQuestion({a, b}, {a}).value_or(""),
            "These proxies will be deleted: B. A line whose name changed counts as a new proxy, "
            "and custom profiles naming the deleted ones will flag them as missing. Apply anyway?");
  EXPECT_EQ(replacementQuestion({a, b}, {n}).value_or(""),
            "These proxies will be deleted: A, B. These will be added: New. A line whose name "
            "changed counts as a new proxy, and custom profiles naming the deleted ones will flag "
            "them as missing. Apply anyway?");
}

// The exception's type shows only by rethrowing it. An empty string means no error, which also
// holds for a future that is not finished, while "other" keeps an unexpected exception from
// passing as a message.
std::string failureOf(const async::Future<std::map<int, std::vector<Json>>>& f) {
  if (!f.hasError()) return "";
  try {
    std::rethrow_exception(f.error());
  } catch (const MessageException& e) {
    return e.what();
  } catch (...) {
    return "other";
  }
}

TEST_F(ProxyPoolModels, PendingLinesAreDecodedAndCheckedInOneCallEach) {
  // This local core hides the fixture's, whose counters the pool's own checks may already have
  // moved.
  FakeLinkCore core;
  auto ok = views::decodePendingLinks(core.codec(), core.validator(),
                                      {{std::nullopt, 1, "ok:A"}, {std::nullopt, 4, "two:B"}});
  idle();
  ASSERT_TRUE(ok.hasValue());
  EXPECT_EQ(core.decodes, 1);
  EXPECT_EQ(core.checks, 1);
  EXPECT_EQ(ok.value().at(1).size(), 1u);
  EXPECT_EQ(ok.value().at(4).size(), 2u);

  struct Case {
    const char* what;
    std::vector<ShareLinkEntry> pending;
    std::set<std::string> refused;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"the first unreadable line is named by its number, blank lines counted",
       {{std::nullopt, 1, "ok:A"}, {std::nullopt, 3, "junk"}, {std::nullopt, 5, "junk"}},
       {},
       "Line 3: No proxy could be read from the links"},
      {"the core's refusal names the line the definition came from",
       {{std::nullopt, 2, "ok:A"}, {std::nullopt, 6, "two:B"}},
       {"B2"},
       "Line 6: bad cipher"},
      {"nothing pending asks the core nothing", {}, {}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new core for each case starts the counters at zero. Inside the loop its name hides the
    // fixture's c().
    FakeLinkCore c;
    c.refused = k.refused;
    auto f = views::decodePendingLinks(c.codec(), c.validator(), k.pending);
    idle();
    EXPECT_EQ(failureOf(f), k.want);
    // An empty error text alone would also fit a core that was asked and had no complaint, so the
    // counters are checked as well.
    if (k.pending.empty()) EXPECT_EQ(c.decodes + c.checks, 0);
  }
}

TEST_F(ProxyPoolModels, DeleteTakesOnlyTheShownSelectionAndTheHiddenStaySelected) {
  ProxyPoolViewModel vm(&c());
  idle();
  auto& list = vm.page();
  // Selecting before searching is the point: all four are selected, then the search hides two of
  // them. Selecting after it would leave no hidden selection to protect.
  list.selectAll();
  list.search("hk");
  idle();
  ASSERT_EQ(list.shownSelectedCount(), 2);
  list.deleteSelected();
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown.back().text, "Are you sure you want to delete the selected Proxies?");
  EXPECT_TRUE(dialogs->shown.back().destructive);
  dialogs->answer(true);
  idle();
  EXPECT_EQ(pool(), (std::vector<std::string>{"jp-1", "plain"}));
  // Clearing the search brings jp-1 back into view, where its selection can be seen to have
  // outlived the deletion.
  list.search("");
  idle();
  EXPECT_TRUE(list.isSelected(std::to_string(idOf("jp-1"))));
  EXPECT_TRUE(list.selecting());
  // Back clears the selection and keeps the page.
  EXPECT_FALSE(vm.leave());
  EXPECT_FALSE(list.selecting());
  // With nothing selected any more, the second call lets the page close.
  EXPECT_TRUE(vm.leave());
}

// The delete question names the custom profiles still using a proxy: a rule of "Work" targets
// hk-1, and "Home" targets jp-1 only through its own group of that name, which does not count.
TEST_F(ProxyPoolModels, TheDeleteQuestionNamesTheProfilesStillUsingTheProxies) {
  const auto customProfile = [&](int64_t id, const std::string& label) {
    Profile p;
    p.id = id;
    p.type = ProfileType::custom;
    p.label = label;
    p.autoUpdate = false;
    bench.putProfile(c(), p);
  };
  customProfile(7, "Work");
  customProfile(8, "Home");
  idle();
  // Both subscriptions last until the end of the test, so the two rules providers have a listener
  // while rules are written and the questions are built.
  state::Subscription keepRules[] = {
      c().listen(profileRulesProvider(7), [](const auto*, const auto&) {}),
      c().listen(profileRulesProvider(8), [](const auto*, const auto&) {})};
  idle();
  c().notifier(profileRulesProvider(7))
      .setAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN-SUFFIX,hk.example,hk-1", 100)}));
  c().notifier(profileRulesProvider(8))
      .setAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN-SUFFIX,jp.example,jp-1", 200)}));
  // The group's one member is DIRECT, so "Home" does not reach the pool's jp-1 through the group
  // either.
  ProxyGroup group;
  group.profileId = 8;
  group.id = 1;
  group.name = "jp-1";
  group.proxies = std::vector<std::string>{"DIRECT"};
  c().notifier(proxyGroupsProvider(8)).put(group);
  idle();

  ProxyPoolViewModel vm(&c());
  idle();
  auto& list = vm.page();
  struct Case {
    const char* what;
    std::vector<std::string> names;
    QString question;
  };
  // The last case toggles hk-2 before hk-1, but the question lists them in pool order. It names
  // the whole selection, not just the proxy in use.
  const std::vector<Case> cases = {
      {"a proxy a rule targets",
       {"hk-1"},
       "hk-1 is still used by Work, which will not work properly once it is deleted. Are you "
       "sure you want to delete it?"},
      {"a proxy only a group of the same name stands for",
       {"jp-1"},
       "Are you sure you want to delete the selected Proxies?"},
      {"several, one of them used",
       {"hk-2", "hk-1", "jp-1"},
       "hk-1, hk-2, jp-1 is still used by Work, which will not work properly once it is deleted. "
       "Are you sure you want to delete it?"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    dialogs->shown.clear();
    // Toggling would switch off anything still selected, so each round has to start with an empty
    // selection. The loop at the end of the round sees to that, since declining does not clear it.
    for (const std::string& n : k.names) list.toggle(QString::number(idOf(n)));
    list.deleteSelected();
    idle();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown.back().text, k.question);
    EXPECT_TRUE(dialogs->shown.back().destructive);
    dialogs->answer(false);
    idle();
    EXPECT_EQ(pool().size(), 4u) << "only a confirmed question deletes";
    while (list.selecting()) list.selectAll();
  }
  // The warning only warns: confirmed, the used proxy goes.
  list.toggle(QString::number(idOf("hk-1")));
  list.deleteSelected();
  idle();
  dialogs->answer(true);
  idle();
  EXPECT_EQ(pool(), (std::vector<std::string>{"hk-2", "jp-1", "plain"}));
}

TEST_F(ProxyPoolModels, AShareLinkEditKeepsIdsAsksBeforeDroppingAndSparesProxiesAddedMeanwhile) {
  ProxyPoolViewModel vm(&c());
  idle();
  auto snapshot = c().read(customProxiesProvider).valueOrNull();
  ASSERT_TRUE(snapshot);
  const std::vector<CustomProxy> before = *snapshot;
  // One entry for each proxy of the pool, in the same order. The empty one belongs to "plain",
  // which has no link and so must not count as removed when no line mentions it.
  const std::vector<std::string> links = {"ok:hk-1", "ok:hk-2", "ok:jp-1", ""};
  const std::string start = ShareLinkEdit::textOf(links);
  const int64_t hk2 = idOf("hk-2");

  // hk-2's line changed but kept its name: no question, same id.
  auto same = vm.applyLinks(before, links, start, "ok:hk-1\nok:hk-2#new\nok:jp-1\n");
  idle();
  EXPECT_TRUE(same.hasValue() && same.value());
  EXPECT_TRUE(dialogs->shown.empty());
  // The line differs from the start text and is decoded again, but the name read from
  // "ok:hk-2#new" is still hk-2, so it lands on the existing proxy.
  EXPECT_EQ(idOf("hk-2"), hk2);
  EXPECT_EQ(pool(), (std::vector<std::string>{"hk-1", "hk-2", "jp-1", "plain"}));

  // Meanwhile another page adds a proxy; the edit drops jp-1 and asks first.
  c().notifier(customProxiesProvider).putAll({proxy(0, "meanwhile", "m.example")});
  idle();
  // The call passes the pool as it was at the start, so "meanwhile" is in neither the snapshot nor
  // the text. The question below names neither it nor "plain".
  auto drop = vm.applyLinks(before, links, start, "ok:hk-1\n\nok:hk-2\nok:tw-1");
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown.back().text,
            "These proxies will be deleted: jp-1. These will be added: tw-1. A line whose name "
            "changed counts as a new proxy, and custom profiles naming the deleted ones will flag "
            "them as missing. Apply anyway?");
  dialogs->answer(false);
  idle();
  EXPECT_TRUE(drop.hasValue() && !drop.value()) << "declined: the editor stays open";
  EXPECT_EQ(pool(), (std::vector<std::string>{"hk-1", "hk-2", "jp-1", "plain", "meanwhile"}));

  auto again = vm.applyLinks(before, links, start, "ok:hk-1\n\nok:hk-2\nok:tw-1");
  idle();
  dialogs->answer(true);
  idle();
  EXPECT_TRUE(again.hasValue() && again.value());
  // The edited pool comes first, with "plain" kept ahead of the new tw-1, and the proxy added
  // meanwhile follows at the end.
  EXPECT_EQ(pool(), (std::vector<std::string>{"hk-1", "hk-2", "plain", "tw-1", "meanwhile"}));
}

TEST_F(ProxyPoolModels, AnUnreadableLineLeavesThePoolAndOffersToDiscard) {
  ProxyPoolViewModel vm(&c());
  idle();
  const std::vector<CustomProxy> before = *c().read(customProxiesProvider).valueOrNull();
  const std::vector<std::string> links = {"ok:hk-1", "ok:hk-2", "ok:jp-1", ""};
  auto f = vm.applyLinks(before, links, ShareLinkEdit::textOf(links), "ok:hk-1\n\njunk");
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_TRUE(
      dialogs->shown.back().text.startsWith("Line 3: No proxy could be read from the links"));
  dialogs->answer(false);
  idle();
  EXPECT_TRUE(f.hasValue() && !f.value());
  EXPECT_EQ(pool(), (std::vector<std::string>{"hk-1", "hk-2", "jp-1", "plain"}));
  EXPECT_EQ(core.decodes, 1);
}

// Text past either cap is refused with its reason before the core sees any of it.
TEST_F(ProxyPoolModels, OversizedLinksAreRefusedBeforeTheCoreIsAsked) {
  struct Case {
    const char* name;
    std::string text;
    QString reason;
  };
  // Each text is one character over its cap. The first is far below the total cap, so only the
  // line's cap can refuse it. The second is a single line over both caps, and its reason shows
  // that the total is judged first.
  const std::vector<Case> cases{
      {"one line past a link's cap", "ok:hk-1\n" + std::string(kShareLinkMaxLength + 1, 'x'),
       "Line 2: A share link may be at most 16384 characters long."},
      {"the whole text past its cap", std::string(kShareLinksMaxBytes + 1, 'y'),
       "The links may be at most 16 MB in all."}};
  ProxyPoolViewModel vm(&c());
  idle();
  const std::vector<CustomProxy> before = *c().read(customProxiesProvider).valueOrNull();
  const std::vector<std::string> links = {"ok:hk-1", "ok:hk-2", "ok:jp-1", ""};
  const int checksBefore = core.checks;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The dialogs of earlier cases stay in the list, so the count is taken before each call and
    // compared by difference.
    const size_t asked = dialogs->shown.size();
    auto f = vm.applyLinks(before, links, ShareLinkEdit::textOf(links), k.text);
    idle();
    ASSERT_EQ(dialogs->shown.size(), asked + 1);
    EXPECT_TRUE(dialogs->shown.back().text.startsWith(k.reason))
        << dialogs->shown.back().text.toStdString();
    dialogs->answer(false);
    idle();
    EXPECT_TRUE(f.hasValue() && !f.value());
    EXPECT_EQ(pool(), (std::vector<std::string>{"hk-1", "hk-2", "jp-1", "plain"}));
  }
  EXPECT_EQ(core.decodes, 0);
  EXPECT_EQ(core.checks, checksBefore) << "the pool's own issues were checked once before";
}

}  // namespace
}  // namespace tw::test
