// The editor pages' tests: a view fixture in English over the profiles bench, with the native
// library loaded once for the whole program.
#pragma once

#include <chrono>
#include <memory>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "quor_api/binding/quor_lib.h"
#include "support/view_fixture.h"

namespace tw::test {

inline std::unique_ptr<ViewFixture> editorFixture(ProfilesBench& bench) {
  using namespace std::chrono_literals;
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  auto f = std::make_unique<ViewFixture>(bench.overrides(), QSize{900, 640});
  if (!quor::isQuorLibInitialized()) {
    auto init = quor::QuorLib::init();
    f->pumpUntil([&] { return init.isReady(); }, 10s);
  }
  return f;
}

}  // namespace tw::test
