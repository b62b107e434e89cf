// The core-settings pages' rules: which keys each page offers and in what order and sections, the
// limits of their rows in the catalog's words, and the keys a page does not offer staying as they
// are stored.
#include <gtest/gtest.h>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/profile_lookups.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/core_settings/global_dns_settings.h"
#include "views/core_settings/profile_dns_settings.h"
#include "views/core_settings/profile_ntp_settings.h"
#include "views/core_settings/profile_sniffer_settings.h"
#include "views/core_settings/profile_tun_settings.h"
#include "views/core_settings/sniff_protocol_settings.h"
#include "views/custom_profile/custom_more_sections.h"
#include "support/recording_view_host.h"
#include "platform/async/future.h"
#include "viewkit/child_container.h"
#include "views/shared/config_editor.h"
#include "views/shared/editor_requests.h"
#include "views/shared/settings_quick_edit.h"

namespace tw::test {
namespace {

// Runs the settings pages' models directly, without loading any QML, against one custom profile
// stored in a test container. A page is built on the container, keys are added or edited through
// it, and the scheduler is run idle so that the write is stored and comes back as rows. Results
// are then read from both ends: the row model for what is shown and the stored overrides for what
// is kept. Row numbers are looked up by key right before use, because adding or removing a key can
// move them.
constexpr int64_t kPageProfile = 7;

// The order of the members matters: the view fixture is built from the bench and the dialogs, and
// the container is a reference into the fixture. Members are destroyed in reverse, so the
// subscription goes first and the bench last.
struct CorePages : ::testing::Test {
  ProfilesBench bench;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::unique_ptr<ViewFixture> f =
      std::make_unique<ViewFixture>(bench.overrides({RecordingDialogs::in(dialogs)}));
  state::Container& container = f->container();
  state::Subscription keep;

  void SetUp() override {
    // The expected titles, notes and errors are compared as English text, so the locale must be
    // loaded before any page is built.
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // The callback is empty on purpose: what counts is holding the subscription to the
    // configuration for the whole test.
    keep = container.listen(configProvider, [](const Config*, const Config&) {});
    Profile p;
    p.id = kPageProfile;
    p.type = ProfileType::custom;
    p.label = "Built here";
    p.autoUpdate = false;
    bench.putProfile(container, p);
    idle();
  }
  // Pending work is finished while the configuration is still listened to. The subscription is
  // dropped afterwards, before the fixture that owns the container is destroyed.
  void TearDown() override {
    idle();
    keep = {};
  }
  // Needed between a change and the check of its effect, since stored values and rows follow
  // through the scheduler.
  void idle() { f->scheduler().runUntilIdle(); }
  static std::vector<std::string> offered(const viewkit::SettingsPage& page) {
    std::vector<std::string> out;
    for (const auto& a : page.addableModel().rows()) out.push_back(a.key);
    return out;
  }
  // Only neighbours with the same section are merged. Keys in the order Options, Fake-IP, Options
  // would give three entries, so comparing the result also proves that each section is in one
  // piece.
  static std::vector<std::string> sections(const viewkit::SettingsPage& page) {
    std::vector<std::string> out;
    for (const auto& a : page.addableModel().rows())
      if (out.empty() || out.back() != a.section) out.push_back(a.section);
    return out;
  }
  // Null when the key has no row. The pointer leads into the model's own list, so fetch it again
  // after a change instead of keeping it.
  static const viewkit::SettingRow* row(const viewkit::SettingsPage& page, const char* key) {
    const int i = page.rowModel().rowOf(key);
    return i < 0 ? nullptr : &page.rowModel().all()[static_cast<size_t>(i)];
  }
  // Runs the scheduler first, so a write made just before the call is included. The result is a
  // copy and does not follow later changes; a missing profile gives empty overrides.
  ProfileOverrides stored() {
    idle();
    const auto& p = container.read(profileProvider(kPageProfile));
    return p ? p->overrides : ProfileOverrides{};
  }
};

TEST_F(CorePages, TheGlobalDnsPageOffersItsTenKeysAndTheProfilePageAllInTheirSections) {
  views::GlobalDnsSettings global;
  global.runOn(container);
  idle();
  EXPECT_EQ(offered(global),
            (std::vector<std::string>{"listen", "ipv6", "enhanced-mode", "fake-ip-filter",
                                      "fake-ip-filter-mode", "default-nameserver", "nameserver",
                                      "fallback", "proxy-server-nameserver", "direct-nameserver"}));
  EXPECT_EQ(sections(global), (std::vector<std::string>{"Options", "Fake-IP", "Nameserver"}));
  EXPECT_FALSE(global.quickEditOffered());
  // A stored key the page does not offer has no row there.
  container.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    // One key the page offers and one it does not. The row count of 1 shows that the second is
    // left out instead of appearing without a proper place.
    p.dnsOverrideKeys = {DnsOverrideKey::respectRules, DnsOverrideKey::ipv6};
    return p;
  });
  idle();
  EXPECT_EQ(global.rowModel().count(), 1);
  EXPECT_TRUE(row(global, "ipv6"));

  views::ProfileDnsSettings profile(container, kPageProfile);
  idle();
  EXPECT_EQ(offered(profile).size(), 31u);
  EXPECT_EQ(sections(profile),
            (std::vector<std::string>{"Options", "Fake-IP", "Nameserver", "Fallback filter"}));
  EXPECT_TRUE(profile.quickEditOffered());
  profile.add("enhanced-mode");
  idle();
  EXPECT_EQ(row(profile, "enhanced-mode")->options,
            (QStringList{"normal", "fake-ip", "redir-host"}));
  // An empty string means no error. The mode is picked from a menu, so its row raises none even
  // for a text that is not among the options.
  EXPECT_EQ(profile.check(profile.rowModel().rowOf("enhanced-mode"), "x"), "");
  profile.add("ipv6-timeout");
  idle();
  const int timeout = profile.rowModel().rowOf("ipv6-timeout");
  // The limit is the largest signed 32-bit number: 2147483648 is one too many and 2147483647 is
  // just accepted.
  EXPECT_EQ(profile.check(timeout, "2147483648"),
            "IPv6 timeout (ms) must be between 0 and 2147483647");
  EXPECT_EQ(profile.check(timeout, "2147483647"), "");
  // Just the two keys added on this page are stored. The checks wrote nothing, and the keys set in
  // the global patch above did not spill over into the profile.
  EXPECT_EQ(stored().dnsOverrideKeys,
            (DnsOverrideKeys{DnsOverrideKey::enhancedMode, DnsOverrideKey::ipv6Timeout}));
}

TEST_F(CorePages, TheTunPageOffersSevenKeysAndLeavesTheHiddenOnesAsStored) {
  views::ProfileTunSettings page(container, kPageProfile);
  idle();
  EXPECT_EQ(offered(page),
            (std::vector<std::string>{"mtu", "congestion-controller", "route-address",
                                      "route-exclude-address", "dns-hijack", "udp-timeout",
                                      "disable-icmp-forwarding"}));
  EXPECT_EQ(page.note(),
            "Applies to this profile only and takes precedence over the TUN override entries in "
            "the network settings.");
  EXPECT_FALSE(page.quickEditOffered());
  // Keys an import may have set, never offered here: not shown, and kept.
  bench.putProfile(container, [&] {
    // Starts from the stored profile, so only the TUN part differs. Reading it without a check
    // relies on SetUp having stored it.
    Profile p = *container.read(profileProvider(kPageProfile));
    p.overrides.tunOverrideKeys = {TunOverrideKey::strictRoute};
    p.overrides.tun.strictRoute = true;
    return p;
  }());
  idle();
  EXPECT_EQ(page.rowModel().count(), 0);
  page.add("mtu");
  idle();
  ASSERT_TRUE(row(page, "mtu"));
  // A key that was just added shows its default at once, before anything has been entered.
  EXPECT_EQ(row(page, "mtu")->valueText, "9000");
  const int mtu = page.rowModel().rowOf("mtu");
  struct Case {
    const char* entry;
    const char* error;
  };
  // Both limits belong to the range: 1279 is one below it, 65535 is its end and 65536 one above.
  // The last entry has letters in place of zeros and must be refused as no number, not as out of
  // range.
  for (const Case& c :
       {Case{"1279", "MTU must be between 1280 and 65535"}, Case{"65535", ""},
        Case{"65536", "MTU must be between 1280 and 65535"}, Case{"15OO", "MTU must be a number"}})
    EXPECT_EQ(page.check(mtu, c.entry), c.error) << c.entry;
  // Unlike check(), submit() also stores the entry; the empty string again means that it was
  // accepted. The hidden key must survive this write, which is why it was set beforehand.
  EXPECT_EQ(page.submit(mtu, "1500"), "");
  const ProfileOverrides o = stored();
  EXPECT_EQ(o.tun.mtu, 1500);
  EXPECT_TRUE(o.tunOverrideKeys.contains(TunOverrideKey::strictRoute)) << "still in effect";
  EXPECT_TRUE(o.tun.strictRoute);
}

// A profile without overrides gives a page with no rows, and this is the state in which the empty
// title is shown. The keys can be offered in full because none is chosen yet.
TEST_F(CorePages, TheNtpPageStartsEmptyWithTheProfileNoteAndOffersTheSixKeys) {
  views::ProfileNtpSettings page(container, kPageProfile);
  idle();
  EXPECT_TRUE(page.empty());
  EXPECT_EQ(page.emptyTitle(), "No settings yet");
  EXPECT_EQ(page.addTitle(), "Add setting");
  EXPECT_EQ(offered(page), (std::vector<std::string>{"enable", "server", "port", "interval",
                                                     "dialer-proxy", "write-to-system"}));
  EXPECT_TRUE(page.quickEditOffered());
}

// A page's quick edit goes to the one configuration editor hand-off with its section's schema and
// the text shown; leaving with an edit that reads stores it and lets the page close.
TEST_F(CorePages, AQuickEditIsHandedToTheEditorWithItsSchema) {
  std::vector<views::ConfigEdit> edits;
  auto editor = std::make_shared<views::ConfigEditor>();
  // Stands in for the editor by recording the request and returning at once with no text. The edit
  // is therefore not taken from this result, but only through the leave callback that the page
  // handed over.
  editor->edit = [&edits](views::ConfigEdit edit) {
    edits.push_back(edit);
    return async::makeReadyFuture(std::optional<std::string>());
  };
  // Only the editor is replaced in the child container. The profile still lives in the parent, so
  // what the page writes is visible to stored(), which reads there.
  ui::ChildContainer scope(container, {views::configEditorProvider.overrideWithValue(
                                          std::shared_ptr<const views::ConfigEditor>(editor))});
  views::ProfileDnsSettings page(scope.container(), kPageProfile);
  idle();
  page.add("ipv6");
  idle();
  page.quickEdit();
  idle();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].schema, EditorSchema::dns);
  EXPECT_EQ(edits[0].text, page.source()->quickEditText());
  ASSERT_TRUE(edits[0].onLeave) << "a quick edit decides on leaving";
  // Stays empty until the callback has decided, which tells an unanswered question from a refusal
  // to close.
  std::optional<bool> closes;
  edits[0]
      .onLeave("ipv6: true\n", views::EditorContent{})
      .then([&closes](const bool& ok) { closes = ok; })
      .ignore();
  idle();
  EXPECT_EQ(closes, true);
  EXPECT_TRUE(stored().dns.ipv6);
}

TEST_F(CorePages, LeavingAQuickEditThatDoesNotReadAsksWhetherToDiscardIt) {
  views::ProfileDnsSettings page(container, kPageProfile);
  idle();
  page.add("ipv6");
  idle();
  // Taken once and used as the starting text for every attempt, so that each edit is compared with
  // what the user was first shown.
  const std::string shown = page.source()->quickEditText();
  // Calls the leaving step directly, without an editor. The result is empty if the step has not
  // finished once the scheduler is idle.
  auto leave = [&](const std::string& edited) {
    std::optional<bool> closes;
    views::leaveSettingsQuickEdit(page, *page.source(), shown, edited, views::EditorContent{})
        .then([&closes](const bool& ok) { closes = ok; })
        .ignore();
    idle();
    return closes;
  };
  struct Case {
    const char* text;
    const char* error;
    bool discard;
  };
  for (const Case& c : {Case{"ipv7: true\n", "Unknown DNS key: ipv7", true},
                        Case{"- ipv6\n", "The override must be a map of DNS keys", false}}) {
    SCOPED_TRACE(c.text);
    // The reply has to wait in the queue before leaving starts, because the question is asked and
    // answered while leave() runs. One case discards and the other keeps editing, so both ways out
    // are covered.
    dialogs->queued.push_back(c.discard);
    EXPECT_EQ(leave(c.text), c.discard) << "the editor closes only when the user discards";
    ASSERT_FALSE(dialogs->shown.empty());
    const QString text = dialogs->shown.back().text;
    EXPECT_TRUE(text.startsWith(c.error)) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\nDiscard the changes?")) << text.toStdString();
    EXPECT_TRUE(dialogs->shown.back().destructive);
    // Whether the user discards or stays, an edit that cannot be read leaves the stored keys as
    // they were.
    EXPECT_EQ(stored().dnsOverrideKeys, (DnsOverrideKeys{DnsOverrideKey::ipv6}));
  }
  // The count is remembered so that the next two attempts can be shown to ask nothing: one leaves
  // the text unchanged, the other changes it to something that reads.
  const size_t asked = dialogs->shown.size();
  EXPECT_EQ(leave(shown), true) << "unchanged: it closes";
  EXPECT_EQ(leave("ipv6: true\n"), true);
  EXPECT_EQ(dialogs->shown.size(), asked) << "no question for an edit that reads";
  EXPECT_TRUE(stored().dns.ipv6);
}

TEST_F(CorePages, TheSnifferPageOffersItsSwitchesAndListsAndItsQuickEditSetsAProtocol) {
  views::ProfileSnifferSettings page(container, kPageProfile);
  idle();
  EXPECT_EQ(offered(page), (std::vector<std::string>{
                               "enable", "override-destination", "force-dns-mapping",
                               "parse-pure-ip", "force-domain", "skip-domain", "skip-src-address",
                               "skip-dst-address", "sniff.HTTP", "sniff.TLS", "sniff.QUIC"}));
  // The list editor is reached through a row, so the key has to be added first.
  page.add("skip-src-address");
  idle();
  ui::ListEditor* editor = page.listEditor(page.rowModel().rowOf("skip-src-address"));
  ASSERT_TRUE(editor);
  // The quick edit reads a protocol in any case, and the protocol takes effect with no row.
  const std::string shown = page.source()->quickEditText();
  // The call gives back an error if there is one, so false means the edit was stored. The lines
  // are appended to the text shown, which keeps the key added above.
  EXPECT_FALSE(page.source()->applyQuickEdit(shown, shown + "sniff:\n  http:\n    ports: [443]\n"));
  const ProfileOverrides o = stored();
  EXPECT_TRUE(o.snifferOverrideKeys.contains(SnifferOverrideKey::sniffHttp)) << shown;
  EXPECT_EQ(o.sniffer.sniffOf(SnifferOverrideKey::sniffHttp).ports,
            (std::vector<std::string>{"443"}));
  const viewkit::SettingRow* http = row(page, "sniff.HTTP");
  ASSERT_TRUE(http) << "a protocol the quick edit set has its row";
  EXPECT_EQ(http->valueText, "1 item");
}

TEST_F(CorePages, AProtocolIsAddedAtDefaultEditedOnItsOwnPageAndResetWhenRemoved) {
  // Records which pages are asked for and with what arguments, instead of showing them.
  RecordingViewHost host(container);
  views::ProfileSnifferSettings page(container, kPageProfile);
  idle();
  // The protocols follow the plain keys, in their own section.
  const std::vector<std::string> keys = offered(page);
  ASSERT_EQ(keys.size(), 11u);
  // Counting back three from the end relies on the size asserted just before.
  EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
            (std::vector<std::string>{"sniff.HTTP", "sniff.TLS", "sniff.QUIC"}));
  EXPECT_EQ(sections(page), (std::vector<std::string>{"Options", "Protocols"}));
  EXPECT_EQ(page.addableModel().rows().back().title, "QUIC");

  page.add("sniff.HTTP");
  idle();
  const viewkit::SettingRow* http = row(page, "sniff.HTTP");
  ASSERT_TRUE(http);
  EXPECT_EQ(http->title, "HTTP");
  EXPECT_EQ(http->valueText, "Default");
  EXPECT_EQ(http->section, "Protocols");
  EXPECT_TRUE(http->removable);
  EXPECT_EQ(http->footer, "") << "the protocols' section has no footer";
  EXPECT_TRUE(stored().snifferOverrideKeys.contains(SnifferOverrideKey::sniffHttp));

  page.open(page.rowModel().rowOf("sniff.HTTP"));
  ASSERT_EQ(host.pages(), (std::vector<views::PageId>{views::PageId::SniffProtocol}));
  EXPECT_EQ(host.shown[0].args.key, "sniff.HTTP");
  EXPECT_EQ(host.shown[0].args.profileId, QString::number(kPageProfile));

  // Built the way a page is opened: created empty, then given the container and the two arguments
  // the host received. This shows that those arguments are enough to find the right profile and
  // protocol.
  views::SniffProtocolSettings entry;
  entry.runOn(container);
  entry.setProfileId(host.shown[0].args.profileId);
  entry.setProtocol(host.shown[0].args.key);
  idle();
  EXPECT_EQ(entry.title(), "HTTP");
  const viewkit::SettingRow* ports = row(entry, "ports");
  const viewkit::SettingRow* dest = row(entry, "override-destination");
  ASSERT_TRUE(ports && dest);
  EXPECT_EQ(ports->title, "Ports");
  EXPECT_EQ(ports->valueText, "Default");
  EXPECT_EQ(dest->title, "Override destination");
  EXPECT_EQ(dest->valueText, "Default");
  EXPECT_EQ(dest->options, (QStringList{"Default", "Enabled", "Disabled"}));

  // Each port at most 11 characters, each a port or a range.
  ui::ListEditor* editor = entry.listEditor(entry.rowModel().rowOf("ports"));
  ASSERT_TRUE(editor);
  // Eleven characters fit the longest possible range, 65535-65535: five digits, a dash and five
  // digits.
  EXPECT_EQ(editor->maxLength(), 11);
  std::optional<ui::ListEntryForm::Config> asked;
  // Takes the place of the entry dialog, keeps its configuration and answers with no entries, so
  // the list stays unchanged while the check for single entries can be tried on its own.
  editor->setEntryAsk([&asked](const ui::ListEntryForm::Config& c) {
    asked = c;
    return async::makeReadyFuture(std::optional<std::vector<std::string>>());
  });
  editor->add();
  idle();
  ASSERT_TRUE(asked && asked->itemCheck);
  // 65536 is one above the highest port. No value means that the entry is accepted, as for the
  // range below.
  EXPECT_EQ(asked->itemCheck("65536").value_or(QString()),
            "Enter a port or a range such as 443 or 8000-9000");
  EXPECT_FALSE(asked->itemCheck("8080-8880").has_value());

  entry.setItems(entry.rowModel().rowOf("ports"), {"80", "8080-8880"});
  // The number is a position in the options: 0 is Default, 1 Enabled and 2 Disabled. They are
  // stored as no value, true and false, so Default differs from a plain off.
  entry.choose(entry.rowModel().rowOf("override-destination"), 2);
  idle();
  SnifferConfig http1 = stored().sniffer.sniffOf(SnifferOverrideKey::sniffHttp);
  EXPECT_EQ(http1.ports, (std::vector<std::string>{"80", "8080-8880"}));
  EXPECT_EQ(http1.overrideDest, false) << "the choice keeps the ports";
  // Both pages follow the same stored entry, so the count also changes on the page that did not
  // make the edit.
  EXPECT_EQ(row(page, "sniff.HTTP")->valueText, "2 items");
  EXPECT_EQ(row(entry, "ports")->valueText, "2 items");
  entry.choose(entry.rowModel().rowOf("override-destination"), 0);
  idle();
  EXPECT_EQ(stored().sniffer.sniffOf(SnifferOverrideKey::sniffHttp).overrideDest, std::nullopt);

  // Emptying the ports keeps the protocol chosen; removing it resets its entry.
  entry.setItems(entry.rowModel().rowOf("ports"), {});
  idle();
  EXPECT_TRUE(stored().snifferOverrideKeys.contains(SnifferOverrideKey::sniffHttp));
  // Ports and override are both set away from their defaults before the removal. Otherwise the
  // comparison with an empty entry would hold even if nothing were reset.
  entry.setItems(entry.rowModel().rowOf("ports"), {"443"});
  entry.choose(entry.rowModel().rowOf("override-destination"), 1);
  idle();
  page.remove(page.rowModel().rowOf("sniff.HTTP"));
  idle();
  const ProfileOverrides o = stored();
  EXPECT_FALSE(o.snifferOverrideKeys.contains(SnifferOverrideKey::sniffHttp));
  EXPECT_EQ(o.sniffer.sniffOf(SnifferOverrideKey::sniffHttp), SnifferConfig{});
  EXPECT_EQ(row(page, "sniff.HTTP"), nullptr);
}

TEST_F(CorePages, AProtocolTheQuickEditDropsGoesBackToAnEmptyEntry) {
  views::ProfileSnifferSettings page(container, kPageProfile);
  idle();
  page.add("sniff.TLS");
  idle();
  views::SniffProtocolSettings entry(container, kPageProfile, SnifferOverrideKey::sniffTls);
  idle();
  entry.setItems(entry.rowModel().rowOf("ports"), {"443"});
  idle();
  const std::string shown = page.source()->quickEditText();
  // Makes sure the protocol is in the text at first, so that leaving it out of the edit really is
  // a deletion.
  ASSERT_NE(shown.find("TLS"), std::string::npos) << shown;
  // The edited text replaces the whole selection: enable is named and becomes chosen, TLS is
  // missing and is dropped. Its ports must go as well, or adding TLS again later would bring 443
  // back.
  EXPECT_FALSE(page.source()->applyQuickEdit(shown, "enable: true\n"));
  const ProfileOverrides o = stored();
  EXPECT_TRUE(o.snifferOverrideKeys.contains(SnifferOverrideKey::enable));
  EXPECT_FALSE(o.snifferOverrideKeys.contains(SnifferOverrideKey::sniffTls));
  EXPECT_EQ(o.sniffer.sniffOf(SnifferOverrideKey::sniffTls), SnifferConfig{});
}

TEST_F(CorePages, TheMorePageListsItsBuiltSectionsWithTheirStatusAndOpensThem) {
  const auto l10n = currentAppLocalizations();
  views::MoreFacts facts;
  std::vector<views::OverviewRow> rows = views::moreRows(facts, *l10n);
  ASSERT_EQ(rows.size(), 4u);
  std::vector<std::string> texts;
  // Key, title and status are joined into one text per row, so a single comparison covers the
  // order and all three parts.
  for (const auto& r : rows) texts.push_back(r.key + ": " + r.title + " = " + r.status);
  EXPECT_EQ(texts, (std::vector<std::string>{"dialers: Dialer proxy = None", "ntp: NTP = Disabled",
                                             "sniffer: Sniffer = Disabled", "tun: TUN = Default"}));
  // Chosen to reach the special cases: 1200 is shortened to 1.2K, one setting takes the singular,
  // and NTP is switched on and has issues at the same time.
  facts = {.dialers = 1200,
           .dialerIssues = true,
           .ntpIssues = true,
           .ntp = true,
           .sniffer = true,
           .tunSettings = 1};
  rows = views::moreRows(facts, *l10n);
  EXPECT_EQ(rows[0].status, "1.2K proxies");
  EXPECT_EQ(rows[0].tone, views::StatusTone::error);
  EXPECT_EQ(rows[1].status, "Enabled");
  // Issues decide the tone even though the status still reads Enabled. The sniffer is on without
  // issues and stays plain.
  EXPECT_EQ(rows[1].tone, views::StatusTone::error);
  EXPECT_EQ(rows[2].tone, views::StatusTone::plain) << "no active colour on this page";
  EXPECT_EQ(rows[3].status, "1 setting");

  // The overview's More row leads here; the page offers the sections whose page is built.
  EXPECT_EQ(views::overviewPageOf("more"), views::PageId::ProfileMore);
  RecordingViewHost host(container);
  views::CustomMoreSections more(&container);
  more.setProfileId(QString::number(kPageProfile));
  idle();
  std::vector<std::string> keys;
  for (const auto& r : more.rowModel().rows()) keys.push_back(r.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"dialers", "ntp", "sniffer", "tun"}));
  views::ProfileNtpSettings ntp(container, kPageProfile);
  idle();
  ntp.add("enable");
  idle();
  // Adding the key and switching it on are two steps. The More page was built before both and must
  // pick up the new status by itself.
  ntp.toggle(ntp.rowModel().rowOf("enable"), true);
  idle();
  EXPECT_EQ(more.rowModel().find("ntp")->status, "Enabled");
  // Every listed section is opened in turn, so the recorded pages must match the keys in number
  // and order.
  for (const char* key : {"dialers", "ntp", "sniffer", "tun"}) more.openRow(key);
  EXPECT_EQ(host.pages(), (std::vector<views::PageId>{
                              views::PageId::CustomProxyDialers, views::PageId::ProfileNtp,
                              views::PageId::ProfileSniffer, views::PageId::ProfileTun}));
  // Each page opened from here must receive the profile, since it has no other way in this call to
  // know whose settings to edit.
  for (const auto& shown : host.shown)
    EXPECT_EQ(shown.args.profileId, QString::number(kPageProfile));
}

}  // namespace
}  // namespace tw::test
