// The dialer proxies of a custom profile: which names the choice offers a proxy (none that would
// make the dial loop back to it), and the page's view model over a real database (the rows of
// the grouped proxies only, a choice stored, "None" removing it, a dismissal keeping it, the
// missing-dialer problem on the row).
#include <gtest/gtest.h>

#include "../views_profiles/bench_model_test.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/profile_context.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/dialers_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/dialer_choices.h"
#include "views/custom_profile/proxy_dialers_view_model.h"
#include "views/shared/view_requests.h"

namespace tw::test::dialer_page {
namespace {

using views::ChoiceRow;
using views::PageId;
using views::ProxyDialersViewModel;
using Names = std::vector<std::string>;

constexpr int64_t kProfile = 7;

// An odd id gives type "ss", an even one "vless", so a pool has both kinds.
CustomProxy proxy(int64_t id, const std::string& name) {
  CustomProxy p;
  p.id = id;
  p.definition = Json{
      {"name", name}, {"type", id % 2 ? "ss" : "vless"}, {"server", "a.example"}, {"port", 443}};
  return p;
}

// An empty list leaves g.proxies at its default instead of storing an empty one. takesAll() builds
// on this for a group that lists no proxy by name.
ProxyGroup group(int64_t id, std::string name, Names proxies) {
  ProxyGroup g;
  g.profileId = kProfile;
  g.id = id;
  g.name = std::move(name);
  if (!proxies.empty()) g.proxies = std::move(proxies);
  return g;
}

ProxyGroup takesAll(int64_t id, std::string name, std::optional<std::string> filter = {}) {
  ProxyGroup g = group(id, std::move(name), {});
  g.includeAllProxies = true;
  g.filter = std::move(filter);
  return g;
}

// "section:value" per offered entry, "None" first.
Names offered(const std::vector<ProxyGroup>& groups, const std::vector<CustomProxy>& pool,
              const std::map<int64_t, std::string>& links, const std::string& name) {
  // Builds the context straight from the values, without a container or a database, so the cases
  // test the choice of names alone.
  const auto ctx = CustomProfileContext::of(buildCustomProfileData(groups, pool, links, {}, {}));
  Names out;
  for (const ChoiceRow& r : views::dialerChoicesOf(*ctx, pool, name, {"None", "proxies", "groups"}))
    out.push_back(r.section.empty() ? r.label : r.section + ":" + r.value);
  return out;
}

TEST(DialerChoices, OfferOnlyWhatMakesNoLoopBackToTheProxy) {
  // The links in the cases are keyed by these ids: 2 is Q and 3 is R. Q is there twice, as 2 and
  // 5, for the check on repeated names, and no group lists "Unlisted".
  const std::vector<CustomProxy> pool = {proxy(1, "P"), proxy(2, "Q"), proxy(3, "R"),
                                         proxy(4, "Unlisted"), proxy(5, "Q")};
  const std::vector<ProxyGroup> two = {group(1, "G1", {"P", "Q"}), group(2, "G2", {"R"})};
  struct Case {
    const char* what;
    std::vector<ProxyGroup> groups;
    std::map<int64_t, std::string> links;
    std::string proxy;
    Names want;
  };
  // Traced for the third case: R dials through G1, and G1 lists P, so R leads back to P. G2 lists
  // R and leads back the same way, and G1 lists P itself. That leaves Q, which has no link.
  const std::vector<Case> cases = {
      {"neither the proxy itself nor a group listing it; an unlisted proxy is no choice, a name "
       "twice in the pool is listed once",
       two,
       {},
       "P",
       {"None", "proxies:Q", "proxies:R", "groups:G2"}},
      {"once Q dials through P, P's choice no longer offers Q",
       two,
       {{2, "P"}},
       "P",
       {"None", "proxies:R", "groups:G2"}},
      {"a chain of links leads back: R through G1 (which lists P) is a loop for P",
       two,
       {{3, "G1"}},
       "P",
       {"None", "proxies:Q"}},
      {"a group taking in every proxy is offered to no proxy",
       {group(1, "G1", {"P", "Q"}), takesAll(2, "ALL")},
       {},
       "Q",
       {"None", "proxies:P"}},
      {"the same group with a filter is offered to the proxies it does not list",
       {group(1, "G1", {"P", "Q"}), takesAll(2, "HK", "hk")},
       {},
       "Q",
       {"None", "proxies:P", "groups:HK"}},
      {"a proxy no group lists may dial through anything",
       two,
       {},
       "Unlisted",
       {"None", "proxies:P", "proxies:Q", "proxies:R", "groups:G1", "groups:G2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(offered(k.groups, pool, k.links, k.proxy), k.want);
  }
}

// Closes each request with the answer it is given (none: dismissed) and records the pages.
class AnsweringHost : public views::ViewHost {
 public:
  // Registers itself for as long as it lives. The shared pointer keeps the requests alive until
  // the destructor has taken the host out again, so they are not left with a pointer to a dead
  // host.
  explicit AnsweringHost(state::Container& c) : requests_(c.read(views::viewRequestsProvider)) {
    requests_->addHost(this);
  }
  ~AnsweringHost() override { requests_->removeHost(this); }
  bool shows(PageId) const override { return true; }
  // The answer has to be given before finish(), since finishing a request without one counts as a
  // dismissal.
  void take(views::ViewRequest* request) override {
    pages.push_back(request->page());
    keys.push_back(request->key().toStdString());
    if (answer) request->answerPicked(*answer);
    request->finish();
  }
  // No value dismisses the request, an empty QString picks "None", and any other text picks that
  // dialer. Set it before the request is taken.
  std::optional<QString> answer;
  std::vector<PageId> pages;
  Names keys;

 private:
  std::shared_ptr<views::ViewRequests> requests_;
};

struct DialerPage : BenchModelTest {
  // The base class goes first, because c() and the profile need the bench it sets up.
  void SetUp() override {
    BenchModelTest::SetUp();
    putProfile(kProfile, ProfileType::custom, "Built");
    c().notifier(customProxiesProvider)
        .setAll({proxy(1, "P"), proxy(2, "Q"), proxy(3, "R"), proxy(4, "Unlisted")});
    idle();
  }
  void putGroups(const std::vector<ProxyGroup>& groups) {
    for (const ProxyGroup& g : groups) c().notifier(proxyGroupsProvider(kProfile)).put(g);
    idle();
  }
  // Looks the id up in what was stored, so the tests do not depend on the ids passed to setAll().
  // An unknown name gives -1, and the provider must already have its value.
  int64_t idOf(const std::string& name) {
    for (const CustomProxy& p : *c().read(customProxiesProvider).valueOrNull())
      if (p.name() == name) return p.id;
    return -1;
  }
  // Runs the scheduler before returning, so the rows and the state can be read straight away.
  std::unique_ptr<ProxyDialersViewModel> page() {
    auto vm = std::make_unique<ProxyDialersViewModel>(&c());
    vm->setProfileId(QString::number(kProfile));
    idle();
    return vm;
  }
  // "name>dialer!" per row, "!" when the row shows problems.
  static Names rowsOf(const ProxyDialersViewModel& vm) {
    Names out;
    for (const auto& r : vm.rows())
      out.push_back(r.name + (r.dialer.empty() ? "" : ">" + r.dialer) +
                    (r.issues.empty() ? "" : "!"));
    return out;
  }
};

TEST_F(DialerPage, ListsTheGroupedProxiesOrSaysThereAreNone) {
  // DIRECT is not among the stored proxies, so there is nothing to list although the group has a
  // member.
  putGroups({group(1, "G1", {"DIRECT"})});
  auto empty = page();
  EXPECT_EQ(empty->state(), ProxyDialersViewModel::State::Empty);
  EXPECT_EQ(currentAppLocalizations()->appProxiesEmpty(), "No local proxies");

  // Puts group 1 again under the same id, so its members are now R and P instead of DIRECT.
  putGroups({group(1, "G1", {"R", "P"}), group(2, "G2", {"Q"})});
  auto vm = page();
  EXPECT_EQ(vm->state(), ProxyDialersViewModel::State::Ready);
  // Pool order, not group order; the unlisted proxy has no row.
  EXPECT_EQ(rowsOf(*vm), (Names{"P", "Q", "R"}));
}

TEST_F(DialerPage, AChoiceIsStoredNoneRemovesItAndADismissalKeepsIt) {
  putGroups({group(1, "G1", {"P", "Q"}), group(2, "G2", {"R"})});
  auto vm = page();
  AnsweringHost host(c());
  const QString p = QString::number(idOf("P"));

  host.answer = QStringLiteral("G2");
  vm->choose(p);
  idle();
  EXPECT_EQ(host.pages, (std::vector<PageId>{PageId::DialerChoice}));
  // The key of the request is the proxy's id as text, which tells the choice whose dialer is being
  // set.
  EXPECT_EQ(host.keys.back(), p.toStdString());
  EXPECT_EQ(rowsOf(*vm), (Names{"P>G2", "Q", "R"}));
  EXPECT_EQ(c().read(proxyDialersProvider(kProfile)).valueOrNull()->at(idOf("P")), "G2");

  // While a choice is open it follows the stored link: "G2" carries the check mark.
  host.answer.reset();
  // chooseFor() is started without waiting, and choiceValue() is read before idle() lets the host
  // dismiss the request, while the choice is still open.
  vm->chooseFor(idOf("P")).ignore();
  EXPECT_EQ(vm->choiceValue(), "G2");
  idle();
  EXPECT_EQ(rowsOf(*vm), (Names{"P>G2", "Q", "R"})) << "dismissed: nothing changes";

  // An empty text, unlike the reset() above, is an answer: it picks "None" and removes the stored
  // link instead of keeping it.
  host.answer = QString();
  vm->choose(p);
  idle();
  EXPECT_EQ(rowsOf(*vm), (Names{"P", "Q", "R"}));
  EXPECT_TRUE(c().read(proxyDialersProvider(kProfile)).valueOrNull()->empty());
}

TEST_F(DialerPage, AStoredDialerThatNoLongerExistsShowsItsProblem) {
  putGroups({group(1, "G1", {"P", "Q"}), group(2, "Gone", {"R"})});
  auto vm = page();
  // Stores the link directly, without a request, so no host is needed to answer one.
  vm->setDialer(idOf("Q"), "Gone");
  idle();
  EXPECT_EQ(rowsOf(*vm), (Names{"P", "Q>Gone", "R"}));
  // Deletes group 2, "Gone". Q keeps its stored link and now shows the problem, while R loses its
  // row because no group lists it any more. That leaves two rows, with Q at index 1.
  c().notifier(proxyGroupsProvider(kProfile)).delAll({2});
  idle();
  EXPECT_EQ(rowsOf(*vm), (Names{"P", "Q>Gone!"}));
  EXPECT_EQ(vm->rows()[1].issues, "The dialer proxy Gone does not exist");
}

}  // namespace
}  // namespace tw::test::dialer_page
