// The profile views' bench: a fresh database, a private data directory, a recording fake core,
// download and file-chooser stand-ins and a recording messenger, as container overrides.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../actions/action_fixture.h"
#include "base/app_path.h"
#include "database/database.h"
#include "models/app/profile.h"
#include "models/app/profile_update.h"
#include "platform/async/promise.h"
#include "platform/state/container.h"

namespace tw::test {

// The profiles page on a page surface, with the popup layer its menus and sheets open in.
inline constexpr char kProfilesWalkHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Profiles\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  ProfilesView {}\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// Records the failure lists too, one text per item ("label: message").
class ProfilesMessenger : public RecordingMessenger {
 public:
  std::vector<std::vector<std::string>> failures;
  void showFailures(const std::vector<UpdatingMessage>& list) override {
    std::vector<std::string> texts;
    for (const auto& m : list) texts.push_back(m.label + ": " + m.message);
    failures.push_back(std::move(texts));
  }
};

// Answers the profile check from `verdicts` by key (empty: accepted) and records every check.
class CheckingCore : public FakeCore {
 public:
  std::map<std::string, std::string> verdicts;
  std::vector<std::pair<std::string, std::string>> checks;  // content, key
  async::Future<std::string> validateProfile(std::string path, std::string key) override;
};

class ProfilesBench {
 public:
  ProfilesBench();
  ~ProfilesBench();

  // Every override the view models need; `core` replaces the fake core (the real one in the
  // end-to-end test), `download` the download client.
  std::vector<state::Override> overrides(std::vector<state::Override> extra = {});

  Profile putProfile(state::Container& c, Profile p);
  std::filesystem::path fileOf(int64_t id) const;
  void writeFile(int64_t id, const std::string& text) const;
  std::string fileText(int64_t id) const;

  std::filesystem::path home;
  std::unique_ptr<AppPath> paths;
  std::unique_ptr<db::Database> database;
  std::shared_ptr<CheckingCore> fake = std::make_shared<CheckingCore>();
  std::shared_ptr<CoreFacade> core;  // the fake unless a test sets another before overrides()
  std::shared_ptr<CoreHandler> handler;
  ProfilesMessenger messenger;
  std::vector<std::string> downloads;
  std::vector<std::string> clipboard;
  // The answer of the download client per URL; a missing URL fails like a refused connection.
  std::map<std::string, std::string> served;
  ProfileDownloader download;
  // What the file chooser answers next (none: cancelled).
  std::deque<std::optional<std::string>> chosenFiles;
  std::vector<std::string> chooserTitles;
  std::vector<std::string> proposedNames;
  // Binds further ports (the end-to-end test's proxies and scripts) on top of the bench's.
  std::function<void(ActionPorts&, state::Container&)> extendPorts;
};

}  // namespace tw::test
