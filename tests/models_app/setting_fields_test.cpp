#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "enum/core_enums.h"
#include "models/app/app_setting_props.h"
#include "models/clash/patch_clash_config.h"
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
  EXPECT_THROW(settingField<Form>("hidden-count"), std::logic_error);
}

TEST(SettingFields, ValuesAreTheRecordsOwnJsonAndWritesReplaceOneField) {
  Form form;
  EXPECT_EQ(settingField<Form>("level").get(form), Json("error"));
  EXPECT_EQ(settingField<Form>("hosts").defaultValue(), Json::array({"a"}));
  settingField<Form>("level").set(form, Json("debug"));
  settingField<Form>("port").set(form, Json(80));
  Form expected;
  expected.level = LogLevel::debug;
  expected.port = 80;
  EXPECT_EQ(form, expected);
  // A value of the wrong kind is refused and leaves the record as it was.
  EXPECT_THROW(settingField<Form>("on").set(form, Json("yes")), FormatException);
  EXPECT_THROW(settingField<Form>("level").set(form, Json("loud")), FormatException);
  EXPECT_EQ(form, expected);
}

TEST(SettingFields, ChoicesOfferTheEnumerationOrTheirOwnValues) {
  EXPECT_EQ(settingField<Form>("level").options,
            (std::vector<Json>{"debug", "info", "warning", "error", "silent"}));
  const auto& timeout = settingField<AppSettingProps>("delayTestTimeout");
  EXPECT_EQ(timeout.options, (std::vector<Json>{500, 1000, 2000, 5000, 8000}));
  EXPECT_EQ(timeout.meta->optionFormat, "{} ms");
  EXPECT_EQ(timeout.defaultValue(), Json(8000));
  EXPECT_EQ(settingField<PatchClashConfig>("log-level").defaultValue(), Json("error"));
}

TEST(SettingFields, TheApplicationSettingsCarryTheGeneralPagesRows) {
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
  const SettingMeta port = setting::meta(setting::Number{"port", 1, 65535});
  const SettingMeta text = setting::meta(setting::Text{"account"});
  const SettingMeta optional = setting::meta(setting::Text{"account", 0, true});
  struct Case {
    const SettingMeta* meta;
    std::string entry;
    EntryProblem problem;
    Json value;
  };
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

}  // namespace
}  // namespace tw
