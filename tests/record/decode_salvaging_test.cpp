/*
 * Checks that decodeSalvaging reads a damaged JSON document by dropping the values that cannot be
 * read and keeping the rest. Small records nest lists, other records and a second salvaging
 * reader, and their fields() tables tell fromJson what to expect. The fixture captures the log, so
 * the tests compare both the decoded record and the warning that names the dropped paths. Damage
 * is cut out as narrowly as possible, but a container with nothing left to keep goes as a whole.
 */
#include <gtest/gtest.h>

#include "../models_app/salvage_capture.h"
#include "base/decode_salvaging.h"
#include "enum/settings_enums.h"
#include "record/record.h"

namespace tw {
namespace {

struct Binding {
  // The initial value does not stand in for a missing key: the field is required, so an element
  // without an action cannot be read at all.
  HotAction action = HotAction::start;
  std::vector<KeyboardModifier> modifiers;
  bool operator==(const Binding&) const = default;
  [[maybe_unused]] static constexpr std::string_view recordName = "Binding";
  static const auto& fields() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const auto t = std::make_tuple(field("action", &Binding::action).required(),
                                          field("modifiers", &Binding::modifiers));
    return t;
  }
};

struct Filter {
  // True by default, so a dropped value can be told from one that was read as false.
  bool geoip = true;
  std::string code;
  bool operator==(const Filter&) const = default;
  [[maybe_unused]] static constexpr std::string_view recordName = "Filter";
  static const auto& fields() {
    static const auto t =
        std::make_tuple(field("geoip", &Filter::geoip), field("code", &Filter::code));
    return t;
  }
};

struct Doc {
  // Name and port start with values of their own, which lets the tests see that a dropped key left
  // the default in place.
  std::string name = "n";
  int port = 1;
  std::vector<Binding> hotKeyActions;
  Filter filter;
  bool operator==(const Doc&) const = default;
  [[maybe_unused]] static constexpr std::string_view recordName = "Doc";
  static const auto& fields() {
    static const auto t =
        std::make_tuple(field("name", &Doc::name), field("port", &Doc::port),
                        field("hotKeyActions", &Doc::hotKeyActions), field("filter", &Doc::filter));
    return t;
  }
};

// Salvages an inner Doc under "doc", for nesting.
struct Outer {
  Doc doc;
  bool flag = false;
  bool operator==(const Outer&) const = default;
  [[maybe_unused]] static constexpr std::string_view recordName = "Outer";
  static const auto& fields() {
    // The custom reader salvages doc by itself under the label "inner". Damage inside doc is
    // therefore mended there and does not reach the outer reader as a failure.
    static const auto t = std::make_tuple(field("doc", &Outer::doc).readWith([](const Json& j) {
      return decodeSalvaging<Doc>("inner", j, fromJson<Doc>);
    }),
                                          field("flag", &Outer::flag));
    return t;
  }
};

class Salvage : public ::testing::Test {
 protected:
  // Has to stay ahead of lines, which is a reference into it; members are initialised in the order
  // they are declared.
  test::SalvageCapture capture;
  std::vector<std::string>& lines = capture.lines;
};

TEST_F(Salvage, CleanDocumentReadsWithoutWarning) {
  Doc d = decodeSalvaging<Doc>("config", Json::parse(R"({"name": "x"})"), fromJson<Doc>);
  EXPECT_EQ(d.name, "x");
  EXPECT_TRUE(lines.empty());
}

TEST_F(Salvage, DropsOnlyDamagedValuesAndNamesTheirPaths) {
  // Element 0 is fine without modifiers, element 1 lacks the required action and element 2 has an
  // unknown modifier. In filter only geoip is of the wrong kind.
  Json j = Json::parse(R"({
    "name": 5,
    "port": 80,
    "hotKeyActions": [{"action": "view"}, {"modifiers": ["alt"]}, {"action": "tun", "modifiers": ["hyper"]},
                      {"action": "exit"}],
    "filter": {"geoip": "no", "code": "CN"}
  })");
  Doc d = decodeSalvaging<Doc>("config", j, fromJson<Doc>);
  EXPECT_EQ(d.name, "n");
  EXPECT_EQ(d.port, 80);
  ASSERT_EQ(d.hotKeyActions.size(), 2u);
  // The element read from index 3 has moved up to 1, while the warning below still uses the
  // indexes of the source document.
  EXPECT_EQ(d.hotKeyActions[1].action, HotAction::exit);
  EXPECT_TRUE(d.filter.geoip);
  EXPECT_EQ(d.filter.code, "CN");
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 matches only at the start, so this compares the list of paths and leaves
  // the reason after the colon open.
  EXPECT_EQ(
      lines[0].rfind("Discarded damaged config values name, hotKeyActions[1], hotKeyActions[2], "
                     "filter.geoip: ",
                     0),
      0u)
      << lines[0];
}

TEST_F(Salvage, AnEmptyOrRefusedContainerIsDroppedWhole) {
  // The only list element and the only filter value are damaged, so the warning names the
  // containers and not hotKeyActions[0] or filter.geoip.
  Json j = Json::parse(R"({"hotKeyActions": [{"modifiers": []}], "filter": {"geoip": 1}})");
  Doc d = decodeSalvaging<Doc>("config", j, fromJson<Doc>);
  EXPECT_EQ(d, Doc{});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Discarded damaged config values hotKeyActions, filter: ", 0), 0u)
      << lines[0];
}

TEST_F(Salvage, NestedSalvageLogsOnceAndNotWhileProbing) {
  // The inner damage is salvaged by the inner reader; the outer damage by the outer.
  Json j = Json::parse(R"({"doc": {"name": 1, "port": 2}, "flag": "x"})");
  Outer o = decodeSalvaging<Outer>("outer", j, fromJson<Outer>);
  EXPECT_EQ(o.doc.port, 2);
  EXPECT_FALSE(o.flag);
  // One line per level. Reading doc again while the outer reader looks for its own damage must not
  // repeat the inner warning.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Discarded damaged outer values flag: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Discarded damaged inner values name: ", 0), 0u) << lines[1];

  // Emptied so that the count below covers only the second document, whose outer level is
  // undamaged.
  lines.clear();
  Outer clean =
      decodeSalvaging<Outer>("outer", Json::parse(R"({"doc": {"name": 1}})"), fromJson<Outer>);
  EXPECT_EQ(clean.doc.name, "n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Discarded damaged inner values name: ", 0), 0u);
}

TEST_F(Salvage, FinalFailurePassesToCaller) {
  // The root itself is of the wrong kind, so there is no value whose removal would help and the
  // exception reaches the caller.
  EXPECT_THROW(decodeSalvaging<Doc>("config", Json::array(), fromJson<Doc>), FormatException);
}

}  // namespace
}  // namespace tw
