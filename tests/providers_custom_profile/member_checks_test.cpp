// The checks of a group's members as the editor shows them: unknown members and providers,
// a group that names itself, loops through other groups, in the catalog's words; and the two
// orders of the built-in names.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "l10n/app_localizations.h"
#include "providers/custom_profile/group_copies.h"
#include "providers/custom_profile/group_members.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/custom_profile/profile_checks.h"

namespace tw {
namespace {

using namespace testing_fixtures;
using Names = std::vector<std::string>;

class MemberChecksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  std::string text(const std::vector<CustomIssue>& issues) const {
    return customIssuesMessage(issues, *currentAppLocalizations()).toStdString();
  }
};

TEST_F(MemberChecksTest, UnknownMembersSelfReferenceAndLoopsInTheCatalogsWords) {
  struct Case {
    const char* what;
    std::vector<Member> members;  // of the edited group "A"
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"built-ins, pool proxies and other groups are known",
       {{MemberKind::proxy, "DIRECT"}, {MemberKind::proxy, "hk"}, {MemberKind::proxy, "C"}},
       ""},
      {"an unknown member",
       {{MemberKind::proxy, "hk"}, {MemberKind::proxy, "ghost"}},
       "These proxies or policies do not exist: ghost"},
      {"GLOBAL is no member unless a group bears the name",
       {{MemberKind::proxy, "GLOBAL"}},
       "These proxies or policies do not exist: GLOBAL"},
      {"a group that names itself",
       {{MemberKind::proxy, "A"}},
       "Proxy groups reference each other in a loop: A › A"},
      {"a loop through another group",
       {{MemberKind::proxy, "B"}},
       "Proxy groups reference each other in a loop: A › B › A"},
      {"an unknown provider and a known one",
       {{MemberKind::provider, "sub"}, {MemberKind::provider, "gone"}},
       "These proxy providers do not exist: gone"},
      {"only filters: no source",
       {{MemberKind::filter, "HK"}},
       "No proxies or proxy providers are selected, so the core rejects this group"},
      {"several issues behind bullets",
       {{MemberKind::proxy, "ghost"}, {MemberKind::proxy, "A"}},
       "• These proxies or policies do not exist: ghost\n"
       "• Proxy groups reference each other in a loop: A › A"},
  };
  const auto ctx = context({group(1, "A", {"hk"}), group(2, "B", {"A"}), group(3, "C", {"hk"})},
                           {"hk"}, {}, {"sub"});
  for (const auto& c : cases) {
    const ProxyGroup edited = withMembers(ctx->data().proxyGroups[0], c.members);
    EXPECT_EQ(text(proxyGroupIssues(edited, *ctx)), c.expected) << c.what;
  }
}

TEST(BuiltinNamesTest, TheTwoOrdersStayAsGiven) {
  // Copies skip them in this order; the member picker lists them in the other.
  EXPECT_EQ(groupCopyBuiltinNames(),
            (Names{"DIRECT", "REJECT", "REJECT-DROP", "COMPATIBLE", "PASS", "PASS-RULE"}));
  EXPECT_EQ(memberPickerBuiltinNames(),
            (Names{"DIRECT", "REJECT", "REJECT-DROP", "PASS", "PASS-RULE", "COMPATIBLE"}));
}

}  // namespace
}  // namespace tw
