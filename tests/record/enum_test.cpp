/*
 * Checks the tables that link enum values to names, positions and wire texts, and the readers that
 * turn JSON or plain text back into values. The readers differ mainly in how they treat an unknown
 * or missing value: some fall back, some return nothing and some throw FormatException. Helpers
 * that map texts, modifiers and window widths are checked alongside. KeySet builds on the same
 * enums to read a JSON list into a collection without duplicates.
 */
#include <gtest/gtest.h>

#include "enum/enum.h"
#include "record/key_set.h"

namespace tw {
namespace {

TEST(Enum, NamesPositionsAndTextForms) {
  // The counts are pinned, so adding or removing a value has to be matched here.
  EXPECT_EQ(Enum<LogLevel>::values().size(), 5u);
  EXPECT_EQ(Enum<LogLevel>::text(LogLevel::debug), "LogLevel.debug");
  // Positions count from zero, so mips is the fourth value.
  EXPECT_EQ(Enum<TunStack>::position(TunStack::mips), 3);
  EXPECT_EQ(Enum<TunStack>::wire(TunStack::mips), "mips");
  EXPECT_EQ(Enum<HotAction>::values().size(), 12u);
  EXPECT_EQ(Enum<HotAction>::name(HotAction::exit), "exit");
  EXPECT_EQ(Enum<LoadingTag>::name(LoadingTag::backup_restore), "backup_restore");
  EXPECT_EQ(Enum<FunctionTag>::values().size(), 15u);
  EXPECT_EQ(Enum<DashboardWidget>::name(DashboardWidget::profiles), "profiles");
  EXPECT_EQ(defaultDashboardWidgets().back(), DashboardWidget::serviceStatus);
}

TEST(Enum, WireNames) {
  EXPECT_EQ(Enum<DnsMode>::wire(DnsMode::fakeIp), "fake-ip");
  EXPECT_EQ(Enum<DnsMode>::fromWire("fake-ip"), DnsMode::fakeIp);
  // Only the wire text is accepted; the C++ name of the same value is not.
  EXPECT_FALSE(Enum<DnsMode>::fromWire("fakeIp"));
  EXPECT_EQ(controllerAddress(ExternalControllerStatus::close), "");
  EXPECT_EQ(controllerAddress(ExternalControllerStatus::open), "127.0.0.1:9090");
  // The empty string is the wire text of close, so it must be read as a value and not as a missing
  // one.
  EXPECT_EQ(Enum<ExternalControllerStatus>::readStrict(Json("")), ExternalControllerStatus::close);
  EXPECT_EQ(Enum<ExternalControllerStatus>::readStrict(Json("127.0.0.1:9090")),
            ExternalControllerStatus::open);
  // The whole text has to match. An address that differs only in its port is refused.
  EXPECT_THROW(Enum<ExternalControllerStatus>::readStrict(Json("127.0.0.1:9091")), FormatException);
  EXPECT_EQ(ipVersionValue(IpVersion::ipv4Prefer), "ipv4-prefer");
}

TEST(Enum, ReadingRules) {
  Json unknown("nope");
  // The two defaults serve different cases: the first is for a text that is not known, the second
  // for a missing value, passed as nullptr. Hence off here and always further down.
  EXPECT_EQ(
      Enum<FindProcessMode>::readFallback(&unknown, FindProcessMode::off, FindProcessMode::always),
      FindProcessMode::off);
  EXPECT_EQ(Enum<InterfaceNameMode>::readFallback(&unknown, InterfaceNameMode::clear,
                                                  InterfaceNameMode::follow),
            InterfaceNameMode::clear);
  EXPECT_EQ(
      Enum<FindProcessMode>::readFallback(nullptr, FindProcessMode::off, FindProcessMode::always),
      FindProcessMode::always);
  // The lenient reader reports an unknown text as an empty optional, so the caller can carry on
  // without a value.
  EXPECT_FALSE(Enum<DnsQueryInitiator>::readLenient(&unknown));
  EXPECT_THROW(Enum<HotAction>::readRequired(nullptr), FormatException);
  try {
    Enum<KeyboardModifier>::readRequired(&unknown);
    // Keeps the test from passing when nothing is thrown.
    FAIL();
  } catch (const FormatException& e) {
    EXPECT_STREQ(
        e.what(),
        "`nope` is not one of the supported values: alt, capsLock, control, fn, meta, shift");
  }
  EXPECT_THROW(Enum<RuleProviderFormat>::byName("zip"), FormatException);
  EXPECT_EQ(Enum<RuleProviderFormat>::byName("mrs"), RuleProviderFormat::mrs);
}

TEST(Enum, ProxiesStyleReaders) {
  struct Case {
    std::optional<std::string_view> text;
    ProxyCardType card;
  };
  // Several texts may lead to one card type, as "expand" and "loose" do. An unknown text and no
  // text at all both give standard.
  for (const auto& c : std::vector<Case>{{"loose", ProxyCardType::loose},
                                         {"expand", ProxyCardType::loose},
                                         {"shrink", ProxyCardType::standard},
                                         {"min", ProxyCardType::compact},
                                         {"compact", ProxyCardType::compact},
                                         {"huge", ProxyCardType::standard},
                                         {std::nullopt, ProxyCardType::standard}})
    EXPECT_EQ(proxyCardTypeFromText(c.text), c.card) << c.text.value_or("(none)");
  EXPECT_EQ(proxiesIconStyleFromText("none"), ProxiesIconStyle::hidden);
  EXPECT_EQ(proxiesIconStyleFromText("icon"), ProxiesIconStyle::plain);
  // Any text without a meaning of its own ends as filled, so this reader does not fail on "x".
  EXPECT_EQ(proxiesIconStyleFromText("x"), ProxiesIconStyle::filled);
}

TEST(Enum, ModifiersAndViewModes) {
  EXPECT_EQ(modifierLabel(KeyboardModifier::meta), "⌘");
  EXPECT_EQ(modifierPhysicalKeys(KeyboardModifier::shift).size(), 2u);
  EXPECT_EQ(modifierLabelOrder().front(), KeyboardModifier::fn);
  EXPECT_EQ(editorFontSizeValue(EditorFontSize::extraLarge), 20);
  EXPECT_EQ(viewModeForWidth(600), ViewMode::mobile);
  // The upper bound of laptop is inclusive: 840 still belongs to it and 841 is already desktop.
  EXPECT_EQ(viewModeForWidth(840), ViewMode::laptop);
  EXPECT_EQ(viewModeForWidth(841), ViewMode::desktop);
  // Every ordered comparison with NaN is false, so it fits under no upper bound and has to end in
  // the widest mode.
  EXPECT_EQ(viewModeForWidth(std::nan("")), ViewMode::desktop);
}

TEST(KeySet, ReadsLenientlyInFirstOccurrenceOrderAndComparesAsSet) {
  // The second "error" is a duplicate, "loud" is unknown and 3 is not a text. All three are
  // skipped, which leaves error and debug in the order they first appeared.
  auto set =
      KeySet<LogLevel>::fromJsonList(Json::parse(R"(["error", "debug", "error", "loud", 3])"));
  EXPECT_EQ(set.values(), (std::vector<LogLevel>{LogLevel::error, LogLevel::debug}));
  // Equality ignores the order, while the JSON written below keeps it.
  EXPECT_EQ(set, (KeySet<LogLevel>{LogLevel::debug, LogLevel::error}));
  EXPECT_EQ(set.toJson().dump(), R"(["error","debug"])");
  // Leniency covers the elements only; a value that is not a list is still an error.
  EXPECT_THROW(KeySet<LogLevel>::fromJsonList(Json("error")), FormatException);
}

}  // namespace
}  // namespace tw
