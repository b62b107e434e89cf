// The forms a settings entry must take, and a page refusing an entry, or a list editor an item,
// in the catalog's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/value_holder.h"
#include "record/record.h"
#include "viewkit/setting_checks.h"
#include "viewkit/settings_page.h"

namespace tw::viewkit {
namespace {

// settingFormProblem answers with a catalog key, or with an empty string when the text fits the
// form, so passes stands for an empty answer. It does not trim: " 80" is refused here, while the
// page in the next test takes an entry with spaces around it.
TEST(SettingChecks, EachFormAcceptsWhatItShouldAndNothingElse) {
  struct Case {
    SettingCheck check;
    std::string text;
    bool passes;
  };
  using C = SettingCheck;
  // Edges worth keeping: port 0 passes as a range but not in a listen address; an address with
  // colons needs brackets before a port, so [::1]:53 passes and ::1:53 does not; a matcher's
  // prefix ignores case and may have nothing after it; a CIDR length of 08 is refused where 8
  // passes.
  const Case cases[] = {
      {C::portRange, "443", true},
      {C::portRange, "8000-9000", true},
      {C::portRange, "0", true},
      {C::portRange, "9000-8000", true},  // the larger first is taken as it is
      {C::portRange, "65536", false},
      {C::portRange, "80-70000", false},
      {C::portRange, "-80", false},
      {C::portRange, "80-", false},
      {C::portRange, " 80", false},
      {C::portRange, "", false},
      {C::listenAddress, "0.0.0.0:1053", true},
      {C::listenAddress, ":1053", true},
      {C::listenAddress, "dns.local:53", true},
      {C::listenAddress, "[::1]:53", true},
      {C::listenAddress, "::1:53", false},
      {C::listenAddress, "0.0.0.0", false},
      {C::listenAddress, "0.0.0.0:0", false},
      {C::listenAddress, "0.0.0.0:65536", false},
      {C::host, "time.example.com", true},
      {C::host, "192.168.1.1", true},
      {C::host, "fe80::1", true},
      {C::host, std::string(254, 'a'), false},
      {C::host, "a..b", false},
      {C::host, "-a.example", false},
      {C::host, ".example", false},
      {C::host, "", false},
      {C::cidr, "10.0.0.0/8", true},
      {C::cidr, "10.0.0.0/33", false},
      {C::cidr, "10.0.0.1", false},
      {C::ipMatcher, "GeoIP:CN", true},
      {C::ipMatcher, "rule-set:lan", true},
      {C::ipMatcher, "RULE-SET:Lan", true},
      {C::ipMatcher, "geoip:", true},
      {C::ipMatcher, "geo-ip:cn", false},
      {C::cidr, "10.0.0.0/08", false},
      {C::ipMatcher, "10.0.0.0/8", true},
      {C::ipMatcher, "10.0.0.0/33", false},
      {C::ipMatcher, "10.0.0.1", false},
  };
  // One assertion serves the whole table, so the failure message carries the check's number and
  // the text to tell the cases apart.
  for (const auto& c : cases)
    EXPECT_EQ(settingFormProblem(c.check, c.text).empty(), c.passes)
        << static_cast<int>(c.check) << " \"" << c.text << "\"";
  EXPECT_EQ(settingFormProblem(C::none, "anything"), "");
  // The answer is a key, not the words shown. A matcher answers with the CIDR key although it also
  // takes geoip: and rule-set: prefixes.
  EXPECT_EQ(settingFormProblem(C::portRange, "x"), "invalidPortRangeContent");
  EXPECT_EQ(settingFormProblem(C::ipMatcher, "x"), "invalidCidrContent");
}

// The default server fits the host form and differs from the entries tried below, so a refused
// entry that got stored would show as a changed value.
struct Remote {
  std::string server = "time.example";
  std::vector<std::string> routes;
  bool operator==(const Remote&) const = default;
  static constexpr std::string_view recordName = "Remote";
  static const auto& fields() {
    static const auto t = std::make_tuple(
        field("server", &Remote::server)
            .setting(setting::Text{.label = "server",
                                   .maxLength = 64,
                                   .allowEmpty = true,
                                   .check = SettingCheck::host}),
        field("routes", &Remote::routes)
            .setting(setting::List{
                .label = "routeAddress", .maxLength = 64, .check = SettingCheck::cidr}));
    return t;
  }
};
TW_VALUE_HOLDER(RemoteHolder, Remote, Remote{});
const state::NotifierProvider<RemoteHolder> remoteProvider("remoteProvider",
                                                           state::Lifetime::keepAlive);

TEST(SettingChecks, APageWordsTheRefusalAndLetsAnAllowedEmptyEntryBe) {
  async::VirtualScheduler scheduler;
  state::Container container;
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  struct Page : SettingsPage {
    explicit Page(state::Container& c) : SettingsPage(&c) {
      // The order of the keys gives the row numbers used below: 0 is server, 1 is routes.
      fields(remoteProvider, {"server", "routes"});
      finish();
    }
  } page(container);
  EXPECT_EQ(page.check(0, "a..b"), "Enter a domain or an IP address");
  EXPECT_EQ(page.submit(0, " a..b "), "Enter a domain or an IP address");
  EXPECT_EQ(page.check(0, " ntp.example "), "");
  // allowEmpty has to win over the form here, since settingFormProblem by itself refuses an empty
  // host.
  EXPECT_EQ(page.check(0, ""), "") << "an allowed empty entry has no form";
  container.flush();
  // Of the calls above only submit could store, and its entry was refused; the passing ones were
  // mere checks.
  EXPECT_EQ(container.read(remoteProvider).server, "time.example") << "nothing stored";

  // The page's own opening carries the check: an entry kept from elsewhere shows its problem.
  page.setItems(1, {"10.0.0.1", "10.0.0.0/8"});
  container.flush();
  ui::ListEditor* editor = page.listEditor(1);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->rowModel().at(0).subtitle,
            "Enter an IP range in CIDR form such as 192.168.0.0/16");
  EXPECT_EQ(editor->rowModel().at(1).subtitle, "");
}

}  // namespace
}  // namespace tw::viewkit
