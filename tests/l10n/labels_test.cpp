// Labels of enumerations and locales in English, the supported locales and the delay failure text.
#include "l10n/enum_labels.h"
#include "l10n/locale_labels.h"

#include <gtest/gtest.h>

using namespace tw;
using tw::l10n::Locale;

namespace {

class LabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before loading as well as in TearDown, so a test neither starts from localizations an
    // earlier one left nor leaves its own behind.
    l10n::resetAppLocalizations();
    t = AppLocalizations::load(Locale{"en", "", ""});
  }
  void TearDown() override { l10n::resetAppLocalizations(); }
  // Keeps the English texts alive for the whole test; the tests dereference it without a null
  // check.
  std::shared_ptr<const AppLocalizations> t;
};

}  // namespace

TEST_F(LabelsTest, EnumerationLabels) {
  // Labels do not follow the enumerator names: proxies reads "Lines" and tools reads "Me", while
  // DnsQueryInitiator::proxy further down does read "Proxies".
  EXPECT_EQ(label(PageLabel::dashboard, *t), "Home");
  EXPECT_EQ(label(PageLabel::proxies, *t), "Lines");
  EXPECT_EQ(label(PageLabel::tools, *t), "Me");
  EXPECT_EQ(label(PageLabel::connections, *t), "Live connections");
  EXPECT_EQ(label(PageLabel::requests, *t), "Recent requests");
  EXPECT_EQ(label(PageLabel::services, *t), "Service status");
  EXPECT_EQ(label(HotAction::start, *t), "Start/Stop");
  EXPECT_EQ(label(HotAction::ruleMode, *t), "Smart");
  EXPECT_EQ(label(HotAction::copyEnv, *t), "Copy environment variables");
  EXPECT_EQ(label(HotAction::exit, *t), "Exit");
  EXPECT_EQ(label(RestoreStrategy::override, *t), "Override");
  EXPECT_EQ(label(ColorStyle::monochrome, *t), "Monochrome");
  EXPECT_EQ(label(DnsQueryInitiator::proxy, *t), "Proxies");
  EXPECT_EQ(label(DnsQueryInitiator::app, *t), "App");
  // Every value has a label (the enumerations count from 0 up to their last value).
  for (int i = 0; i <= static_cast<int>(PageLabel::services); ++i)
    EXPECT_FALSE(label(static_cast<PageLabel>(i), *t).isEmpty()) << i;
  // The bound is the last enumerator by name, so a value added after exit goes unchecked until the
  // bound is moved.
  for (int i = 0; i <= static_cast<int>(HotAction::exit); ++i)
    EXPECT_FALSE(label(static_cast<HotAction>(i), *t).isEmpty()) << i;
}

TEST_F(LabelsTest, LocaleLabels) {
  EXPECT_EQ(label(Locale{"zh", "", "CN"}, *t), "Simplified Chinese");
  EXPECT_EQ(label(Locale{"ja", "", ""}, *t), "Japanese");
  EXPECT_EQ(label(Locale{"ar", "", ""}, *t), "Arabic");
  // A locale without a label of its own shows its name, language and country joined by an
  // underscore.
  EXPECT_EQ(label(Locale{"pt", "", "BR"}, *t), "pt_BR");
  EXPECT_EQ(label(Locale{"zh", "", "TW"}, *t), "zh_TW");

  // Compared as a list, so the order counts as well as the members: English first, the rest by
  // code.
  std::vector<std::string> order;
  for (const auto& l : supportedLocales()) order.push_back(l.toString());
  EXPECT_EQ(order, (std::vector<std::string>{"en", "ar", "es", "fr", "ko", "ru", "zh_CN"}));
  // A locale counts as supported by its language: zh_TW passes through zh_CN and ar_EG through ar,
  // though neither is in the list. Having a label is a separate matter, as Japanese has one and is
  // still unsupported.
  EXPECT_TRUE(isSupportedLocale({"zh", "", "TW"}));
  EXPECT_TRUE(isSupportedLocale({"ar", "", "EG"}));
  EXPECT_FALSE(isSupportedLocale({"ja", "", ""}));
  EXPECT_FALSE(isSupportedLocale({"he", "", ""}));
}

TEST_F(LabelsTest, DelayFailureText) {
  // Of these values only -1 means a timeout; 0 and -2 both give the general failure text.
  EXPECT_EQ(delayFailureText(-1, *t), "Timeout");
  EXPECT_EQ(delayFailureText(0, *t), "Failed");
  EXPECT_EQ(delayFailureText(-2, *t), "Failed");
}
