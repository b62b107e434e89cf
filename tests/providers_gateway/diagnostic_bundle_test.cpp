// The diagnostic bundle holder: the facts in their order, the log lines, and the redaction of the
// client's secrets and every profile URL, packed on a worker; and every secret the client knows
// masked alike in the logs page's lines, their export and the diagnostic.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gateway_fixture.h"
#include "providers/app/log_export.h"
#include "providers/app/log_secrets.h"
#include "providers/config/settings_providers.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_support_holders.h"

namespace tw::testing {
namespace {

// Unpacks gzip data in a single call. The 16 added to the window size of 15 makes zlib expect a
// gzip header and trailer.
std::string gunzip(const std::string& data) {
  z_stream zs{};
  inflateInit2(&zs, 15 + 16);
  // 8 MiB is the limit for the unpacked text. A larger bundle would not reach Z_STREAM_END in the
  // one inflate call, and the check on it would fail.
  std::string out(8 << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer to what was really written; otherwise the text would end in a long run of null
  // characters.
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return out;
}

// Order matters as well as content, so the keys are compared as a sequence. The test sets neither
// a core version nor a running flag, so facts[1] and facts[3] show what stands there without them.
// The platform fact joins the system name and osVersion into "linux Debian 12".
TEST(DiagnosticFacts, NineFactsInTheirOrder) {
  DiagnosticFactsInput in;
  in.appVersion = "1.2.3";
  in.osVersion = "Debian 12";
  in.coreStatus = "connected";
  in.mode = "rule";
  in.profile = "none";
  in.line = "none";
  const auto facts = diagnosticFacts(in);
  std::vector<std::string> keys;
  for (const auto& [k, v] : facts) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"app", "core", "platform", "running", "core status",
                                            "mode", "tun", "profile", "line"}));
  EXPECT_EQ(facts[1].second, "1.19.33");
  EXPECT_EQ(facts[2].second, "linux Debian 12");
  EXPECT_EQ(facts[3].second, "false");
}

// ::testing::Test is what TEST_F needs; GatewayFixture adds the signed-in client, the container
// and virtual time. Both are built anew for each test.
class BundleTest : public ::testing::Test, public GatewayFixture {};

TEST_F(BundleTest, RedactsTokensAndProfileUrlsAndSaysNoneWithoutProfileOrManualGroup) {
  // Signing in comes first because the access token logged below is read from the client's stored
  // tokens.
  signIn();
  const std::string secretUrl =
      "https://sub.example.com/api/v1/client/subscribe?token=abcdef123456";
  Profile other = Profile::normal("mine", secretUrl);
  Profile local = Profile::normal("local");
  container->notifier(profilesProvider).setValue(ProfileList{other, local});
  // Two profiles exist but none is current, so the profile fact has to read "none" and not fall
  // back to one of them.
  container->notifier(currentProfileIdProvider).setValue(std::nullopt);
  const std::string access = client->tokens()->accessToken;
  Log entry;
  entry.payload = "fetched " + secretUrl + " with " + access;
  container->notifier(logsProvider).add(entry);

  // The subscription is held to the end of the test, so the bundle stays watched while
  // runUntilIdle works through the packing. It starts after the profiles and the log line are set.
  auto keep = container->listen(diagnosticBundleProvider, [](const auto*, const auto&) {});
  scheduler.runUntilIdle();
  const auto& value = container->read(diagnosticBundleProvider);
  ASSERT_TRUE(value.valueOrNull()) << (value.hasError() ? "failed" : "loading");
  const std::string text = gunzip((*value.valueOrNull())->data);
  EXPECT_EQ(text.find(secretUrl), std::string::npos);
  EXPECT_EQ(text.find(access), std::string::npos);
  // Shows that the log line was packed and only its secrets replaced. Without this check a bundle
  // with no log at all would pass the two above.
  EXPECT_NE(text.find("fetched"), std::string::npos);
  EXPECT_NE(text.find("profile"), std::string::npos);
  EXPECT_NE(text.find("none"), std::string::npos);
}

// Stands in for the save dialog. It reads the file during the call, so the test does not depend on
// the exported file still being there afterwards, and then answers at once as if the user had
// picked that same path.
class SavedCopy : public SaveFilePicker {
 public:
  std::string content;
  async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string&, const std::filesystem::path& file) override {
    std::ifstream in(file, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), {});
    return async::makeReadyFuture(std::optional<std::filesystem::path>(file));
  }
};

// Each secret the client holds, as a log line may spell it out: the logs page (and what is
// copied from it) shows the mask's text, the export writes it, the support ticket sends the
// diagnostic. None of them may carry one.
TEST_F(BundleTest, EverySecretTheClientKnowsIsMaskedInEveryTextItShowsOrSends) {
  // Tokens as long as the gateway's, so each one is a secret to every masker.
  answers["/v1/auth/login"] = [](const SeenRequest&) {
    // The shared answer carries the short refresh token "rt-1", so it is replaced here. This entry
    // must be in place before signIn, since the handler looks in `answers` before it uses its
    // built-in login answer.
    Json answer = tokensAnswer("at-0123456789");
    answer["refresh_token"] = "rt-9f8e7d6c5b4a";
    return ok(answer);
  };
  signIn();
  struct Secret {
    const char* what;
    std::string value;
  };
  // The first six rows are values the test plants itself, and the code below picks them by index,
  // so a new row must not shift them. The last three are read back after sign-in: both tokens from
  // the client, the seed from its store.
  const std::vector<Secret> secrets = {
      {"controller secret", "ctl-Secret-4f9a"},
      {"mixed-port password", "mixedPw-8841"},
      {"WebDAV password", "davPass-77q2"},
      {"WebDAV address credentials", "dav-userinfo-pw"},
      {"12-character subscription path token", "k3J9qLm2Xa7Z"},
      {"subscription query token", "qtok-55aa91"},
      {"gateway access token", client->tokens()->accessToken},
      {"gateway refresh token", client->tokens()->refreshToken},
      {"device key seed", store->entries.at("tw_gw_device_seed")},
  };
  // Settings are read, changed in one field and written back, so the other fields keep their
  // values.
  PatchClashConfig patch = container->read(patchClashConfigProvider);
  patch.secret = secrets[0].value;
  container->notifier(patchClashConfigProvider).setValue(patch);
  NetworkProps network = container->read(networkSettingProvider);
  network.authentication.password = secrets[1].value;
  container->notifier(networkSettingProvider).setValue(network);
  // The address and the password field carry different secrets, secrets[3] and secrets[2], so
  // masking one of them cannot hide a miss of the other.
  container->notifier(davSettingProvider)
      .setValue(DAVProps{"https://me:" + secrets[3].value + "@dav.example/dav", "me",
                         secrets[2].value, "backup.zip"});
  // One address with two secrets, one as a path segment and one as the token parameter. The log
  // lines below hold each value alone, without the address around it, so masking whole addresses
  // would not be enough.
  const std::string url =
      "https://sub.example/s/" + secrets[4].value + "?token=" + secrets[5].value;
  container->notifier(profilesProvider).setValue(ProfileList{Profile::normal("mine", url)});
  for (const Secret& s : secrets)
    container->notifier(logsProvider)
        .add(Log{LogLevel::info, std::string(s.what) + " is " + s.value, "t"});
  // A token inside a percent-encoded value, as a callback's state parameter carries it.
  container->notifier(logsProvider)
      .add(Log{LogLevel::info, "state=%7B%22" + client->tokens()->accessToken + "%22%7D", "t"});

  // Both subscriptions and the export begin before the scheduler runs, so the single runUntilIdle
  // below finishes all three.
  auto keepMask = container->listen(logSecretsProvider, [](const auto*, const auto&) {});
  auto keepBundle = container->listen(diagnosticBundleProvider, [](const auto*, const auto&) {});
  SavedCopy saved;
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto temp = std::filesystem::temp_directory_path() /
                    ("tw_secrets_everywhere_" + std::to_string(::getpid()));
  auto exported = exportLogs(*container, saved, temp);
  scheduler.runUntilIdle();
  ASSERT_TRUE(exported.isReady() && !exported.hasError());
  const auto& mask = container->read(logSecretsProvider);
  ASSERT_TRUE(mask.valueOrNull());
  const auto& bundle = container->read(diagnosticBundleProvider);
  ASSERT_TRUE(bundle.valueOrNull()) << (bundle.hasError() ? "failed" : "loading");
  std::string page;
  for (const Log& log : *container->read(logsProvider).list())
    page += mask.valueOrNull()->apply(log.payload) + "\n";
  const std::pair<const char*, std::string> texts[] = {
      {"logs page", page},
      {"export", saved.content},
      {"diagnostic", gunzip((*bundle.valueOrNull())->data)},
  };
  for (const auto& [where, text] : texts) {
    // The label must survive, which proves that the log lines are in the text. An empty text would
    // otherwise pass the search for secrets.
    EXPECT_NE(text.find("controller secret is"), std::string::npos) << where << ": " << text;
    // The search for the access token also covers the percent-encoded line. There the token
    // directly follows "%22", so a mask that expects a space or a quote before it would leave it
    // readable.
    for (const Secret& s : secrets)
      EXPECT_EQ(text.find(s.value), std::string::npos) << s.what << " in the " << where;
  }
  std::filesystem::remove_all(temp);
}

}  // namespace
}  // namespace tw::testing
