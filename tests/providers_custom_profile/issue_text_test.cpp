// Issue texts in English: every kind's message, the list form with bullets, the save alert title.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "providers/custom_profile/issue_text.h"

namespace tw {
namespace {

// Turns issue values into English texts and compares them word for word, so a change to a message
// or to its placeholders shows up here. The suite loads the English localizations once, and each
// test passes them to the message functions through l10n().
class IssueTextTest : public ::testing::Test {
 protected:
  // Must run before any test, because l10n() dereferences the current localizations unchecked.
  // Inside this class l10n:: still names the namespace, since a name before :: is looked up
  // without regard to functions.
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  const AppLocalizations& l10n() const { return *currentAppLocalizations(); }
};

TEST_F(IssueTextTest, EveryKindHasItsMessage) {
  struct Case {
    CustomIssue issue;
    const char* expected;
  };
  // The first field of InvalidFilterIssue picks the opening words, "Filter" or "Exclude filter",
  // and the second is appended as given. Names in a group loop are joined with › in path order,
  // names of missing things with commas.
  const std::vector<Case> cases = {
      {DialerLoopIssue{"A", "B"}, "A dials through B, which leads back to A, so the dial loops"},
      {MissingDialerIssue{"D"}, "The dialer proxy D does not exist"},
      {MissingTargetIssue{"T"}, "T is an invalid policy"},
      {MissingSubRuleIssue{"S"}, "S is an invalid SUB_RULE"},
      {MissingRuleSetIssue{"R"}, "R is an invalid rule set"},
      {InvalidPayloadIssue{RulePayloadError::network}, "Only tcp or udp is supported"},
      {InvalidPayloadIssue{RulePayloadError::numberRange},
       "Enter numbers or ranges such as 80 or 8000-9000, separated by /"},
      {InvalidPayloadIssue{RulePayloadError::dscpRange}, "A DSCP mark cannot exceed 63"},
      {InvalidFilterIssue{"filter", "missing )"}, "Filter is not a valid regex: missing )"},
      {InvalidFilterIssue{"excludeFilter", "bad"}, "Exclude filter is not a valid regex: bad"},
      {InvalidEmptyFallbackIssue{"F"},
       "The empty fallback must be a proxy, but F does not exist or is a proxy group"},
      {GroupLoopIssue{{"A", "B", "C"}}, "Proxy groups reference each other in a loop: A › B › C"},
      {NoProxySourceIssue{},
       "No proxies or proxy providers are selected, so the core rejects this group"},
      {MissingProvidersIssue{{"p", "q"}}, "These proxy providers do not exist: p, q"},
      {MissingProxiesIssue{{"x", "y"}}, "These proxies or policies do not exist: x, y"},
      {CoreRejectedIssue{"bad cipher"}, "The core cannot parse this proxy: bad cipher"},
      {DuplicateNameIssue{"HK"}, "The name HK is already used by another proxy or proxy group"},
      {ReservedNameIssue{"DIRECT"}, "DIRECT is a built-in policy name and cannot be used here"},
      {EmptyNameIssue{}, "The name is empty"},
  };
  // toStdString yields UTF-8, which lets the › in the loop message be compared with a plain
  // literal. customIssueText only labels the failing row.
  for (const auto& c : cases)
    EXPECT_EQ(customIssueMessage(c.issue, l10n()).toStdString(), c.expected)
        << customIssueText(c.issue);
}

TEST_F(IssueTextTest, ListsShowOneIssueBareAndSeveralBehindBullets) {
  // A null and an empty QString compare equal, so this asks only that there be no text.
  EXPECT_EQ(customIssuesMessage({}, l10n()), QString());
  EXPECT_EQ(customIssuesMessage({EmptyNameIssue{}}, l10n()), QStringLiteral("The name is empty"));
  // Bullets separate issues, not names: x and y belong to one issue and share its line.
  EXPECT_EQ(customIssuesMessage({EmptyNameIssue{}, MissingProxiesIssue{{"x", "y"}}}, l10n())
                .toStdString(),
            "• The name is empty\n• These proxies or policies do not exist: x, y");
  EXPECT_EQ(saveBlockedTitle(l10n()).toStdString(), "Can't save");
}

}  // namespace
}  // namespace tw
