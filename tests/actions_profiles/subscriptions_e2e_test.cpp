// Subscriptions of awkward shapes through the download road and the real TarnwickCore: a whole
// configuration the core refuses keeps the old file and says why, pages and rule lists are
// refused in the user's words, a failed download ends the set-up once, and the server's file
// name labels a profile the user left unnamed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "models/app/profile.h"
#include "profiles_core_harness.h"

namespace tw::core::test {
namespace subscriptions {

constexpr const char* kLocal = R"(mixed-port: 0
mode: rule
proxies:
  - {name: node, type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: Proxy, type: select, proxies: [DIRECT, node]}
rules:
  - MATCH,DIRECT
)";

// Groups, providers and rules around proxies the core could read alone; one rule names a group
// that is not there, so the core refuses the whole file.
constexpr const char* kRefusedFull = R"(mixed-port: 7890
proxies:
  - {name: hk-1, type: ss, server: 192.0.2.1, port: 8388, cipher: aes-128-gcm, password: a}
  - {name: jp-1, type: ss, server: 192.0.2.2, port: 8388, cipher: aes-128-gcm, password: b}
proxy-groups:
  - {name: Select, type: select, proxies: [hk-1, jp-1, DIRECT]}
  - {name: Asia, type: select, proxies: [hk-1, jp-1]}
rules:
  - DOMAIN-SUFFIX,example.com,Select
  - MATCH,Missing
)";

constexpr const char* kProxiesOnly = R"(proxies:
  - {name: hk-1, type: ss, server: 192.0.2.1, port: 8388, cipher: aes-128-gcm, password: a}
)";

constexpr const char* kRemote = R"(proxies:
  - {name: far, type: ss, server: 192.0.2.7, port: 8388, cipher: aes-128-gcm, password: y}
proxy-groups:
  - {name: Remote, type: select, proxies: [far, DIRECT]}
rules:
  - MATCH,Remote
)";

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string failureText(async::Future<void>& f) {
  if (!f.hasError()) return {};
  try {
    std::rethrow_exception(f.error());
  } catch (const MessageException& e) {
    return e.message();
  } catch (const std::exception& e) {
    return std::string("not a message: ") + e.what();
  }
}

class SubscriptionsE2e : public ::testing::Test, public ProfilesCoreHarness {
 protected:
  SubscriptionsE2e() { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  void SetUp() override {
    ASSERT_TRUE(connected());
    ASSERT_TRUE(applyLocal(kLocal));
  }
  // Downloads `body` from the origin into url profile 3, whose file holds `before`; the failure's
  // text, empty on success.
  std::string download(const std::string& body, const std::string& before = kRemote) {
    if (profiles.size() < 2) addProfile(3, ProfileType::url, before, url("/sub"));
    origin.answers["/sub"] = {body, {}};
    auto updating = profilesAction().updateProfile(profiles.back(), true);
    spinUntil([&] { return updating.isReady(); });
    return failureText(updating);
  }
  std::string profileText() { return readText(paths->getProfilePath("3")); }
};

TEST_F(SubscriptionsE2e, ARefusedWholeConfigurationKeepsItsFileAndSaysWhy) {
  const std::string error = download(kRefusedFull);
  EXPECT_NE(error.find("The core cannot use this profile"), std::string::npos) << error;
  EXPECT_NE(error.find("Missing"), std::string::npos) << error;
  EXPECT_EQ(profileText(), kRemote);
  EXPECT_FALSE(profiles.back().lastUpdateDate.has_value());
}

TEST_F(SubscriptionsE2e, AListOfProxiesIsStillAccepted) {
  EXPECT_EQ(download(kProxiesOnly), "");
  EXPECT_NE(profileText().find("hk-1"), std::string::npos);
}

// Providers keep their own names: a pool merged from two airports that both call a proxy "HK 01",
// one also naming a proxy like the profile's own, is stored whole.
TEST_F(SubscriptionsE2e, ProvidersSharingProxyNamesAreStoredWhole) {
  const std::string pool = R"(proxies:
  - {name: HK 01, type: ss, server: 192.0.2.1, port: 8388, cipher: aes-128-gcm, password: a}
proxy-providers:
  east:
    type: inline
    payload:
      - {name: HK 01, type: ss, server: 192.0.2.2, port: 8388, cipher: aes-128-gcm, password: b}
  west:
    type: inline
    payload:
      - {name: HK 01, type: ss, server: 192.0.2.3, port: 8388, cipher: aes-128-gcm, password: c}
proxy-groups:
  - {name: East, type: select, use: [east]}
  - {name: West, type: select, use: [west]}
  - {name: Own, type: select, proxies: [HK 01]}
rules:
  - MATCH,East
)";
  EXPECT_EQ(download(pool), "");
  EXPECT_EQ(profileText(), pool);
}

TEST_F(SubscriptionsE2e, PagesAndRuleListsAreRefusedInPlainWords) {
  struct Case {
    const char* body;
    const char* says;
  };
  const Case cases[] = {
      {"<!DOCTYPE html>\n<html><head><title>Expired</title></head>\n<body>a: b</body></html>\n",
       "The server sent a web page instead of a profile"},
      {"<html>\n<body>\nlogin: required\n</body>\n</html>\n",
       "The server sent a web page instead of a profile"},
      {"payload:\n  - DOMAIN-SUFFIX,example.com\n  - DOMAIN,ads.example.net\n",
       "This file is a rule list, not a profile"},
  };
  for (const Case& c : cases) {
    const std::string error = download(c.body);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find(".tmp"), std::string::npos) << error;
    EXPECT_EQ(error.find(scratch.path().string()), std::string::npos) << error;
    EXPECT_EQ(profileText(), kRemote);
  }
}

TEST_F(SubscriptionsE2e, TheCoresReasonNamesNoInternalPath) {
  const std::string error = download("proxies: [\n  - {name: x\n");
  EXPECT_NE(error.find("The core cannot use this profile"), std::string::npos) << error;
  EXPECT_EQ(error.find(scratch.path().string()), std::string::npos) << error;
  EXPECT_EQ(profileText(), kRemote);
}

TEST_F(SubscriptionsE2e, TheServersFileNameLabelsAnUnnamedProfile) {
  // As the store does: a blank label is stored as the host, made unique.
  ports->data.putProfile = [this](Profile p) {
    p = optimizeLabel(profiles, p);
    bool found = false;
    for (auto& stored : profiles)
      if (stored.id == p.id) stored = p, found = true;
    if (!found) profiles.push_back(p);
    return async::makeReadyFuture();
  };
  struct Case {
    const char* disposition;
    const char* label;
  };
  const Case cases[] = {
      {"attachment; filename=\"remote.yaml\"", "remote.yaml"},
      {"attachment; filename=fallback.yaml; filename*=UTF-8''%E6%9C%BA%E5%9C%BA%20A", "机场 A"},
      {nullptr, "localhost"},
  };
  int64_t id = 10;
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (c.disposition) headers.push_back({"content-disposition", c.disposition});
    origin.answers["/named"] = {kRemote, headers};
    addProfile(id, ProfileType::url, "", url("/named"));
    auto updating = profilesAction().updateProfile(profiles.back(), true);
    spinUntil([&] { return updating.isReady(); });
    EXPECT_EQ(failureText(updating), "");
    EXPECT_EQ(profiles.back().label, c.label);
    profiles.pop_back();
    ++id;
  }
}

// Every message the user would see, in order.
struct Shown final : UserMessenger {
  std::vector<std::string> texts;
  void showErrorNotifier(const std::string& text) override { texts.push_back(text); }
  void showNotifier(const std::string& text) override { texts.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { texts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>& failures) override {
    for (const auto& f : failures) texts.push_back(f.message);
  }
};

TEST_F(SubscriptionsE2e, AFailedDownloadOrCheckEndsTheSetUpWithOneMessage) {
  const char* bodies[] = {nullptr, "<!doctype html><html><body>gone</body></html>"};
  int64_t id = 3;
  for (const char* body : bodies) {
    Shown shown;
    globalState().messenger = &shown;
    if (body) origin.answers["/gone"] = {body, {}};
    addProfile(id, ProfileType::url, "", url("/gone"));
    container->notifier(currentProfileIdProvider).setValue(id);
    ApplyOptions options;
    EXPECT_FALSE(await(container->notifier(setupActionProvider).applyProfile(options)));
    globalState().messenger = nullptr;
    EXPECT_EQ(shown.texts.size(), 1u) << ::testing::PrintToString(shown.texts);
    for (const auto& text : shown.texts)
      EXPECT_EQ(text.find("profiles/"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(paths->getProfilePath(std::to_string(id))));
    ++id;
  }
}

}  // namespace subscriptions
}  // namespace tw::core::test
