// A state container around one gateway client on virtual time: the fake gateway answers, an
// in-memory profile library stores what the session installs.
#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>

#include "../gateway/fake_gateway.h"
#include "base/app_path.h"
#include "l10n/app_localizations.h"
#include "models/app/profile_update.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"

namespace tw::testing {

using gateway::Json;
using gateway::testing::FakeAnswer;
using gateway::testing::SeenRequest;

// Sets only the body, leaving the status at FakeAnswer's default.
inline FakeAnswer ok(Json body) {
  FakeAnswer a;
  a.body = std::move(body);
  return a;
}

// The body holds just the code: refusal(404, "NOT_FOUND") answers {"code": "NOT_FOUND"} with
// status 404.
inline FakeAnswer refusal(int status, const char* code) {
  FakeAnswer a;
  a.status = status;
  a.body = Json{{"code", code}};
  return a;
}

// Fills in `fail` and sets no status or body, so this stands for a request that got no answer,
// unlike refusal().
inline FakeAnswer unreachable() {
  FakeAnswer a;
  a.fail = "connection refused";
  return a;
}

inline Json tokensAnswer(const std::string& access = "at-0123456789") {
  return Json{{"device_id", "dev-1"},
              {"access_token", access},
              {"refresh_token", "rt-1"},
              {"expires_in", 3600},
              {"account", {{"id", "acc-1"}, {"username", "mia"}}}};
}

// The container and the profile library refer to each other through this object: the library's
// functions read and write profilesProvider in the container, and update() asks the session for
// the bytes to store. Tests steer it through `answers` and `duringUpdate` and inspect `fetched`
// and `removed`.
class GatewayFixture : public gateway::testing::ClientFixture {
 public:
  // Each path's answer; unknown paths get NOT_FOUND.
  std::map<std::string, std::function<FakeAnswer(const SeenRequest&)>> answers;
  std::unique_ptr<state::Container> container;
  QTemporaryDir dataDir;
  // What the library's update did: the fetch results, in order.
  std::vector<ProfileFetchResult> fetched;
  std::vector<std::string> fetchFailures;
  std::vector<int64_t> removed;
  // Runs after the profile is in the list but before the session is asked for its fetch, so a test
  // can change state in between.
  std::function<void()> duringUpdate;

  state::Subscription keepCurrent;

  GatewayFixture() {
    AppLocalizations::load(l10n::Locale{"en", {}, {}});
    // Points the process-wide paths at this fixture's temporary directory, so profile files
    // written by update() land there.
    AppPath::instance() = AppPath(std::filesystem::path(dataDir.path().toStdString()));
    make();
    gateway->handler = [this](const SeenRequest& s) {
      // Looked up on each request, so a test may add or change answers after construction, and its
      // entry wins over the built-in login and account answers.
      if (auto it = answers.find(s.path); it != answers.end()) return it->second(s);
      if (s.path == "/v1/auth/login") return ok(tokensAnswer());
      if (s.path == "/v1/account") return ok(Json{{"account", {{"id", "acc-1"}}}});
      return refusal(404, "NOT_FOUND");
    };
    // The deleter does nothing because the fixture's own `client` still owns the object; a normal
    // shared_ptr would delete it a second time. The client must therefore outlive the container.
    std::shared_ptr<gateway::GatewayClient> shared(client.get(), [](gateway::GatewayClient*) {});
    auto library = std::make_shared<GatewayProfileLibrary>();
    // The container does not exist yet. The lambda captures `this` and looks at the member only
    // when called, which must not happen before the container is assigned below.
    library->profiles = [this] { return container->read(profilesProvider); };
    library->update = [this](Profile profile) { return update(std::move(profile)); };
    library->remove = [this](int64_t id) {
      // The id is recorded even if no profile has it, so `removed` lists the calls made, not the
      // profiles that went.
      removed.push_back(id);
      ProfileList list;
      for (const Profile& p : container->read(profilesProvider))
        if (p.id != id) list.push_back(p);
      container->notifier(profilesProvider).setValue(list);
      return async::makeReadyFuture();
    };
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{
            gatewayClientProvider.overrideWithValue(shared),
            gatewayDeviceRegistrationProvider.overrideWithValue(
                async::makeReadyFuture(gateway::DeviceRegistration{})),
            gatewayProfileLibraryProvider.overrideWithValue(library),
            profilesProvider.overrideWithValue(ProfileList{}),
        },
        scheduler);
    // The settings document keeps this one watched in the application.
    keepCurrent = container->keepAlive(currentProfileIdProvider);
  }

  ~GatewayFixture() {
    // The order matters: the subscription is released while its container still lives, and the
    // container goes before the client it borrows. Work still queued then runs while the members
    // its callbacks may use are alive.
    keepCurrent = {};
    container.reset();
    scheduler.runUntilIdle();
  }

  GatewaySession& session() { return container->notifier(gatewaySessionProvider); }
  const GatewaySessionState& state() { return container->read(gatewaySessionProvider); }

  void signIn() {
    await(session().login("mia", "pw"));
    // Forgets the login's own requests, so count() afterwards covers only what the test itself
    // causes.
    gateway->seen.clear();
  }

  std::size_t count(const std::string& path) const {
    return static_cast<std::size_t>(
        std::count_if(gateway->seen.begin(), gateway->seen.end(),
                      [&](const SeenRequest& s) { return s.path == path; }));
  }

  std::optional<Profile> gatewayProfile() {
    return findGatewayProfile(container->read(profilesProvider));
  }

  std::filesystem::path fileOf(const Profile& p) const {
    return AppPath::instance().getProfilePath(std::to_string(p.id));
  }

  // Stores the profile, runs its gateway fetch and writes what came.
  async::Future<void> update(Profile profile) {
    ProfileList list = container->read(profilesProvider);
    bool replaced = false;
    // A profile with a known id is replaced in place and keeps its position; an unknown one is
    // appended.
    for (Profile& p : list)
      if (p.id == profile.id) p = profile, replaced = true;
    if (!replaced) list.push_back(profile);
    container->notifier(profilesProvider).setValue(list);
    if (duringUpdate) duringUpdate();
    ProfileFetch fetch = session().profileFetch(profile);
    return fetch().then([this, profile](const ProfileFetchResult& r) {
      fetched.push_back(r);
      // A result without bytes writes no file, so an earlier file stays as it was, yet the update
      // date below still moves on.
      if (r.bytes) {
        std::filesystem::create_directories(fileOf(profile).parent_path());
        std::ofstream(fileOf(profile)) << *r.bytes;
      }
      // Read again because the list may have changed while the fetch ran; writing back the earlier
      // copy would undo that. If the profile was removed meanwhile, no id matches and it is not
      // added again.
      ProfileList next = container->read(profilesProvider);
      for (Profile& p : next)
        if (p.id == profile.id) {
          // An hour on from the last, as real updates are apart.
          p.lastUpdateDate =
              Timestamp::ofMicros(p.lastUpdateDate ? p.lastUpdateDate->micros + 3'600'000'000 : 1);
          // The profile's interval is overwritten only if the fetch brought one; otherwise the
          // earlier value stays.
          if (r.updateInterval) p.autoUpdateDuration = r.updateInterval->count();
        }
      container->notifier(profilesProvider).setValue(next);
    });
  }
};

}  // namespace tw::testing
