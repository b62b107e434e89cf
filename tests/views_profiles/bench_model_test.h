// A view model's test over the profiles bench: a real database and data folder, dialogs that
// record what they were asked, English texts, and the configuration held for the test's length.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "profiles_bench.h"
#include "providers/config/settings_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"

namespace tw::test {

class BenchModelTest : public ::testing::Test {
 protected:
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();

  // Holders a test puts in the container beside the recording dialogs.
  virtual std::vector<state::Override> extraOverrides() { return {}; }
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    std::vector<state::Override> overrides = extraOverrides();
    overrides.push_back(RecordingDialogs::in(dialogs));
    f = std::make_unique<ViewFixture>(bench.overrides(overrides));
    keep = c().listen(configProvider, [](const Config*, const Config&) {});
    idle();
  }
  void TearDown() override {
    idle();
    keep = {};
    f.reset();
  }
  state::Container& c() { return f->container(); }
  void idle() { f->scheduler().runUntilIdle(); }
  // A stored profile that never updates on its own.
  Profile putProfile(int64_t id, ProfileType type, std::string label) {
    Profile p;
    p.id = id;
    p.type = type;
    p.label = std::move(label);
    p.autoUpdate = false;
    return bench.putProfile(c(), p);
  }
};

}  // namespace tw::test
