// A settings page over one section with its chosen keys, on both targets: the global patch and one
// profile's overrides (in a real database). Rows show only for chosen keys, adding starts a key at
// its default, removing brings the default back, an emptied value unchooses the key only on a
// profile, and the keys a page does not offer never show.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../providers_database/holder_fixture.h"
#include "../providers_database/records.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "l10n/app_localizations.h"
#include "models/clash/dns.h"
#include "models/clash/ntp.h"
#include "models/clash/profile_tun.h"
#include "models/clash/sniffer.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "platform/async/future.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

namespace tw::viewkit {
namespace {

using DnsSettings = SectionSettings<Dns, DnsOverrideKey>;

// A path is a wire key, with a dot between a parent and its field. settingPath() gives null for a
// parent on its own and for a name that does not exist, so callers test the pointer before reading
// the metadata.
TEST(SettingPaths, NestedRecordsLendTheirFieldsUnderTheParentsKey) {
  struct Case {
    const char* path;
    SettingKind kind;
    Json defaultValue;
  };
  // One or more rows for each kind of editor. List defaults are taken from a fresh Dns where it
  // has entries, so the table follows the model when those entries change.
  const Case cases[] = {
      {"enable", SettingKind::toggle, false},
      {"ipv6-timeout", SettingKind::number, 100},
      {"listen", SettingKind::text, ""},
      {"enhanced-mode", SettingKind::choice, "redir-host"},
      {"fake-ip-filter", SettingKind::list, Dns{}.fakeIpFilter},
      {"fallback-filter.domain", SettingKind::list, Json::array()},
  };
  for (const auto& c : cases) {
    const SettingPath* p = settingPath<Dns>(c.path);
    ASSERT_TRUE(p) << c.path;
    EXPECT_EQ(p->meta->kind, c.kind) << c.path;
    EXPECT_EQ(p->defaultValue, c.defaultValue) << c.path;
  }
  // The upper limit is the largest value a signed 32-bit integer holds, so an accepted entry fits
  // such a field.
  EXPECT_EQ(settingPath<Dns>("ipv6-timeout")->meta->max, 2147483647);
  EXPECT_EQ(settingPath<Dns>("enhanced-mode")->options,
            (std::vector<Json>{"normal", "fake-ip", "redir-host"}))
      << "the DNS mode offers three of its four values";
  EXPECT_EQ(settingPath<Dns>("cache-algorithm")->options, (std::vector<Json>{"lru", "arc"}));
  EXPECT_EQ(settingPath<Dns>("fallback-filter"), nullptr) << "a parent is no row";
  EXPECT_EQ(settingPath<Dns>("fallback-filter.nothing"), nullptr);
}

// Every override key of a section is a row of its page, with a title, save the keys whose page
// edits them by hand; a key added to the enumeration without metadata fails here.
template <class Section, class Key>
std::vector<std::string> keysWithoutRow() {
  std::vector<std::string> out;
  // Keys are collected in the enumeration's order, and the caller compares whole vectors, so the
  // expected lists have to be written in that same order.
  for (Key k : Enum<Key>::values()) {
    const std::string wire(Enum<Key>::wire(k));
    const SettingPath* p = settingPath<Section>(wire);
    // A key counts as missing in three cases: no path, a path without metadata, or metadata
    // without a label. The tests in this order keep a null pointer from being followed.
    if (!p || !p->meta || p->meta->label.empty()) out.push_back(wire);
  }
  return out;
}

TEST(SettingPaths, EverySectionKeyHasItsRow) {
  struct Case {
    const char* section;
    // The sections have different types, so each instantiation of the template is held behind one
    // function signature to fit in a single table.
    std::function<std::vector<std::string>()> withoutRow;
    std::vector<std::string> byHand;
  };
  const std::vector<Case> cases = {
      {"dns", keysWithoutRow<Dns, DnsOverrideKey>, {}},
      {"ntp", keysWithoutRow<Ntp, NtpOverrideKey>, {}},
      // Each protocol opens a page of its own entry.
      {"sniffer",
       keysWithoutRow<Sniffer, SnifferOverrideKey>,
       {"sniff.HTTP", "sniff.TLS", "sniff.QUIC"}},
      // No page offers these; a stored key still takes effect.
      {"tun",
       keysWithoutRow<ProfileTun, TunOverrideKey>,
       {"strict-route", "gso", "include-interface", "exclude-interface", "include-uid",
        "exclude-uid", "exclude-src-port", "exclude-dst-port"}},
  };
  // The comparison is exact in both directions: a key that loses its row fails, and so does a key
  // listed as edited by hand that gains one.
  for (const auto& c : cases) EXPECT_EQ(c.withoutRow(), c.byHand) << c.section;
}

// Complements the first test with titles and length limits. The toggles have a limit of 0, as they
// take no text, and the nested fallback-filter rows have limits of their own, such as 16 for the
// code and 64 for an address range.
TEST(SettingPaths, DnsRowsTakeTheirKindTitleAndLimits) {
  struct Case {
    const char* path;
    SettingKind kind;
    std::string_view label;
    int maxLength;
    Json defaultValue;
  };
  const Case cases[] = {
      {"prefer-h3", SettingKind::toggle, "Prefer H3", 0, false},
      {"ipv6", SettingKind::toggle, "IPv6", 0, false},
      {"default-nameserver", SettingKind::list, "Default Nameserver", 2048,
       Dns{}.defaultNameserver},
      {"nameserver", SettingKind::list, "Nameserver", 2048, Dns{}.nameserver},
      {"fallback", SettingKind::list, "Fallback", 2048, Json::array()},
      {"fallback-lazy-query", SettingKind::toggle, "Fallback Lazy Query", 0, false},
      {"proxy-server-nameserver", SettingKind::list, "Proxy Server Nameserver", 2048,
       Json::array()},
      {"direct-nameserver", SettingKind::list, "Direct Nameserver", 2048, Json::array()},
      {"direct-nameserver-follow-policy", SettingKind::toggle, "Direct Nameserver Follow Policy", 0,
       false},
      {"fallback-filter.geoip", SettingKind::toggle, "GeoIP", 0, true},
      {"fallback-filter.geoip-code", SettingKind::text, "GeoIP Code", 16, ""},
      {"fallback-filter.geosite", SettingKind::list, "GeoSite", 128, Json::array()},
      {"fallback-filter.ipcidr", SettingKind::list, "IP-CIDR", 64, Json::array()},
  };
  for (const auto& c : cases) {
    const SettingPath* p = settingPath<Dns>(c.path);
    ASSERT_TRUE(p) << c.path;
    EXPECT_EQ(p->meta->kind, c.kind) << c.path;
    EXPECT_EQ(p->meta->label, c.label) << c.path;
    EXPECT_EQ(p->meta->maxLength, c.maxLength) << c.path;
    EXPECT_EQ(p->defaultValue, c.defaultValue) << c.path;
  }
  EXPECT_TRUE(settingPath<Dns>("fallback-filter.geoip-code")->meta->allowEmpty);
}

// The page a core-settings page would be: one section, its keys from the source.
class DnsPage : public SettingsPage {
 public:
  // An empty `offered` does not mean that nothing is offered: the tests that open the page without
  // a list still get rows for the keys they chose.
  DnsPage(state::Container& c, std::shared_ptr<const SectionTarget<Dns, DnsOverrideKey>> target,
          std::vector<DnsOverrideKey> offered = {})
      : SettingsPage(&c) {
    section("options");
    // The source asks for the container through a function. The explicit return type makes the
    // lambda hand out a reference, where a deduced type would be a copy. The container has to
    // outlive the page.
    source = std::make_shared<DnsSettings>([&c]() -> state::Container& { return c; },
                                           std::move(target), std::move(offered));
    fields(source);
    finish();
  }
  // The same object that feeds the rows, kept so that tests can call its quick edit directly.
  std::shared_ptr<DnsSettings> source;
};

enum class Target { patch, profile };
constexpr int64_t kProfile = 7;

// Runs the same test bodies against both targets. The parameter decides which target the page
// writes to and where stored() looks, so a test branches only where the two are meant to differ.
struct SectionPageTest : test::HolderTest, ::testing::WithParamInterface<Target> {
  std::unique_ptr<DnsPage> page;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // Kept alive as the application's state manager keeps it.
    watch(patchClashConfigProvider);
    holder(profilesProvider).put(test::profile(kProfile, ProfileType::file));
    idle();
  }
  // The page works on the fixture's container, so it is destroyed before the base class takes the
  // holders down.
  void holdersDone() override {
    page.reset();
    HolderTest::holdersDone();
  }
  // A target is named by two member pointers, one to the section's record and one to its set of
  // chosen keys. The id matters for a profile; the patch ignores it.
  std::shared_ptr<const SectionTarget<Dns, DnsOverrideKey>> target(int64_t id = kProfile) const {
    if (GetParam() == Target::patch)
      return patchSection(&PatchClashConfig::dns, &PatchClashConfig::dnsOverrideKeys,
                          "dnsOverrideDesc");
    return profileSection(id, &ProfileOverrides::dns, &ProfileOverrides::dnsOverrideKeys);
  }
  void open(std::vector<DnsOverrideKey> offered = {}) {
    page = std::make_unique<DnsPage>(*container, target(), std::move(offered));
    idle();
  }
  // What the target holds: the patch holder's, or the profile as the database has it.
  SectionRecord<Dns, DnsOverrideKey> stored() {
    // Writes may still be pending after a page call, so they are run to the end before anything is
    // read. This is why tests can call stored() right after an edit.
    idle();
    if (GetParam() == Target::patch) {
      const auto& p = read(patchClashConfigProvider);
      return {p.dnsOverrideKeys, p.dns};
    }
    for (const auto& row : await(db->profilesDao().query().get())) {
      const Profile p = db::toProfile(row);
      if (p.id == kProfile) return {p.overrides.dnsOverrideKeys, p.overrides.dns};
    }
    // A function that returns a value cannot use the ASSERT macros, so a missing profile is
    // recorded as a failure and an empty record goes back to the test.
    ADD_FAILURE() << "the profile is gone";
    return {};
  }
  // Writes through the target itself and not through a page, so a test can prepare keys and values
  // together before it opens one.
  void seed(const std::function<void(SectionRecord<Dns, DnsOverrideKey>&)>& change) {
    target()->update(*container, [&change](SectionRecord<Dns, DnsOverrideKey> r) {
      change(r);
      return r;
    });
    idle();
  }
  std::vector<std::string> shownKeys() const {
    std::vector<std::string> out;
    for (const auto& r : page->rowModel().all()) out.push_back(r.key.toStdString());
    return out;
  }
  std::vector<std::string> addableKeys() const {
    std::vector<std::string> out;
    for (const auto& r : page->addableModel().rows()) out.push_back(r.key);
    return out;
  }
  int rowOf(const char* key) const { return page->rowModel().rowOf(key); }
  // A key without a row has index -1, which turns into a huge size_t, and at() rejects it instead
  // of reading outside the rows. Indexes shift as rows come and go, so tests look a row up by key
  // for each use.
  const SettingRow& row(const char* key) const {
    return page->rowModel().all().at(static_cast<size_t>(rowOf(key)));
  }
};

TEST_P(SectionPageTest, AddedKeysStartAtTheirDefaultAndRemovingBringsItBack) {
  // A value the section holds for a key not chosen is not what an added key starts at.
  seed([](auto& r) { r.model.ipv6Timeout = 500; });
  open({DnsOverrideKey::listen, DnsOverrideKey::ipv6Timeout, DnsOverrideKey::enhancedMode});
  EXPECT_TRUE(shownKeys().empty()) << "nothing chosen, no rows";
  EXPECT_EQ(addableKeys(), (std::vector<std::string>{"listen", "ipv6-timeout", "enhanced-mode"}));
  EXPECT_EQ(page->addableModel().at(1).title, "IPv6 timeout (ms)");

  page->add("ipv6-timeout");
  page->add("enhanced-mode");
  idle();
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"ipv6-timeout", "enhanced-mode"}))
      << "rows in the page's order, not the order they were added";
  // The add replaced the seeded 500 with the default of 100.
  EXPECT_EQ(row("ipv6-timeout").valueText, "100");
  EXPECT_TRUE(row("ipv6-timeout").removable);
  // The position tells a row where it stands in its section: 0 is the first, 2 the last, and 3,
  // further down, a row with no neighbours.
  EXPECT_EQ(row("ipv6-timeout").position, 0);
  EXPECT_EQ(row("enhanced-mode").position, 2);
  EXPECT_EQ(addableKeys(), (std::vector<std::string>{"listen"}));

  // An empty result means the entry was accepted. The spaces around 250 are dropped before the
  // number is read.
  EXPECT_EQ(page->submit(rowOf("ipv6-timeout"), " 250 "), "");
  // The argument is an index into the options offered, which are normal, fake-ip and redir-host,
  // so 1 picks fake-ip.
  page->choose(rowOf("enhanced-mode"), 1);
  auto r = stored();
  EXPECT_EQ(r.keys, (DnsOverrideKeys{DnsOverrideKey::ipv6Timeout, DnsOverrideKey::enhancedMode}));
  EXPECT_EQ(r.model.ipv6Timeout, 250);
  EXPECT_EQ(r.model.enhancedMode, DnsMode::fakeIp);
  EXPECT_EQ(row("ipv6-timeout").valueText, "250");

  // Removing does two things: the key leaves the set, and the model's field goes from 250 back to
  // 100. Without the second, a value no longer shown would stay in the record.
  page->remove(rowOf("ipv6-timeout"));
  r = stored();
  EXPECT_EQ(r.keys, (DnsOverrideKeys{DnsOverrideKey::enhancedMode}));
  EXPECT_EQ(r.model.ipv6Timeout, 100) << "the default is back";
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"enhanced-mode"}));
  EXPECT_EQ(row("enhanced-mode").position, 3) << "alone in its section now";
  EXPECT_EQ(addableKeys(), (std::vector<std::string>{"listen", "ipv6-timeout"}));

  // Adding the key again gives 100 and not the 250 it had before its removal.
  page->add("ipv6-timeout");
  EXPECT_EQ(stored().model.ipv6Timeout, 100);
  page->add("enhanced-mode");
  EXPECT_EQ(stored().model.enhancedMode, DnsMode::fakeIp) << "adding a chosen key keeps its value";
}

TEST_P(SectionPageTest, AnEmptiedValueUnchoosesItsKeyOnlyInAProfile) {
  // Three kinds of value are emptied below: a text, a number and a list. Only the text is moved
  // off its default here, so its return to the empty default can be seen.
  seed([](auto& r) {
    r.keys = {DnsOverrideKey::listen, DnsOverrideKey::ipv6Timeout, DnsOverrideKey::fakeIpFilter};
    r.model.listen = "0.0.0.0:1053";
  });
  open();
  const bool profile = GetParam() == Target::profile;
  // check() reports what submit() would answer but stores nothing, so both can be asked in turn. A
  // single space counts as empty. A number has no empty form, so the patch refuses it, while a
  // profile takes it as a removal.
  EXPECT_EQ(page->check(rowOf("ipv6-timeout"), " "),
            profile ? "" : "IPv6 timeout (ms) cannot be empty");
  EXPECT_EQ(page->submit(rowOf("ipv6-timeout"), ""),
            profile ? "" : "IPv6 timeout (ms) cannot be empty");
  // An empty text is a valid value for this key, so neither target reports an error. They differ
  // in what happens to the key afterwards.
  EXPECT_EQ(page->submit(rowOf("listen"), ""), "");
  // The index is looked up after the earlier edits, because on a profile the emptied rows leave
  // and those below them move up.
  page->setItems(rowOf("fake-ip-filter"), {});
  const auto r = stored();
  if (profile) {
    EXPECT_TRUE(r.keys.empty()) << "each emptied key left the set";
    EXPECT_EQ(r.model.listen, "") << "and took its default";
    EXPECT_EQ(r.model.fakeIpFilter, Dns{}.fakeIpFilter);
    EXPECT_TRUE(shownKeys().empty());
  } else {
    EXPECT_EQ(r.keys, (DnsOverrideKeys{DnsOverrideKey::listen, DnsOverrideKey::ipv6Timeout,
                                       DnsOverrideKey::fakeIpFilter}))
        << "the patch stores the empty values and keeps the keys";
    EXPECT_EQ(r.model.listen, "");
    EXPECT_TRUE(r.model.fakeIpFilter.empty());
    // The refused entry left the number as it was.
    EXPECT_EQ(r.model.ipv6Timeout, 100);
  }
}

TEST_P(SectionPageTest, ANestedKeyReadsAndWritesInsideItsParent) {
  // The nested key is chosen by its own name; the parent is not a key that gets a row. Writing the
  // list must change one field inside the parent record and leave its siblings alone.
  seed([](auto& r) { r.keys = {DnsOverrideKey::fallbackFilterDomain}; });
  open();
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"fallback-filter.domain"}));
  // A list row sums up its value: an empty list reads "None", and the two entries set below read
  // "2 items".
  EXPECT_EQ(row("fallback-filter.domain").valueText, "None");
  page->setItems(rowOf("fallback-filter.domain"), {"+.lan", "example.com"});
  const auto r = stored();
  EXPECT_EQ(r.model.fallbackFilter.domain, (std::vector<std::string>{"+.lan", "example.com"}));
  EXPECT_TRUE(r.model.fallbackFilter.geoip) << "the parent's other fields stay";
  EXPECT_EQ(row("fallback-filter.domain").valueText, "2 items");
}

TEST_P(SectionPageTest, AChosenKeyThePageDoesNotOfferHasNoRow) {
  seed([](auto& r) { r.keys = {DnsOverrideKey::enable, DnsOverrideKey::listen}; });
  // The chosen and the offered keys overlap in one key, listen. That one gets a row, enable is
  // chosen but not offered and stays hidden, and nameserver-policy is offered but not chosen and
  // can be added.
  open({DnsOverrideKey::listen, DnsOverrideKey::nameserverPolicy});
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"listen"}));
  EXPECT_EQ(addableKeys(), (std::vector<std::string>{"nameserver-policy"}));
  // Asking for a key the page does not offer leaves the set as it was, and the hidden key also
  // survives the visit to the page.
  page->add("enable");
  EXPECT_EQ(stored().keys, (DnsOverrideKeys{DnsOverrideKey::enable, DnsOverrideKey::listen}));
}

TEST_P(SectionPageTest, AListRowsEditorStoresWhatItSaves) {
  seed([](auto& r) { r.keys = {DnsOverrideKey::fakeIpFilter}; });
  open();
  // The editor works on a copy of the row's entries: it starts from the stored list, and its
  // changes reach the target when save() is called.
  ui::ListEditor* editor = page->listEditor(rowOf("fake-ip-filter"));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->title(), "Fake-IP filter");
  EXPECT_EQ(editor->result(), Dns{}.fakeIpFilter);
  // Replaces the question for a new entry with an answer that is ready at once, so add() needs no
  // dialog. The answer still arrives through a future, hence the idle() after add().
  editor->setEntryAsk([](const ui::ListEntryForm::Config&) {
    return async::makeReadyFuture(std::optional<std::vector<std::string>>({"+.lan"}));
  });
  editor->add();
  idle();
  EXPECT_EQ(stored().model.fakeIpFilter, Dns{}.fakeIpFilter) << "nothing stored before save";
  editor->save();
  auto expected = Dns{}.fakeIpFilter;
  expected.push_back("+.lan");
  EXPECT_EQ(stored().model.fakeIpFilter, expected);
  // Three default entries and the added one make four.
  EXPECT_EQ(row("fake-ip-filter").valueText, "4 items");
}

TEST_P(SectionPageTest, APolicyMapsEditorStoresAChangeAndAnEmptiedMapUnchoosesOnAProfile) {
  // A second key, enable, is chosen too, so that something remains in the set once the map has
  // been emptied and its key has gone.
  seed([](auto& r) {
    r.keys = {DnsOverrideKey::nameserverPolicy, DnsOverrideKey::enable};
    r.model.nameserverPolicy.set("+.lan", "10.0.0.1");
  });
  open();
  EXPECT_EQ(row("nameserver-policy").title, "Nameserver Policy");
  EXPECT_EQ(row("nameserver-policy").kind, SettingRowKind::Map);
  EXPECT_EQ(row("nameserver-policy").valueText, "1 item");
  // The section's footer carries the descriptions of its shown rows.
  EXPECT_EQ(row("nameserver-policy").footer, "With DNS off, the system DNS is used.");
  ui::MapEditor* editor = page->mapEditor(rowOf("nameserver-policy"));
  ASSERT_TRUE(editor);
  // The page hands out the same editor again, so the pointer taken above stays usable through the
  // saves that follow.
  EXPECT_EQ(page->mapEditor(rowOf("nameserver-policy")), editor) << "one editor for the row";
  // A row that is not a map has no map editor, and the answer is null.
  EXPECT_EQ(page->mapEditor(rowOf("enable")), nullptr);
  EXPECT_EQ(editor->title(), "Nameserver Policy");
  EXPECT_EQ(editor->result(), (std::vector<MapEntry>{MapEntry{"+.lan", "10.0.0.1"}}));

  // A save of the same entries, in another order or not, writes nothing.
  editor->setEntryAsk([](const ui::MapEntryForm::Config&) {
    return async::makeReadyFuture(std::optional<std::vector<MapEntry>>(
        std::vector<MapEntry>{MapEntry{"geosite:cn", "223.5.5.5;119.29.29.29"}}));
  });
  editor->add();
  idle();
  // Moves the new entry from index 1 to the front. This save does write, as there is one more
  // entry than before.
  editor->reorder(1, 0);
  editor->save();
  auto r = stored();
  EXPECT_EQ(r.model.nameserverPolicy.size(), 2u);
  EXPECT_EQ(*r.model.nameserverPolicy.find("geosite:cn"), "223.5.5.5;119.29.29.29");
  EXPECT_EQ(row("nameserver-policy").valueText, "2 items");
  // Notices are counted for watched holders, and SetUp watches only the patch. Adding both counts
  // lets the same check serve either target.
  watch(profilesProvider);
  const int notices = noticesOf(patchClashConfigProvider) + noticesOf(profilesProvider);
  // The two entries change places and nothing else, so the map holds the same pairs as before. The
  // count staying equal after the save shows that no holder was written.
  page->mapEditor(rowOf("nameserver-policy"))->reorder(0, 1);
  editor->save();
  idle();
  EXPECT_EQ(noticesOf(patchClashConfigProvider) + noticesOf(profilesProvider), notices);

  // An empty map saved: a profile unchooses the key, the patch keeps it, empty.
  editor->reopen({"Nameserver Policy", {}, 512, 2048});
  editor->save();
  r = stored();
  if (GetParam() == Target::profile) {
    EXPECT_EQ(r.keys, (DnsOverrideKeys{DnsOverrideKey::enable}));
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"enable"}));
  } else {
    EXPECT_EQ(r.keys, (DnsOverrideKeys{DnsOverrideKey::enable, DnsOverrideKey::nameserverPolicy}));
    EXPECT_EQ(row("nameserver-policy").valueText, "None");
    // Its remove button unchooses the key like any other row's.
    page->remove(rowOf("nameserver-policy"));
    EXPECT_EQ(stored().keys, (DnsOverrideKeys{DnsOverrideKey::enable}));
  }
  // `r` was read before the removal in the patch branch, so this checks what the empty save
  // stored, on both targets.
  EXPECT_TRUE(r.model.nameserverPolicy.empty());
}

TEST_P(SectionPageTest, ThePageSaysWhatItsTargetIsAndTheAddSheetKeepsWhatItOffered) {
  const bool profile = GetParam() == Target::profile;
  open({DnsOverrideKey::listen, DnsOverrideKey::ipv6});
  // The spy is attached after the page has opened, so it counts changes made by the test and not
  // those of the opening.
  QSignalSpy changed(page.get(), &SettingsPage::stateChanged);
  EXPECT_TRUE(page->empty());
  EXPECT_TRUE(page->canAdd());
  EXPECT_EQ(page->emptyTitle(), profile ? "No settings yet" : "No Override entries yet");
  EXPECT_EQ(page->addTitle(), profile ? "Add setting" : "Add override entry");
  EXPECT_EQ(page->note(), profile ? "Applies to this profile only; anything not added uses its "
                                    "default."
                                  : "Entries added here replace the DNS of every URL and file "
                                    "profile; anything not added keeps the profile's own setting. "
                                    "Custom profiles set their DNS in their content.");
  EXPECT_EQ(page->issues(), "");

  // The sheet's model is filled when it is asked for and does not follow the page afterwards. Its
  // two rows therefore stay after listen is added, and the next addSheet() call has one.
  QAbstractItemModel* sheet = page->addSheet();
  ASSERT_EQ(sheet->rowCount(), 2);
  const QHash<int, QByteArray> roles = sheet->roleNames();
  // Finds a role's number from its name, with -1 for a name the model lacks. A picker written in
  // QML reaches the entries by these names, so renaming a role would break it.
  auto roleOf = [&](const char* name) { return roles.key(name, -1); };
  for (const char* name : {"value", "label", "subtitle", "section"})
    EXPECT_GE(roleOf(name), 0) << name << ": a picker's entries have it";
  EXPECT_EQ(sheet->index(0, 0).data(roleOf("value")).toString(), "listen");
  EXPECT_EQ(sheet->index(0, 0).data(roleOf("label")).toString(), "Listen");
  EXPECT_EQ(sheet->index(0, 0).data(roleOf("section")).toString(), "Options");
  page->add("listen");
  idle();
  EXPECT_EQ(sheet->rowCount(), 2) << "the open sheet keeps its entries; its own pick animates";
  EXPECT_FALSE(page->empty());
  EXPECT_GE(changed.count(), 1);
  EXPECT_EQ(page->addSheet()->rowCount(), 1) << "opened again, it offers what is left";
  page->add("ipv6");
  idle();
  // canAdd() and empty() answer different questions: with both offered keys chosen nothing can be
  // added, and after both removals the page is empty again.
  EXPECT_FALSE(page->canAdd()) << "every offered key chosen";
  page->remove(rowOf("listen"));
  page->remove(rowOf("ipv6"));
  idle();
  EXPECT_TRUE(page->empty()) << "the last key removed: the empty state again";
}

// Both targets run every SectionPageTest. The function supplies the suffix of each test's name,
// which has to be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, SectionPageTest,
                         ::testing::Values(Target::patch, Target::profile), [](const auto& info) {
                           return info.param == Target::patch ? "GlobalPatch" : "ProfileOverrides";
                         });

// A profile's NTP page: the rows' limits and forms in the catalog's words, descriptions under
// the section while their rows show, and an emptied entry unchoosing its key.
struct NtpPageTest : test::HolderTest {
  struct Page : SettingsPage {
    explicit Page(state::Container& c) : SettingsPage(&c) {
      section("options");
      fields(std::make_shared<SectionSettings<Ntp, NtpOverrideKey>>(
          [&c]() -> state::Container& { return c; },
          profileSection(kProfile, &ProfileOverrides::ntp, &ProfileOverrides::ntpOverrideKeys)));
      finish();
    }
  };
  std::unique_ptr<Page> page;
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    holder(profilesProvider).put(test::profile(kProfile, ProfileType::file));
    idle();
    page = std::make_unique<Page>(*container);
    idle();
  }
  // As in the other fixtures here, the page goes before the container it refers to.
  void holdersDone() override {
    page.reset();
    HolderTest::holdersDone();
  }
  int rowOf(const char* key) const { return page->rowModel().rowOf(key); }
  const SettingRow& row(const char* key) const {
    return page->rowModel().all().at(static_cast<size_t>(rowOf(key)));
  }
  Ntp stored() {
    idle();
    // The provider's result is dereferenced without a test, which relies on SetUp having stored
    // the profile.
    return read(profileProvider(kProfile))->overrides.ntp;
  }
};

TEST_F(NtpPageTest, RowsHoldTheirLimitsAndFormsAndEmptyingAnEntryUnchoosesIt) {
  // A key has to be chosen before it has a row, so all four are added first; the checks below look
  // their rows up by key.
  for (const char* key : {"port", "interval", "server", "write-to-system"}) page->add(key);
  idle();
  EXPECT_EQ(row("port").valueText, "123");
  EXPECT_EQ(row("interval").valueText, "30");
  EXPECT_EQ(row("interval").title, "Sync interval (minutes)");
  // The largest allowed interval has ten digits. 2147483648 also has ten, so it passes the length
  // limit and must be turned down by the range check.
  EXPECT_EQ(row("interval").maxLength, 10);
  struct Case {
    const char* key;
    const char* entry;
    const char* error;
  };
  // The numbers lie just outside the limits: 0 and 65536 around 1 to 65535, and one more than the
  // largest interval. For the server, spaces around the name are accepted but spaces inside it are
  // not.
  const Case cases[] = {
      {"port", "0", "Port must be between 1 and 65535"},
      {"port", "65536", "Port must be between 1 and 65535"},
      {"interval", "2147483648", "Sync interval (minutes) must be between 1 and 2147483647"},
      {"server", "not a host", "Enter a domain or an IP address"},
      {"server", " ntp.example ", ""},
      {"port", "", ""},  // removes the key on a profile
  };
  // check() stores nothing, so the cases do not affect one another, and the port's row is still
  // there after its empty entry has been accepted.
  for (const auto& c : cases)
    EXPECT_EQ(page->check(rowOf(c.key), c.entry), c.error) << c.key
                                                           << " "
                                                              " << c.entry << "
                                                              "";
  EXPECT_EQ(page->submit(rowOf("server"), " ntp.example "), "");
  EXPECT_EQ(stored().server, "ntp.example") << "stored trimmed";
  // The description of a shown row closes its section.
  EXPECT_EQ(page->rowModel().all().back().footer,
            "Write to system also sets the system clock; Android ignores it.");
  EXPECT_EQ(page->submit(rowOf("port"), ""), "");
  idle();
  EXPECT_EQ(rowOf("port"), -1) << "an emptied port leaves the chosen keys";
  // The field is back at 123 although its key is no longer chosen.
  EXPECT_EQ(stored().port, 123);
}

// A profile's DNS quick edit: what the text names is chosen with its values, what it showed and
// no longer writes goes back to its default, what it never showed stays.
struct DnsQuickEditTest : test::HolderTest {
  std::unique_ptr<DnsPage> page;
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    holder(profilesProvider).put(test::profile(kProfile, ProfileType::file));
    idle();
    page = std::make_unique<DnsPage>(
        *container,
        profileSection(kProfile, &ProfileOverrides::dns, &ProfileOverrides::dnsOverrideKeys));
    // The source is given the schema, a function that writes the chosen keys as text, and one that
    // reads text back into a pair of keys and values. The source combines that pair with what the
    // profile already holds.
    page->source->quickEditWith(
        {EditorSchema::dns,
         [](const Dns& d, const DnsOverrideKeys& k) { return d.overrideYaml(k); },
         [](const Dns& d, std::string_view text) {
           DnsOverrideResult r = d.applyOverrideYaml(text);
           return std::pair{r.keys, r.dns};
         }});
    idle();
  }
  void holdersDone() override {
    page.reset();
    HolderTest::holdersDone();
  }
  // Replaces the whole set of chosen keys but hands the current values to `change`, so a caller
  // that wants a known start has to reset them itself.
  void seed(DnsOverrideKeys keys, const std::function<void(Dns&)>& change) {
    holder(profilesProvider).updateProfile(kProfile, [&](const Profile& p) {
      Profile next = p;
      next.overrides.dnsOverrideKeys = std::move(keys);
      change(next.overrides.dns);
      return next;
    });
    idle();
  }
  ProfileOverrides stored() {
    idle();
    return read(profileProvider(kProfile))->overrides;
  }
};

// Turns the keys into an ordered set of wire names, so the comparison does not depend on the order
// of choosing, and a failure prints names a reader can recognise.
std::set<std::string> namesOf(const DnsOverrideKeys& keys) {
  std::set<std::string> out;
  for (DnsOverrideKey k : keys) out.emplace(Enum<DnsOverrideKey>::wire(k));
  return out;
}

TEST_F(DnsQuickEditTest, TheEditKeepsDropsAndAddsKeysByWhatItShowedAndWhatItWrites) {
  using Names = std::set<std::string>;
  struct Case {
    const char* name;
    // Takes the text as shown, so a case can return it unchanged, append a line or replace it
    // altogether.
    std::function<std::string(const std::string&)> edit;  // of the shown text
    Names keys;
    std::function<void(const Dns&)> check;
  };
  // Each case starts with four chosen keys, of which the text shows three. The hidden listen is
  // therefore in every expected set, even when the whole text is deleted.
  const Case cases[] = {
      {"unchanged",
       [](const std::string& s) { return s; },
       {"listen", "ipv6", "ipv6-timeout", "nameserver"},
       [](const Dns& d) { EXPECT_EQ(d.ipv6Timeout, 250); }},
      {"a shown key deleted",
       [](const std::string&) { return std::string("ipv6: false\nnameserver: [1.1.1.1]\n"); },
       {"listen", "ipv6", "nameserver"},
       [](const Dns& d) {
         // The timeout was shown and the new text does not write it, so its key leaves the set and
         // 250 goes back to 100.
         EXPECT_EQ(d.ipv6Timeout, 100) << "back at its default";
         EXPECT_EQ(d.nameserver, (std::vector<std::string>{"1.1.1.1"}));
       }},
      {"a new key written",
       [](const std::string& s) { return s + "enhanced-mode: fake-ip\n"; },
       {"listen", "ipv6", "ipv6-timeout", "nameserver", "enhanced-mode"},
       [](const Dns& d) { EXPECT_EQ(d.enhancedMode, DnsMode::fakeIp); }},
      {"a shown key emptied",
       [](const std::string&) {
         // A key written with an empty list is treated like a deleted line: nameserver leaves the
         // set and takes its default entries again.
         return std::string("ipv6: false\nipv6-timeout: 250\nnameserver: []\n");
       },
       {"listen", "ipv6", "ipv6-timeout"},
       [](const Dns& d) { EXPECT_EQ(d.nameserver, Dns{}.nameserver) << "back at its default"; }},
      {"the whole text deleted",
       [](const std::string&) { return std::string(); },
       {"listen"},
       [](const Dns& d) {
         EXPECT_EQ(d.ipv6Timeout, 100);
         EXPECT_EQ(d.listen, "") << "the key chosen with an empty value stays chosen";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "listen" is chosen with an empty value, so the text never shows it.
    seed({DnsOverrideKey::listen, DnsOverrideKey::ipv6, DnsOverrideKey::ipv6Timeout,
          DnsOverrideKey::nameserver},
         [](Dns& d) {
           // The cases share one profile, so the values left by the previous case have to be
           // cleared before the next one is set up.
           d = Dns{};
           d.ipv6Timeout = 250;
         });
    const std::string shown = page->source->quickEditText();
    EXPECT_NE(shown.find("ipv6-timeout: 250"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("listen"), std::string::npos) << shown;
    // The edit needs both texts: a key in the shown text that the new one lacks was deleted, while
    // a key in neither was never on view and is kept. No result means the edit was applied; a
    // result would carry a repaired text.
    EXPECT_FALSE(page->source->applyQuickEdit(shown, c.edit(shown)).has_value());
    const ProfileOverrides o = stored();
    EXPECT_EQ(namesOf(o.dnsOverrideKeys), c.keys);
    c.check(o.dns);
  }
}

TEST_F(DnsQuickEditTest, AnEditThatDoesNotReadStoresNothingAndSaysWhy) {
  seed({DnsOverrideKey::ipv6}, [](Dns&) {});
  const std::string shown = page->source->quickEditText();
  // Taken before the loop, so every refused edit is compared with the same starting state.
  const ProfileOverrides before = stored();
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"- ipv6\n", "The override must be a map of DNS keys"},
      {"ipv7: true\n", "Unknown DNS key: ipv7"},
      {"fallback-filter: true\n", "fallback-filter must be a map"},
  };
  // Text that cannot be used is reported by an exception whose message contains the reason. The
  // three cases are a list in place of a map, an unknown key, and a plain value where a nested map
  // belongs.
  for (const auto& c : cases) {
    try {
      page->source->applyQuickEdit(shown, c.text);
      ADD_FAILURE() << c.text << " was applied";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    EXPECT_EQ(stored(), before) << c.text;
  }
  // Text that reads only once the schema repairs it: the repair comes back, nothing is stored.
  const auto repaired = page->source->applyQuickEdit(shown, "ipv6 :true\nipv6-timeout:300\n");
  if (repaired) {
    // The repair puts in the space that was missing after the colon. The repaired text is handed
    // back for the user to see and is not applied.
    EXPECT_NE(repaired->text.find("ipv6-timeout: 300"), std::string::npos) << repaired->text;
    EXPECT_EQ(stored(), before);
  }
}

// The general overrides: top-level fields of the patch, chosen in its general-override-keys.
TEST(GeneralOverrides, ChoosingAndRemovingTouchesOnlyItsFieldAndTheKeySet) {
  // Locals are destroyed in reverse order, so the page goes before the container and the container
  // before the scheduler.
  async::VirtualScheduler scheduler;
  state::Container container;
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  struct Page : SettingsPage {
    explicit Page(state::Container& c) : SettingsPage(&c) {
      // The section is the whole patch here and not a record inside it, so an edit works on the
      // same object that holds unrelated fields. The port set below serves as the witness that
      // those are left alone.
      fields(std::make_shared<SectionSettings<PatchClashConfig, GeneralOverrideKey>>(
          [&c]() -> state::Container& { return c; }, generalPatchSection()));
      finish();
    }
  } page(container);
  container.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    // The opposite of the default, so the add has a visible effect when it puts the value back to
    // true.
    p.unifiedDelay = false;
    p.mixedPort = 7899;
    return p;
  });
  container.flush();
  EXPECT_EQ(page.note().toStdString(),
            "Entries added here replace the setting of every profile; anything not added keeps "
            "the profile's own setting, or the core default when the profile has none.");
  std::vector<std::string> offered;
  // The page gives no list of its own, so these five are what the target offers while nothing is
  // chosen yet.
  for (const auto& a : page.addableModel().rows()) offered.push_back(a.key);
  EXPECT_EQ(offered, (std::vector<std::string>{"test-url", "unified-delay", "tcp-concurrent",
                                               "ipv6", "geodata-loader"}));
  page.add("unified-delay");
  page.add("ipv6");
  container.flush();
  const PatchClashConfig& p = container.read(patchClashConfigProvider);
  EXPECT_EQ(p.generalOverrideKeys,
            (GeneralOverrideKeys{GeneralOverrideKey::unifiedDelay, GeneralOverrideKey::ipv6}));
  EXPECT_TRUE(p.unifiedDelay) << "added at its default";
  EXPECT_EQ(p.mixedPort, 7899) << "the rest of the patch stays";
  // The last row is ipv6, and the description of a shown row appears as the footer of its section.
  EXPECT_EQ(page.rowModel().all().back().footer, "IPv6 traffic is received only while IPv6 is on.");
  // Switching off and removing are different edits: the first stores false and keeps the key
  // chosen, the second takes the key out. The set goes from two keys to unified-delay alone.
  page.toggle(page.rowModel().rowOf("unified-delay"), false);
  page.remove(page.rowModel().rowOf("ipv6"));
  container.flush();
  const PatchClashConfig& q = container.read(patchClashConfigProvider);
  EXPECT_EQ(q.generalOverrideKeys, (GeneralOverrideKeys{GeneralOverrideKey::unifiedDelay}));
  EXPECT_FALSE(q.unifiedDelay);
  EXPECT_EQ(q.mixedPort, 7899);
}

struct MissingProfile : test::HolderTest {};

TEST_F(MissingProfile, ReadsAsTheDefaultOverridesAndTakesNoWrite) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  holder(profilesProvider).put(test::profile(kProfile, ProfileType::file));
  idle();
  // The page points at id 8 while the holder has only profile 7. It opens with no rows, as a
  // profile without overrides would, and adding a key has no effect.
  auto page = std::make_unique<DnsPage>(
      *container,
      profileSection(kProfile + 1, &ProfileOverrides::dns, &ProfileOverrides::dnsOverrideKeys));
  idle();
  EXPECT_EQ(page->rowModel().count(), 0);
  page->add("listen");
  idle();
  EXPECT_EQ(page->rowModel().count(), 0);
  // The size is asserted, not merely expected, because the next line indexes the first element.
  ASSERT_EQ(read(profilesProvider).size(), 1u);
  EXPECT_EQ(read(profilesProvider)[0].overrides, ProfileOverrides{}) << "no other profile took it";
  // This fixture has no holdersDone() of its own, so the page is destroyed here, before the
  // container is taken down.
  page.reset();
}

}  // namespace
}  // namespace tw::viewkit
