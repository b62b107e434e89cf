// Profiles action on virtual time: the update road's re-read merge, a refused or failed download
// keeping the good file, a profile deleted mid-download, the due rule and the update passes.
#include <fstream>
#include <sstream>

#include "../actions/action_fixture.h"
#include "models/app/profile_update.h"
#include "actions/profile_check.h"
#include "actions/profiles_action.h"
#include "l10n/app_localizations.h"
#include "providers/app/updating_keys.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The core's profile check answers with `verdict` (empty: accepted).
class CheckingCore : public FakeCore {
 public:
  // Read at the time of the check, so a test can change it between two updates.
  std::string verdict;
  // The text is kept rather than the path, because a checked file may be moved or removed before
  // the test looks.
  std::vector<std::string> checkedContents;
  // Reads the file before it answers, so the record shows what was on disk at that moment. The
  // reply is ready at once.
  async::Future<std::string> validateProfile(std::string path, std::string) override {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    checkedContents.push_back(text.str());
    calls.push_back("validateProfile");
    return async::makeReadyFuture(std::string(verdict));
  }
};

// Replaces the storage and download ports with in-memory ones. The scheduler moves only when a
// test runs it, so a test can stop an update halfway, change the stored profiles and then let it
// go on.
struct ProfilesActionTest : ActionTest {
  std::shared_ptr<CheckingCore> checking = std::make_shared<CheckingCore>();
  std::vector<std::string> downloads;
  // When set, a download stays pending until the test fulfils its promise in `held`, oldest at the
  // front.
  bool holdDownload = false;
  std::deque<async::Promise<ProfileDownload>> held;
  // When set, every download fails with this error, even if holdDownload is set as well.
  std::exception_ptr downloadFailure;
  ProfileDownload answer{{{"Subscription-Userinfo", "upload=1; download=2; total=30; expire=40"},
                          {"Content-Disposition", "attachment; filename=\"remote.yaml\""}},
                         std::string("proxies: []\n")};

  ProfilesActionTest() {
    // A refused file is reported in the catalog's words.
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // Takes the place of the base fixture's fake core, while `checking` keeps the concrete type so
    // that tests can set the verdict.
    fake = checking;
    // Replaces the profile with the same id, or appends it when there is none.
    ports->data.putProfile = [this](Profile p) {
      bool found = false;
      for (auto& stored : profiles)
        if (stored.id == p.id) stored = p, found = true;
      if (!found) profiles.push_back(p);
      return async::makeReadyFuture();
    };
    ports->data.downloadProfile = [this](const std::string& url) {
      // Recorded before the outcome is chosen, so failed and held downloads count as attempts too.
      downloads.push_back(url);
      if (downloadFailure) return async::makeFailedFuture<ProfileDownload>(downloadFailure);
      if (holdDownload) return held.emplace_back().future();
      return async::makeReadyFuture(ProfileDownload(answer));
    };
  }
  ProfilesAction& act() { return action(profilesActionProvider); }
  // Stores a url profile and returns a separate copy. Later edits to the stored one do not reach
  // the copy, which is how a test passes an outdated profile to an update.
  Profile urlProfile(int64_t id, std::string label = {}) {
    Profile p = addProfile(id, ProfileType::url);
    p.url = "http://sub.example/" + std::to_string(id);
    p.label = std::move(label);
    // The duration is in microseconds, so one hour is stored as 3600000000.
    p.autoUpdateDuration = std::chrono::microseconds(1h).count();
    profiles.back() = p;
    return p;
  }
  // The reference points into the vector, so it holds only until a profile is added or the list is
  // cleared.
  Profile& storedProfile(int64_t id) {
    for (auto& p : profiles)
      if (p.id == id) return p;
    throw std::logic_error("no such profile");
  }
  // True while the profile's key is in the updating list, that is, while its update is running.
  bool marked(const Profile& p) {
    const auto& keys = read(updatingKeysProvider);
    return std::find(keys.begin(), keys.end(), p.updatingKey()) != keys.end();
  }
  std::filesystem::path fileOf(int64_t id) { return paths->getProfilePath(std::to_string(id)); }
  std::string fileText(int64_t id) {
    std::ifstream in(fileOf(id));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void writeFile(int64_t id, const std::string& text) {
    std::filesystem::create_directories(fileOf(id).parent_path());
    std::ofstream(fileOf(id)) << text;
  }
};

TEST_F(ProfilesActionTest, AnUpdateMergesIntoTheProfileAsTheUserLeftIt) {
  const Profile p = urlProfile(1);
  holdDownload = true;
  // The update is given the profile as it was before the edits below, so keeping them requires
  // reading the stored one again.
  auto update = act().updateProfile(p, true);
  scheduler.runUntilIdle();
  EXPECT_TRUE(marked(p));
  // Edited during the download: the edit stays, the download adds its own fields.
  storedProfile(1).autoUpdate = false;
  storedProfile(1).autoUpdateDuration = 7;
  held.front().setValue(ProfileDownload(answer));
  scheduler.runUntilIdle();
  ASSERT_TRUE(update.hasValue());
  const Profile& after = storedProfile(1);
  EXPECT_FALSE(after.autoUpdate);
  EXPECT_EQ(after.autoUpdateDuration, 7);
  // The stored label was empty, so the file name from the Content-Disposition header fills it.
  EXPECT_EQ(after.label, "remote.yaml");
  ASSERT_TRUE(after.subscriptionInfo.has_value());
  EXPECT_EQ(after.subscriptionInfo->total, 30);
  EXPECT_TRUE(after.lastUpdateDate.has_value());
  EXPECT_EQ(fileText(1), "proxies: []\n");
  // The core checked one file, once, and its text was the downloaded one.
  EXPECT_EQ(checking->checkedContents, std::vector<std::string>{"proxies: []\n"});
  EXPECT_FALSE(marked(p));
  EXPECT_EQ(downloads, std::vector<std::string>{p.url});
}

TEST_F(ProfilesActionTest, AStoredLabelIsKeptOverTheServersFileName) {
  const Profile p = urlProfile(1, "Mine");
  auto update = act().updateProfile(p);
  scheduler.runUntilIdle();
  ASSERT_TRUE(update.hasValue());
  EXPECT_EQ(storedProfile(1).label, "Mine");
}

TEST_F(ProfilesActionTest, ARefusedOrFailedDownloadKeepsTheGoodFileAndReleasesTheMark) {
  struct Case {
    const char* name;
    bool refuse;
    bool serverDown;
  };
  for (const Case& t : {Case{"broken profile", true, false}, Case{"server down", false, true}}) {
    SCOPED_TRACE(t.name);
    // The profile of the first case stays in the list, so the ids are 1 and then 2.
    const Profile p = urlProfile(profiles.size() + 1);
    writeFile(p.id, "good: true\n");
    checking->verdict = t.refuse ? "yaml: line 1: did not find expected key" : "";
    // With the server down the failure comes before there is a file to check; in the other case
    // the download succeeds and the core refuses it.
    downloadFailure =
        t.serverDown ? std::make_exception_ptr(std::runtime_error("connection refused")) : nullptr;
    auto update = act().updateProfile(p, true);
    scheduler.runUntilIdle();
    ASSERT_TRUE(update.hasError());
    try {
      // Throws the stored error, so the handler below can look at its text.
      update.value();
    } catch (const std::exception& e) {
      EXPECT_NE(
          std::string(e.what()).find(t.refuse ? "did not find expected key" : "connection refused"),
          std::string::npos)
          << e.what();
    }
    EXPECT_EQ(fileText(p.id), "good: true\n");
    EXPECT_FALSE(storedProfile(p.id).lastUpdateDate.has_value());
    EXPECT_FALSE(marked(p));
    std::vector<std::string> leftovers;
    // Profiles end in .yaml, so any other extension in the folder is a staged file that was not
    // removed.
    for (const auto& e : std::filesystem::directory_iterator(fileOf(p.id).parent_path()))
      if (e.path().extension() != ".yaml") leftovers.push_back(e.path().string());
    EXPECT_TRUE(leftovers.empty());
  }
}

TEST_F(ProfilesActionTest, AProfileDeletedDuringTheDownloadLeavesNothingBehind) {
  const Profile p = urlProfile(1);
  holdDownload = true;
  auto update = act().updateProfile(p);
  scheduler.runUntilIdle();
  // The download is still pending here, so the update finds no stored profile when it resumes.
  profiles.clear();
  held.front().setValue(ProfileDownload(answer));
  scheduler.runUntilIdle();
  // A profile that has gone is not an error: the update ends normally and clears what belonged to
  // id 1.
  ASSERT_TRUE(update.hasValue());
  EXPECT_TRUE(profiles.empty());
  EXPECT_FALSE(std::filesystem::exists(fileOf(1)));
  EXPECT_EQ(checking->count("clearEffect(1)"), 1);
}

// The one check every road takes: a file over the cap is refused before anything reads it, pages
// and rule lists never reach the core, and the core's reason names the file without its path.
TEST_F(ProfilesActionTest, TheProfileCheckRefusesInTheCatalogsWords) {
  const auto& l10n = *currentAppLocalizations();
  const std::filesystem::path file = paths->tempPath() / "staged.yaml.1.tmp";
  std::filesystem::create_directories(file.parent_path());
  struct Case {
    std::string content;
    std::string verdict;   // the core's answer
    std::size_t cap;       // bytes
    std::string expected;  // the whole text
    bool coreAsked;
  };
  const Case cases[] = {
      {"proxies: []\n", "", 1 << 20, "", true},
      {std::string(3 << 20, '#'), "", 2 << 20, l10n.downloadTooLarge(2).toStdString(), false},
      {"<!DOCTYPE html>\n<html></html>\n", "", 1 << 20, l10n.profileIsWebPage().toStdString(),
       false},
      {"payload:\n  - DOMAIN,ads.example\n", "", 1 << 20, l10n.profileIsRuleList().toStdString(),
       false},
      {"rules: [x]\n", "cannot read " + file.string() + ": rule x is malformed", 1 << 20,
       l10n.profileRejectedByCore("cannot read the file: rule x is malformed").toStdString(), true},
  };
  // In the large case 3 MiB meets a cap of 2 MiB, and the message names the cap, 2. In the last
  // case the path in the core's answer becomes "the file".
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::trunc | std::ios::binary) << c.content;
    checking->verdict = c.verdict;
    // The record grows across cases, so the size before the check tells whether this case reached
    // the core.
    const auto asked = checking->checkedContents.size();
    auto checked = checkProfileFile(*checking, file.string(), "", c.cap);
    scheduler.runUntilIdle();
    ASSERT_TRUE(checked.isReady());
    // Only the first 20 characters are shown on failure, as one case is 3 MiB long.
    EXPECT_EQ(checked.value(), c.expected) << c.content.substr(0, 20);
    EXPECT_EQ(checking->checkedContents.size() > asked, c.coreAsked) << c.content.substr(0, 20);
  }
}

TEST_F(ProfilesActionTest, TheDueRule) {
  Profile p;
  p.autoUpdateDuration = 100;
  EXPECT_TRUE(ProfilesAction::isDue(p, 0));  // never updated
  // Due from 1000 + 100 = 1100 exclusive: 1100 is still too early and 1101 is due.
  p.lastUpdateDate = Timestamp::ofMicros(1000);
  EXPECT_FALSE(ProfilesAction::isDue(p, 1100));  // strictly after the interval only
  EXPECT_TRUE(ProfilesAction::isDue(p, 1101));
}

TEST_F(ProfilesActionTest, ThePeriodicPassUpdatesDueUrlProfilesAndGoesOnAfterAFailure) {
  const int64_t now =
      std::chrono::duration_cast<std::chrono::microseconds>(wallNow().time_since_epoch()).count();
  urlProfile(1);  // never updated: due
  Profile fresh = urlProfile(2);
  // With the interval of one hour, this one is not due until an hour after `now`.
  storedProfile(2).lastUpdateDate = Timestamp::ofMicros(now);  // not due
  urlProfile(3);
  storedProfile(3).autoUpdate = false;
  addProfile(4, ProfileType::file);  // never downloaded
  urlProfile(5);                     // due, after the failing one
  int attempts = 0;
  // Captures the local counter by reference, so the pass has to finish inside this test. Only the
  // first attempt fails, which is profile 1.
  ports->data.downloadProfile = [&](const std::string& url) {
    downloads.push_back(url);
    if (++attempts == 1)
      return async::makeFailedFuture<ProfileDownload>(
          std::make_exception_ptr(std::runtime_error("HTTP 503")));
    return async::makeReadyFuture(ProfileDownload(answer));
  };
  auto pass = act().autoUpdateProfiles();
  scheduler.runUntilIdle();
  // The failure of profile 1 is logged and does not become the result of the pass.
  ASSERT_TRUE(pass.hasValue());
  EXPECT_EQ(downloads, (std::vector<std::string>{"http://sub.example/1", "http://sub.example/5"}));
  EXPECT_TRUE(logged("HTTP 503"));
  EXPECT_TRUE(storedProfile(5).lastUpdateDate.has_value());
}

TEST_F(ProfilesActionTest, UpdatingAllStopsAtTheFirstFailure) {
  urlProfile(1);
  urlProfile(2);
  downloadFailure = std::make_exception_ptr(std::runtime_error("down"));
  auto all = act().updateProfiles();
  scheduler.runUntilIdle();
  EXPECT_TRUE(all.hasError());
  all.ignore();
  // The port records a url before it fails, so a single entry means that profile 2 was never
  // tried.
  EXPECT_EQ(downloads.size(), 1u);
}

TEST_F(ProfilesActionTest, StoringTheFirstProfileMakesItCurrent) {
  Profile p;
  p.id = 9;
  p.label = "x";
  auto put = act().putProfile(p);
  scheduler.runUntilIdle();
  EXPECT_TRUE(put.hasValue());
  // No profile was current before, so the one just stored is selected by its id.
  EXPECT_EQ(read(currentProfileIdProvider), std::optional<int64_t>(9));
}

}  // namespace
}  // namespace tw::test
