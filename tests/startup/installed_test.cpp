#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "common/base/installed.h"
#include "common/boot_guard.h"
#include "common/link/app_links.h"
#include "database/app_database.h"

namespace tw {
namespace {

// Without a run nothing makes a service of its own on first use: the accessor fails and says
// which service is missing.
TEST(Installed, AnAccessorWithoutARunNamesWhatIsMissing) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"the boot guard", [] { bootGuard(); }},
      {"the link stream", [] { appLinks(); }},
      {"the database", [] { db::appDatabase(); }},
  };
  for (const auto& [name, reach] : cases) {
    try {
      reach();
      ADD_FAILURE() << name << " was reachable without a run";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// The run installs its member for as long as it lives; a nested installation (a test inside a
// run) gives the outer one back when it ends.
TEST(Installed, AnInstallationLastsAsLongAsItsServiceAndRestoresTheOneBefore) {
  {
    InstalledService<AppLinks> outer;
    EXPECT_EQ(&appLinks(), &outer.service);
    {
      InstalledService<AppLinks> inner;
      EXPECT_EQ(&appLinks(), &inner.service);
    }
    EXPECT_EQ(&appLinks(), &outer.service);
  }
  EXPECT_EQ(Installed<AppLinks>::current(), nullptr);
}

}  // namespace
}  // namespace tw
