// Asking for named URLs through the view requests: the sheet's form carries the asker's rules,
// a submitted batch answers its entries with the taken ones dropped, a dismissed sheet none, and
// without a host the answer fails as any page nothing shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "ui/form/named_url_form.h"
#include "viewkit/texts_locale_feed.h"
#include "views/shared/named_url_request.h"
#include "views/shared/view_requests.h"

namespace tw::views {
namespace {

// Shows the form by running `fill` on it, then closes as the sheet would (the form's answer is
// what it accepted, if anything).
class FormHost : public ViewHost {
 public:
  explicit FormHost(std::function<void(ui::NamedUrlForm&)> fill) : fill_(std::move(fill)) {}
  bool shows(PageId page) const override { return page == PageId::NamedUrlForm; }
  void take(ViewRequest* request) override {
    auto* form = qobject_cast<ui::NamedUrlForm*>(request->subject());
    ASSERT_NE(form, nullptr);
    fill_(*form);
    request->finish();
  }

 private:
  std::function<void(ui::NamedUrlForm&)> fill_;
};

struct NamedUrlRequestTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container container{{}, scheduler};
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    ui::feedTextsFromGlobalState();
  }
  std::optional<std::optional<std::vector<ui::NamedUrl>>> ask(ui::NamedUrlForm::Config config) {
    std::optional<std::optional<std::vector<ui::NamedUrl>>> answer;
    askNamedUrls(*container.read(viewRequestsProvider), std::move(config))
        .then([&answer](const std::optional<std::vector<ui::NamedUrl>>& a) { answer = a; })
        .ignore();
    scheduler.runUntilIdle();
    return answer;
  }
};

TEST_F(NamedUrlRequestTest, AnswersTheSubmittedEntriesOrNone) {
  ui::NamedUrlForm::Config config{.title = "Rule providers",
                                  .urlValidator = ui::NamedUrlForm::providerUrlProblem,
                                  .allowBatch = true,
                                  .takenUrls = {"https://taken.example/r"}};
  {
    FormHost host([](ui::NamedUrlForm& form) {
      EXPECT_TRUE(form.batchOffered());
      form.toggleBatch();
      form.setBatchText("https://taken.example/r\nhttps://new.example/r");
      EXPECT_TRUE(form.submit());
    });
    container.read(viewRequestsProvider)->addHost(&host);
    const auto answer = ask(config);
    container.read(viewRequestsProvider)->removeHost(&host);
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(**answer, (std::vector<ui::NamedUrl>{{"", "https://new.example/r"}}));
  }
  {
    FormHost host([](ui::NamedUrlForm& form) { form.setUrl("https://typed.example"); });
    container.read(viewRequestsProvider)->addHost(&host);
    const auto answer = ask(config);
    container.read(viewRequestsProvider)->removeHost(&host);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt) << "dismissed";
  }
}

}  // namespace
}  // namespace tw::views
