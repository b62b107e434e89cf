// The invitation page's model: the code and link it shows, the commission rows with their money
// and rules, the page's states, and copying through the desktop's clipboard.
#include <gtest/gtest.h>

#include "actions/action_ports.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/invite/invite_model.h"

namespace tw::invite::test {
namespace {

using gateway::Json;

// Builds a summary as the gateway would send it, by default with one code and no link. A null link
// leaves the invite_url field out altogether instead of sending a null. The invited count is fixed
// at 3, which the row checks rely on.
Json summaryJson(Json commission, Json codes = Json::array({{{"code", "K7Q2M9XA"}}}),
                 Json link = nullptr) {
  Json j = {{"codes", codes}, {"invited_count", 3}, {"commission", commission}};
  if (!link.is_null()) j["invite_url"] = link;
  return j;
}

// Finds a row by its key, so the checks do not depend on row order. A missing row gives a text
// that matches no expected value, and the test fails with a readable difference.
std::string rowValue(const InvitePage& page, const std::string& key) {
  for (const CommissionRow& r : page.rows)
    if (r.key == key) return r.value;
  return "(none)";
}

std::string rowLabel(const InvitePage& page, const std::string& key) {
  for (const CommissionRow& r : page.rows)
    if (r.key == key) return r.label;
  return "(none)";
}

// Wraps a text in the left-to-right isolate characters U+2066 and U+2069, which keep an amount in
// order inside right-to-left text. They are invisible, so a bare "€12.34" would look equal in a
// failure message and still not match.
std::string ltr(const std::string& s) { return "\u2066" + s + "\u2069"; }

TEST(InvitePage, TheLinkIsTheSummarysElseTheFirstCodesElseNone) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const auto l10n = currentAppLocalizations();
  struct Case {
    Json codes, link;
    std::string shown;
  };
  // The order of choice is the summary's link, then the first code's, then none. In the third case
  // both are present and the summary's wins.
  const std::vector<Case> cases = {
      {Json::array({{{"code", "A"}}}), nullptr, ""},
      {Json::array({{{"code", "A"}, {"url", "https://t.test/i/A"}}}), nullptr,
       "https://t.test/i/A"},
      {Json::array({{{"code", "A"}, {"url", "https://t.test/i/A"}}}), "https://t.test/me",
       "https://t.test/me"},
      // Only web links count; anything else is as good as none.
      {Json::array({{{"code", "A"}, {"url", "javascript:alert(1)"}}}), "file:///etc/passwd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.dump() + " " + c.link.dump());
    const InvitePage page =
        invitePageOf(gateway::InviteSummary::fromJson(summaryJson({}, c.codes, c.link)), *l10n);
    EXPECT_EQ(page.code, "A");
    EXPECT_EQ(page.link, c.shown);
  }
}

TEST(InvitePage, CommissionRowsAndTheRulesFooterFollowTheTerms) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const auto l10n = currentAppLocalizations();
  struct Case {
    Json commission;
    // The last two of the row fields describe the row keyed "spendable", whose label and source
    // amount both depend on whether the money can be withdrawn.
    std::string pending, lastLabel, lastValue, footer;
  };
  // Amounts are in hundredths: 1234 becomes 12.34 and 5 is padded to 0.05, while a missing balance
  // counts as 0.00. A lower-case currency code is accepted, an empty one leaves the bare number,
  // and JPY is written as a code after the amount. The footer changes with the terms: one day
  // against several, and every payment against only the first.
  const std::vector<Case> cases = {
      {{{"pending_cents", 1234},
        {"currency", "EUR"},
        {"balance_cents", 5},
        {"rate_percent", 20},
        {"hold_days", 1}},
       ltr("€12.34"),
       "Balance",
       ltr("€0.05"),
       "20% of every payment a friend makes goes into your balance 1 day later, and renewals "
       "use your balance first."},
      {{{"pending_cents", 5},
        {"currency", ""},
        {"rate_percent", 10},
        {"hold_days", 7},
        {"first_order_only", true}},
       ltr("0.05"),
       "Balance",
       ltr("0.00"),
       "10% of a friend's first payment goes into your balance 7 days later, and renewals use "
       "your balance first."},
      // Withdrawable: what is available, and no rules whatever the hold.
      {{{"pending_cents", 100},
        {"currency", "usd"},
        {"available_cents", 250},
        {"balance_cents", 999},
        {"withdrawable", true},
        {"hold_days", 7}},
       ltr("$1.00"),
       "Withdrawable",
       ltr("$2.50"),
       ""},
      // No hold: no rules.
      {{{"pending_cents", 100}, {"currency", "JPY"}, {"hold_days", 0}},
       ltr("1.00 JPY"),
       "Balance",
       ltr("0.00 JPY"),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commission.dump());
    const InvitePage page =
        invitePageOf(gateway::InviteSummary::fromJson(summaryJson(c.commission)), *l10n);
    // The number of rows is the same whatever the terms are; only labels and values change.
    ASSERT_EQ(page.rows.size(), 4u);
    EXPECT_EQ(rowValue(page, "invited"), "3");
    EXPECT_EQ(rowValue(page, "pending"), c.pending);
    EXPECT_EQ(rowLabel(page, "spendable"), c.lastLabel);
    EXPECT_EQ(rowValue(page, "spendable"), c.lastValue);
    EXPECT_EQ(page.footer, c.footer);
  }
}

// Records notices in the order they come. Errors get a prefix, so a failure message can't pass for
// a confirmation in the comparisons; alert titles and failure lists are not recorded.
struct Shown : UserMessenger {
  std::vector<std::string> notices;
  void showErrorNotifier(const std::string& text) override { notices.push_back("error " + text); }
  void showNotifier(const std::string& text) override { notices.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { notices.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

class InviteModelTest : public ::testing::Test {
 protected:
  InviteModelTest() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // The messenger is global, so the one in place is remembered here and put back in the
    // destructor. Otherwise later tests would hold a pointer to a member of a destroyed fixture.
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
    auto ports = std::make_shared<ActionPorts>();
    // The flag is read when the port is called, not when it is built, so a test can make copying
    // fail halfway through. The throw comes before the assignment, which leaves the earlier text
    // in place.
    ports->desktop.setClipboard = [this](const std::string& text) {
      if (clipboardFails) throw std::runtime_error("no clipboard");
      clipboard = text;
    };
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{
            gatewayInviteProvider.overrideWith([this](state::Ref&) {
              // Every time the provider is built, a new unanswered promise is added, so
              // answers.back() is always the latest request. The test decides when and how it
              // completes.
              answers.emplace_back();
              return answers.back().future();
            }),
            actionPortsProvider.overrideWithValue(std::shared_ptr<const ActionPorts>(ports))},
        scheduler);
  }
  // The container goes first, while the recorded messenger is still installed, and only then is
  // the previous messenger restored.
  ~InviteModelTest() override {
    container.reset();
    globalState().messenger = previous_;
  }

  async::VirtualScheduler scheduler;
  std::deque<async::Promise<gateway::InviteSummary>> answers;
  Shown shown;
  std::string clipboard;
  bool clipboardFails = false;
  std::unique_ptr<state::Container> container;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(InviteModelTest, NoCodeIsTheEmptyStateAndAFailureRetriesIntoTheCode) {
  // Creating the model is what starts the request. Before that the queue is empty and
  // answers.back() would have nothing to refer to.
  InviteModel vm(container.get());
  EXPECT_EQ(vm.state(), InviteModel::State::Loading);
  answers.back().setException(std::make_exception_ptr(std::runtime_error("boom")));
  scheduler.runUntilIdle();
  EXPECT_EQ(vm.state(), InviteModel::State::Failed);
  EXPECT_FALSE(vm.failureText().isEmpty());
  // The exception's own text must not reach the user.
  EXPECT_EQ(vm.failureText().indexOf("boom"), -1);
  // The work has to run before the next answer is given: only then is the provider built again and
  // a fresh promise queued. Without it, back() would still be the one that has already failed.
  vm.retry();
  scheduler.runUntilIdle();
  // A successful answer with no codes is a state of its own, neither failed nor loaded.
  answers.back().setValue(gateway::InviteSummary::fromJson(summaryJson({}, Json::array())));
  scheduler.runUntilIdle();
  EXPECT_EQ(vm.state(), InviteModel::State::Empty);
  container->invalidate(gatewayInviteProvider);
  scheduler.runUntilIdle();
  answers.back().setValue(gateway::InviteSummary::fromJson(summaryJson({})));
  scheduler.runUntilIdle();
  EXPECT_EQ(vm.state(), InviteModel::State::Loaded);
  EXPECT_EQ(vm.code(), "K7Q2M9XA");
  EXPECT_FALSE(vm.hasLink());
  EXPECT_EQ(vm.rowModel().rowCount(), 4);
}

TEST_F(InviteModelTest, CopyingPutsThePlainTextOnTheClipboardAndSaysSoUnlessTheWriteFailed) {
  InviteModel vm(container.get());
  answers.back().setValue(gateway::InviteSummary::fromJson(
      summaryJson({}, Json::array({{{"code", "K7Q2M9XA"}}}), "https://t.test/i/K7Q2M9XA")));
  scheduler.runUntilIdle();
  // The copied text is compared exactly, so it must carry none of the isolate characters used
  // around displayed amounts.
  vm.copyCode();
  EXPECT_EQ(clipboard, "K7Q2M9XA");
  vm.copyLink();
  EXPECT_EQ(clipboard, "https://t.test/i/K7Q2M9XA");
  EXPECT_EQ(shown.notices,
            (std::vector<std::string>{"Copied successfully", "Copied successfully"}));
  clipboardFails = true;
  vm.copyCode();
  // Still the two notices from before: the failed write adds no third one, and so never claims
  // success.
  EXPECT_EQ(shown.notices.size(), 2u);
}

}  // namespace
}  // namespace tw::invite::test
