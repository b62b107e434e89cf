/*
 * Checks how records describe their editable fields as settings rows, and how text typed into such
 * a row is judged. A small sample record shows the mechanism: its field table pairs some members
 * with a setting kind, and the lookups find those rows, read and write them as JSON and give their
 * defaults. The same lookups are then run over the application's real records, comparing titles,
 * limits, options and defaults with fixed expectations. The entry tests take limits from row
 * metadata and feed strings to checkSettingEntry, which returns a problem code and a parsed value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enum/core_enums.h"
#include "models/app/app_setting_props.h"
#include "models/clash/dns.h"
#include "models/clash/ntp.h"
#include "models/clash/patch_clash_config.h"
#include "models/clash/profile_tun.h"
#include "models/clash/sniffer.h"
#include "models/clash/tun.h"
#include "record/record.h"
#include "record/setting_check.h"
#include "record/setting_fields.h"

namespace tw {
namespace {

// Each kind takes only the member types it can edit; a mismatch does not compile.
static_assert(SettingKindFits<setting::Toggle, bool>);
static_assert(!SettingKindFits<setting::Toggle, int>);
static_assert(SettingKindFits<setting::Number, int64_t>);
static_assert(!SettingKindFits<setting::Number, bool>);
static_assert(SettingKindFits<setting::Text, std::optional<std::string>>);
static_assert(!SettingKindFits<setting::Text, int>);
static_assert(SettingKindFits<setting::List, std::vector<std::string>>);
static_assert(SettingKindFits<setting::Choice, LogLevel>);
static_assert(!SettingKindFits<setting::Choice, bool>);
// A plain bool is refused as a choice, but an optional one fits because it has a third state.
// SnifferConfig's override-destination, checked further down, offers null, true and false this
// way.
static_assert(SettingKindFits<setting::Choice, std::optional<bool>>);
static_assert(SettingKindFits<setting::Map, OrderedMap<std::string>>);
static_assert(!SettingKindFits<setting::Map, std::vector<std::string>>);
// A vector alone is not enough for a list row: the items must be strings, so a list of integers is
// refused.
static_assert(!SettingKindFits<setting::List, std::vector<int64_t>>);

// Sample record whose member initialisers serve as the field defaults, so changing one changes
// what defaultValue() must return below. The defaulted equality lets a test compare whole records
// and so notice a write that touched a second field.
struct Form {
  bool on = true;
  int64_t port = 7890;
  std::string name = "core";
  std::vector<std::string> hosts{"a"};
  LogLevel level = LogLevel::error;
  int hiddenCount = 0;  // no settings row
  bool operator==(const Form&) const = default;
  static constexpr std::string_view recordName = "Form";
  static const auto& fields() {
    // Built on the first call and then shared, so callers may hold references into it. The order
    // of the entries matters: the listing test expects the rows in exactly this order, with
    // hidden-count left out because it has no setting attached.
    static const auto t =
        std::make_tuple(field("on", &Form::on).setting(setting::Toggle{"autoRun"}),
                        field("hidden-count", &Form::hiddenCount),
                        field("port", &Form::port).setting(setting::Number{"port", 1, 65535, 5}),
                        field("name", &Form::name).setting(setting::Text{"account", 128}),
                        field("hosts", &Form::hosts).setting(setting::List{"hosts"}),
                        field("level", &Form::level).setting(setting::Choice{"logLevel"}));
    return t;
  }
};

TEST(SettingFields, ListsTheTableFieldsWithSettingsInTableOrder) {
  std::vector<std::string> keys;
  for (const auto& f : settingFields<Form>()) keys.emplace_back(f.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"on", "port", "name", "hosts", "level"}));
  const auto& port = settingField<Form>("port");
  EXPECT_EQ(port.meta->kind, SettingKind::number);
  EXPECT_EQ(port.meta->label, "port");
  EXPECT_EQ(port.meta->min, 1);
  EXPECT_EQ(port.meta->max, 65535);
  // The key is in the field table but carries no setting, so looking it up as a row throws instead
  // of returning a row without metadata.
  EXPECT_THROW(settingField<Form>("hidden-count"), std::logic_error);
}

TEST(SettingFields, ValuesAreTheRecordsOwnJsonAndWritesReplaceOneField) {
  Form form;
  // An enumeration travels as its name, so the row yields the string "error" and not a number.
  EXPECT_EQ(settingField<Form>("level").get(form), Json("error"));
  // The default comes from a default-made record and not from the form at hand, hence the one-item
  // list of the hosts initialiser.
  EXPECT_EQ(settingField<Form>("hosts").defaultValue(), Json::array({"a"}));
  settingField<Form>("level").set(form, Json("debug"));
  settingField<Form>("port").set(form, Json(80));
  // Starts from the defaults and repeats just the two writes, so the comparison also proves that
  // on, name, hosts and hiddenCount stayed untouched.
  Form expected;
  expected.level = LogLevel::debug;
  expected.port = 80;
  EXPECT_EQ(form, expected);
  // A value of the wrong kind is refused and leaves the record as it was.
  EXPECT_THROW(settingField<Form>("on").set(form, Json("yes")), FormatException);
  // The value has the right JSON type here, a string, but names no log level. It is refused like a
  // wrong type, and the next line shows that the earlier "debug" survived.
  EXPECT_THROW(settingField<Form>("level").set(form, Json("loud")), FormatException);
  EXPECT_EQ(form, expected);
}

TEST(SettingFields, ChoicesOfferTheEnumerationOrTheirOwnValues) {
  // The row was declared with a label alone, so its options are the names of the enumeration, in
  // this order. The field's default, "error", need not come first.
  EXPECT_EQ(settingField<Form>("level").options,
            (std::vector<Json>{"debug", "info", "warning", "error", "silent"}));
  const auto& timeout = settingField<AppSettingProps>("delayTestTimeout");
  // These options are the row's own numbers. The unit lives in optionFormat, so what is stored
  // stays a bare integer such as 500 while the format holds the "ms".
  EXPECT_EQ(timeout.options, (std::vector<Json>{500, 1000, 2000, 5000, 8000}));
  EXPECT_EQ(timeout.meta->optionFormat, "{} ms");
  EXPECT_EQ(timeout.defaultValue(), Json(8000));
  EXPECT_EQ(settingField<PatchClashConfig>("log-level").defaultValue(), Json("error"));
}

TEST(SettingFields, TheApplicationSettingsCarryTheGeneralPagesRows) {
  // Pairs of record key and row title. They are usually the same word, but closeConnections is
  // titled autoCloseConnections and openLogs is titled logcat, so one cannot be derived from the
  // other.
  const std::pair<const char*, const char*> rows[] = {
      {"autoLaunch", "autoLaunch"},
      {"silentLaunch", "silentLaunch"},
      {"autoRun", "autoRun"},
      {"minimizeOnExit", "minimizeOnExit"},
      {"checkCertificate", "checkCertificate"},
      {"closeConnections", "autoCloseConnections"},
      {"onlyStatisticsProxy", "onlyStatisticsProxy"},
      {"openLogs", "logcat"},
  };
  for (const auto& [key, label] : rows) {
    const auto& f = settingField<AppSettingProps>(key);
    EXPECT_EQ(f.meta->kind, SettingKind::toggle) << key;
    EXPECT_EQ(f.meta->label, label) << key;
  }
}

TEST(SettingEntry, TrimsChecksEmptinessAndHoldsNumbersToTheirBounds) {
  // The cases below keep pointers to these three metadata objects, so they must stay alive until
  // the loop ends.
  const SettingMeta port = setting::meta(setting::Number{"port", 1, 65535});
  const SettingMeta text = setting::meta(setting::Text{"account"});
  // The third argument permits an empty entry. That is why "" passes for this row and gives an
  // empty string, while the plain text row above reports a blank entry as empty.
  const SettingMeta optional = setting::meta(setting::Text{"account", 0, true});
  struct Case {
    const SettingMeta* meta;
    std::string entry;
    EntryProblem problem;
    // Stays null for a refused entry, so the comparison also proves that no half-parsed number is
    // handed back along with a problem.
    Json value;
  };
  // Spaces around an entry are dropped, those inside are not: "  a b " becomes "a b", but "8 0" is
  // no number. Hexadecimal is read too, so "0x50" gives 5 * 16 = 80. A number that parses but
  // breaks the bounds, such as "-80", is outOfRange, whereas twenty nines do not fit 64 bits and
  // count as notNumber.
  const Case cases[] = {
      {&port, " 80 ", EntryProblem::none, 80},
      {&port, "0x50", EntryProblem::none, 80},
      {&port, "+443", EntryProblem::none, 443},
      {&port, "1", EntryProblem::none, 1},
      {&port, "65535", EntryProblem::none, 65535},
      {&port, "0", EntryProblem::outOfRange, {}},
      {&port, "65536", EntryProblem::outOfRange, {}},
      {&port, "-80", EntryProblem::outOfRange, {}},
      {&port, "99999999999999999999", EntryProblem::notNumber, {}},
      {&port, "abc", EntryProblem::notNumber, {}},
      {&port, "8 0", EntryProblem::notNumber, {}},
      {&port, "0x", EntryProblem::notNumber, {}},
      {&port, "", EntryProblem::empty, {}},
      {&port, "   ", EntryProblem::empty, {}},
      {&text, "  a b ", EntryProblem::none, "a b"},
      {&text, " \t", EntryProblem::empty, {}},
      {&optional, "", EntryProblem::none, ""},
      {&optional, " x ", EntryProblem::none, "x"},
  };
  for (const auto& c : cases) {
    const SettingEntry e = checkSettingEntry(*c.meta, c.entry);
    EXPECT_EQ(e.problem, c.problem) << "\"" << c.entry << "\"";
    EXPECT_EQ(e.value, c.value) << "\"" << c.entry << "\"";
  }
}

// Every settings field of a record: a title, and a default its own row would accept as it is.
struct FieldSummary {
  // Holds its own copy of the key, so the message text does not depend on the field table.
  std::string key;
  // Borrowed from the field's row, not owned by the summary.
  const SettingMeta* meta;
  Json defaultValue;
  std::vector<Json> options;
};

// Turns the rows of one record type into plain values. The field descriptions depend on T, so
// without this step records of different types could not share the one table and loop of the next
// test.
template <class T>
std::vector<FieldSummary> summaries() {
  std::vector<FieldSummary> out;
  for (const auto& f : settingFields<T>())
    out.push_back({std::string(f.key), f.meta, f.defaultValue(), f.options});
  return out;
}

TEST(SettingFields, EverySectionFieldHasATitleAKindAndADefaultItsRowAccepts) {
  const std::pair<const char*, std::vector<FieldSummary>> records[] = {
      {"Ntp", summaries<Ntp>()},
      {"Sniffer", summaries<Sniffer>()},
      {"SnifferConfig", summaries<SnifferConfig>()},
      {"ProfileTun", summaries<ProfileTun>()},
      {"Tun", summaries<Tun>()},
      {"Dns", summaries<Dns>()},
      {"FallbackFilter", summaries<FallbackFilter>()},
  };
  for (const auto& [record, fields] : records) {
    // Without this check a record whose rows had all vanished would pass, since the inner loop
    // would have nothing to look at.
    EXPECT_FALSE(fields.empty()) << record;
    for (const FieldSummary& f : fields) {
      // Names record and key in each message, because the same key, such as "enable", occurs in
      // several records.
      const std::string where = std::string(record) + " " + f.key;
      const SettingMeta& m = *f.meta;
      EXPECT_FALSE(m.label.empty()) << where;
      const Json& d = f.defaultValue;
      switch (m.kind) {
        case SettingKind::toggle:
          EXPECT_TRUE(d.is_boolean()) << where;
          break;
        case SettingKind::number: {
          // Must be fatal: the get<int64_t>() below relies on an integer. A fatal failure leaves
          // the whole test, so the fields after this one are not examined in that run.
          ASSERT_TRUE(d.is_number_integer()) << where;
          EXPECT_LE(m.min, m.max) << where;
          // The default typed back in passes the row's own check.
          const SettingEntry e = checkSettingEntry(m, std::to_string(d.get<int64_t>()));
          EXPECT_EQ(e.problem, EntryProblem::none) << where;
          // The length limit has to leave room for the largest permitted number: a maximum of
          // 65535 has five digits, so a limit of 4 would make it impossible to type.
          EXPECT_LE(std::to_string(m.max).size(), static_cast<size_t>(m.maxLength)) << where;
          break;
        }
        case SettingKind::text: {
          ASSERT_TRUE(d.is_string()) << where;
          const auto text = d.get<std::string>();
          // An empty default is allowed only if the row itself accepts an empty entry; otherwise
          // the user could not confirm the value already there.
          EXPECT_TRUE(!text.empty() || m.allowEmpty) << where;
          // A limit of 0 stands for no limit. The size is counted in bytes, not in visible
          // characters.
          EXPECT_TRUE(m.maxLength == 0 || static_cast<int>(text.size()) <= m.maxLength) << where;
          break;
        }
        case SettingKind::choice:
          EXPECT_FALSE(f.options.empty()) << where;
          // Compares JSON values, so an optional choice whose default is null needs null among its
          // options.
          EXPECT_NE(std::find(f.options.begin(), f.options.end(), d), f.options.end())
              << where << ": the default is one of the options";
          // Labels may be left out altogether, but when given there must be one per option.
          EXPECT_TRUE(m.optionLabels.empty() || m.optionLabels.size() == f.options.size()) << where;
          break;
        case SettingKind::list:
          ASSERT_TRUE(d.is_array()) << where;
          // For a list the limit applies to each item's text, as the loop below uses it, and not
          // to the number of items. Here 0 is not accepted as a limit, unlike for text rows.
          EXPECT_GT(m.maxLength, 0) << where;
          for (const auto& item : d) {
            ASSERT_TRUE(item.is_string()) << where;
            EXPECT_LE(static_cast<int>(item.get<std::string>().size()), m.maxLength) << where;
          }
          break;
        case SettingKind::map:
          EXPECT_TRUE(d.is_object()) << where;
          // Map rows limit keys and values separately: keyMaxLength for the key, maxLength for the
          // value.
          EXPECT_GT(m.keyMaxLength, 0) << where;
          EXPECT_GT(m.maxLength, 0) << where;
          break;
        case SettingKind::decimal:
          ASSERT_TRUE(d.is_number()) << where;
          // Decimal rows keep their bounds in lowest and highest, apart from the integer min and
          // max that number rows use.
          EXPECT_LE(m.lowest, d.get<double>()) << where;
          EXPECT_LE(d.get<double>(), m.highest) << where;
          break;
        case SettingKind::secret:
          EXPECT_TRUE(d.is_string()) << where;
          break;
        case SettingKind::page:
          // Records a failure without leaving the test, so the remaining fields are still checked.
          ADD_FAILURE() << where << ": a page's key is offered by its page, not by a field table";
          break;
      }
    }
  }
}

TEST(SettingFields, NtpSnifferAndTunRowsCarryTheirTitlesLimitsAndDescriptions) {
  struct Row {
    // A function instead of a pointer, so that rows of different record types fit one table and
    // the lookup happens only when the loop calls it.
    std::function<const SettingMeta*()> meta;
    // Used in failure messages only; the lookup uses the key captured in meta, so the two have to
    // be kept alike by hand.
    const char* key;
    SettingKind kind;
    const char* label;
    // Both are 0 for the kinds without numeric bounds, and the loop compares them for those rows
    // too.
    int64_t min, max;
    int maxLength;
    const char* description;
  };
  // Each helper fixes the record type and returns a closure that copies the pointer k. The keys
  // passed in are string literals, so the pointer is still good when the loop runs.
  auto ntp = [](const char* k) { return [k] { return settingField<Ntp>(k).meta; }; };
  auto sniffer = [](const char* k) { return [k] { return settingField<Sniffer>(k).meta; }; };
  auto tun = [](const char* k) { return [k] { return settingField<ProfileTun>(k).meta; }; };
  using K = SettingKind;
  const Row rows[] = {
      {ntp("enable"), "enable", K::toggle, "status", 0, 0, 0, "ntpStatusDesc"},
      {ntp("server"), "server", K::text, "server", 0, 0, 512, ""},
      {ntp("port"), "port", K::number, "port", 1, 65535, 5, ""},
      {ntp("interval"), "interval", K::number, "ntpInterval", 1, 2147483647, 10, ""},
      {ntp("dialer-proxy"), "dialer-proxy", K::text, "dialerProxy", 0, 0, 64, "dialerProxyDesc"},
      {ntp("write-to-system"), "write-to-system", K::toggle, "writeToSystem", 0, 0, 0,
       "writeToSystemDesc"},
      {sniffer("enable"), "enable", K::toggle, "status", 0, 0, 0, "snifferStatusDesc"},
      {sniffer("override-destination"), "override-destination", K::toggle, "overrideDestination", 0,
       0, 0, "overrideDestinationDesc"},
      {sniffer("force-dns-mapping"), "force-dns-mapping", K::toggle, "forceDnsMapping", 0, 0, 0,
       "forceDnsMappingDesc"},
      {sniffer("parse-pure-ip"), "parse-pure-ip", K::toggle, "parsePureIp", 0, 0, 0,
       "parsePureIpDesc"},
      {sniffer("force-domain"), "force-domain", K::list, "forceDomain", 0, 0, 512,
       "forceDomainDesc"},
      {sniffer("skip-domain"), "skip-domain", K::list, "skipDomain", 0, 0, 512, "skipDomainDesc"},
      {sniffer("skip-src-address"), "skip-src-address", K::list, "skipSrcAddress", 0, 0, 64, ""},
      {sniffer("skip-dst-address"), "skip-dst-address", K::list, "skipDstAddress", 0, 0, 64, ""},
      {[] { return settingField<SnifferConfig>("ports").meta; }, "ports", K::list, "ports", 0, 0,
       11, ""},
      {tun("mtu"), "mtu", K::number, "MTU", 1280, 65535, 10, ""},
      {tun("congestion-controller"), "congestion-controller", K::choice, "congestionController", 0,
       0, 0, "congestionControllerDesc"},
      {tun("route-address"), "route-address", K::list, "routeAddress", 0, 0, 64, ""},
      {tun("route-exclude-address"), "route-exclude-address", K::list, "routeExcludeAddress", 0, 0,
       64, ""},
      {tun("dns-hijack"), "dns-hijack", K::list, "dnsHijacking", 0, 0, 255, "dnsHijackDesc"},
      {tun("udp-timeout"), "udp-timeout", K::number, "udpTimeout", 1, 2147483647, 10,
       "udpTimeoutDesc"},
      {tun("disable-icmp-forwarding"), "disable-icmp-forwarding", K::toggle,
       "disableIcmpForwarding", 0, 0, 0, "disableIcmpForwardingDesc"},
      {[] { return settingField<Tun>("enable").meta; }, "enable", K::toggle, "tun", 0, 0, 0, ""},
      {[] { return settingField<Tun>("stack").meta; }, "stack", K::choice, "stackMode", 0, 0, 0,
       ""},
  };
  for (const Row& r : rows) {
    const SettingMeta& m = *r.meta();
    EXPECT_EQ(m.kind, r.kind) << r.key;
    EXPECT_EQ(m.label, r.label) << r.key;
    EXPECT_EQ(m.min, r.min) << r.key;
    EXPECT_EQ(m.max, r.max) << r.key;
    EXPECT_EQ(m.maxLength, r.maxLength) << r.key;
    EXPECT_EQ(m.description, r.description) << r.key;
  }
  // Choices offered in the order the pages show them.
  EXPECT_EQ(settingField<ProfileTun>("congestion-controller").options,
            (std::vector<Json>{"cubic", "reno", "bbr", "bbr3"}));
  EXPECT_EQ(settingField<Tun>("stack").options,
            (std::vector<Json>{"gvisor", "system", "mixed", "mips"}));
  const auto& destination = settingField<SnifferConfig>("override-destination");
  // Null stands first as the state where nothing was chosen, and the next line confirms it is also
  // the default.
  EXPECT_EQ(destination.options, (std::vector<Json>{nullptr, true, false}));
  EXPECT_EQ(destination.defaultValue(), Json()) << "no choice: the default";
  // Keys no page offers carry no row; the protocols open pages of their own.
  for (const char* key : {"strict-route", "gso", "include-interface", "exclude-interface",
                          "include-uid", "exclude-uid", "exclude-src-port", "exclude-dst-port"})
    EXPECT_THROW(settingField<ProfileTun>(key), std::logic_error) << key;
  // This key belongs to the record, yet it opens a page and has no row, so the lookup throws.
  EXPECT_THROW(settingField<Sniffer>("sniff"), std::logic_error);
  // The two policy maps are map rows with the editors' key and value limits.
  for (const char* key : {"nameserver-policy", "proxy-server-nameserver-policy"}) {
    const SettingMeta& m = *settingField<Dns>(key).meta;
    EXPECT_EQ(m.kind, SettingKind::map) << key;
    EXPECT_EQ(m.keyMaxLength, 512) << key;
    EXPECT_EQ(m.maxLength, 2048) << key;
  }
  EXPECT_EQ(settingField<Dns>("nameserver-policy").meta->label, "Nameserver Policy");
  // The general page's hosts table is one too, on the patch itself.
  const SettingMeta& hosts = *settingField<PatchClashConfig>("hosts").meta;
  EXPECT_EQ(hosts.kind, SettingKind::map);
  EXPECT_EQ(hosts.label, "Hosts");
  EXPECT_EQ(hosts.keyMaxLength, 512);
  EXPECT_EQ(hosts.maxLength, 2048);
}

TEST(SettingEntry, TheNewSectionsNumbersHoldTheirBounds) {
  struct Case {
    const SettingMeta* meta;
    const char* entry;
    EntryProblem problem;
  };
  // Takes the bounds from the real records, so a changed limit in a field table shows up here as a
  // changed verdict.
  const SettingMeta& port = *settingField<Ntp>("port").meta;
  const SettingMeta& interval = *settingField<Ntp>("interval").meta;
  const SettingMeta& mtu = *settingField<ProfileTun>("mtu").meta;
  const SettingMeta& udp = *settingField<ProfileTun>("udp-timeout").meta;
  const SettingMeta& server = *settingField<Ntp>("server").meta;
  // The limits are probed on both sides: 2147483647 passes for the interval and 2147483648 does
  // not. For the MTU, -4294965896 would wrap to 1400 in 32 bits and look valid. "0x500" is 1280,
  // the lowest MTU allowed. The largest 64-bit number is still read and found out of range, while
  // one more is notNumber. The server row accepts a blank entry.
  const Case cases[] = {
      {&port, "0", EntryProblem::outOfRange},
      {&port, "65536", EntryProblem::outOfRange},
      {&port, " 123 ", EntryProblem::none},
      {&interval, "2147483647", EntryProblem::none},
      {&interval, "2147483648", EntryProblem::outOfRange},
      {&interval, "0", EntryProblem::outOfRange},
      // Read in 64 bits: ten digits that would wrap to 1 or 1000 in 32 bits stay out of range.
      {&interval, "4294967297", EntryProblem::outOfRange},
      {&mtu, "4294968296", EntryProblem::outOfRange},
      {&mtu, "-4294965896", EntryProblem::outOfRange},
      {&interval, "9223372036854775807", EntryProblem::outOfRange},
      {&interval, "-9223372036854775808", EntryProblem::outOfRange},
      {&interval, "9223372036854775808", EntryProblem::notNumber},
      {&interval, "0x7fffffff", EntryProblem::none},
      {&interval, "0x80000000", EntryProblem::outOfRange},
      {&mtu, "1279", EntryProblem::outOfRange},
      {&mtu, "65535", EntryProblem::none},
      {&mtu, "0x500", EntryProblem::none},
      {&udp, "0", EntryProblem::outOfRange},
      {&udp, "five", EntryProblem::notNumber},
      {&server, " ", EntryProblem::none},
      {&server, " time.example ", EntryProblem::none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(checkSettingEntry(*c.meta, c.entry).problem, c.problem) << "\"" << c.entry << "\"";
  // The accepted value is the trimmed text, so the spaces typed around a host name never reach the
  // record.
  EXPECT_EQ(checkSettingEntry(server, " time.example ").value, "time.example");
}

}  // namespace
}  // namespace tw
