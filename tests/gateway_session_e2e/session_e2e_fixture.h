// The pieces of the gateway session's end-to-end tests: the loopback gateway process and one client
// installation over the real client, store and HTTPS transport.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/app_path.h"
#include "gateway/json_read.h"
#include "models/app/profile_update.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"

namespace tw::e2e {

using gateway::Json;

// Starts the gateway process, builds client installations around the real session providers and
// spins the Qt event loop until an awaited result is there. A Standin has to come first: its
// constructor returns once the process has announced itself and its variables are in the
// environment under which later devices are built. A Device then joins the gateway client, an
// in-memory profile list and the profile update in one provider container. The tests reach the
// session and its state through that container.
inline int argc = 1;
// QCoreApplication keeps using argc and argv after its constructor, so they are globals and not
// locals of a test. The name is a writable array because argv holds char*.
inline char arg0[] = "test_gateway_session_e2e";
inline char* argv[] = {arg0, nullptr};

// The condition is tested before each turn, so one already met returns at once, and again at the
// end, so one met in the last turn counts even when the deadline has passed. It may thus be called
// again after it was true.
template <class Pred>
inline bool runUntil(Pred done, std::chrono::milliseconds limit) {
  QDeadlineTimer deadline(limit);
  QEventLoop loop;
  while (!done() && !deadline.hasExpired()) loop.processEvents(QEventLoop::WaitForMoreEvents, 20);
  return done();
}

// Running out of time throws, which gtest reports as a failure of the running test.
template <class T>
T wait(async::Future<T> f, std::chrono::milliseconds limit = std::chrono::seconds(40)) {
  if (!runUntil([&] { return f.isReady(); }, limit))
    throw std::logic_error("no answer from the loopback gateway");
  if constexpr (std::is_void_v<T>)
    f.value();
  else
    return f.value();
}

// The stand-in process on a private state folder, stopped at the end; a new one on the same folder
// is a restart.
class Standin {
 public:
  // Only the announcement is removed, so whatever else the state folder holds is there for the
  // next process. Throws if the process does not start, or does not announce itself within ten
  // seconds.
  explicit Standin(const QString& folder) : state_(folder + "/gateway") {
    QFile::remove(state_ + "/gateway.json");  // the last run's announcement is not this one's
    process_.setProgram(QStringLiteral(TW_BIN_DIR "/tarnwick_gateway_standin"));
    process_.setArguments({QStringLiteral("--state-dir"), state_});
    process_.setStandardOutputFile(folder + "/standin-out.txt");
    process_.setStandardErrorFile(folder + "/standin-err.txt");
    process_.start();
    if (!process_.waitForStarted(10000)) throw std::runtime_error("the stand-in did not start");
    runUntil(
        [&] {
          QFile f(state_ + "/gateway.json");
          // No file yet means waiting on, unless the process has ended: then the wait stops early
          // and info_ stays null for the check below.
          if (!f.open(QIODevice::ReadOnly)) return process_.state() == QProcess::NotRunning;
          // A file caught half written does not parse to an object and is read again on the next
          // turn.
          auto parsed = gateway::decodeJson(f.readAll().toStdString());
          if (parsed && parsed->is_object()) info_ = *parsed;
          return info_.is_object();
        },
        std::chrono::seconds(10));
    if (!info_.is_object()) throw std::runtime_error("the stand-in did not announce itself");
    QFile env(state_ + "/gateway.env");
    if (!env.open(QIODevice::ReadOnly)) throw std::runtime_error("no gateway.env");
    for (const QByteArray& line : env.readAll().split('\n')) {
      const auto eq = line.indexOf('=');
      // Split at the first equals sign, so A=b=c sets A to b=c; a line without a name is skipped.
      // The final 1 overwrites values left by an earlier process.
      if (eq > 0) ::setenv(line.left(eq).constData(), line.mid(eq + 1).trimmed().constData(), 1);
    }
  }
  // Takes up to seven seconds: five for an orderly end, then two after a kill.
  ~Standin() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(2000);
  }
  const Json& info() const { return info_; }

 private:
  QString state_;
  QProcess process_;
  Json info_;
};

// One client installation: its own secret store, data folder and profile library.
class Device {
 public:
  // `onSecretsInFile`: the keyring's notice, as the application shows it.
  explicit Device(const std::string& folder, std::function<void()> onSecretsInFile = {})
      : folder_(folder) {
    std::filesystem::create_directories(folder);
    GatewayClientSetup setup;
    setup.userAgent = "Tarnwick/v1.0.0 e2e Platform/macos";
    setup.appVersion = "1.0.0";
    // The folder is captured by copy, since the client may call this after the constructor's
    // argument is gone.
    setup.supportDirectory = [folder] { return folder; };
    setup.onSecretsInFile = std::move(onSecretsInFile);
    client_ = makeGatewayClient(setup);
    auto library = std::make_shared<GatewayProfileLibrary>();
    // These functions reach container through this and it is made further down, so none of them
    // may be called before then.
    library->profiles = [this] { return container->read(profilesProvider); };
    library->update = [this](Profile p) { return update(std::move(p)); };
    // An unknown id leaves the list as it was. The profile's file on disk is not touched.
    library->remove = [this](int64_t id) {
      ProfileList rest;
      for (const Profile& p : container->read(profilesProvider))
        if (p.id != id) rest.push_back(p);
      container->notifier(profilesProvider).setValue(rest);
      return async::makeReadyFuture();
    };
    // The profile list lives in memory only: a second Device on the same folder finds the stored
    // secrets but no profiles.
    container = std::make_unique<state::Container>(std::vector<state::Override>{
        gatewayClientProvider.overrideWithValue(client_),
        gatewayProfileLibraryProvider.overrideWithValue(library),
        profilesProvider.overrideWithValue(ProfileList{}),
    });
    keep_ = container->keepAlive(currentProfileIdProvider);
  }
  // The subscription goes before the container it came from. Left to member order, client_ would
  // be released before the container.
  ~Device() {
    keep_ = {};
    container.reset();
  }

  GatewaySession& session() { return container->notifier(gatewaySessionProvider); }
  const GatewaySessionState& state() { return container->read(gatewaySessionProvider); }
  std::optional<Profile> profile() { return findGatewayProfile(container->read(profilesProvider)); }
  // Needs an installed profile, as profile() is dereferenced. A missing file reads as empty text.
  std::string profileText() {
    std::ifstream in(AppPath::instance().getProfilePath(std::to_string(profile()->id)));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<state::Container> container;

 private:
  // The profile update road itself, with a check that takes any content.
  async::Future<void> update(Profile profile) {
    // The profile enters the list before its content is fetched, in place of one with the same id.
    ProfileList list = container->read(profilesProvider);
    std::erase_if(list, [&](const Profile& p) { return p.id == profile.id; });
    list.push_back(profile);
    container->notifier(profilesProvider).setValue(list);
    ProfileUpdateContext ctx;
    ctx.paths = &AppPath::instance();
    ctx.check = [](const std::string&, const std::string&) {
      return async::makeReadyFuture(std::string());
    };
    std::filesystem::create_directories(ctx.paths->tempPath());
    return updateProfile(ctx, profile, session().profileFetch(profile))
        .then([this](const Profile& updated) {
          // Read anew, since the list may have changed during the fetch. Only a matching id is
          // replaced, so a profile removed meanwhile does not come back.
          ProfileList next = container->read(profilesProvider);
          for (Profile& p : next)
            if (p.id == updated.id) p = updated;
          container->notifier(profilesProvider).setValue(next);
        });
  }

  std::string folder_;
  std::shared_ptr<gateway::GatewayClient> client_;
  state::Subscription keep_;
};

}  // namespace tw::e2e
