// Editing a profile's file in the configuration editor: the file is read on a worker, so a large
// one never holds the UI thread, and the editor gets its bytes exactly.
#include <gtest/gtest.h>

#include <string>

#include "l10n/app_localizations.h"
#include "profiles_bench.h"
#include "providers/config/settings_providers.h"
#include "support/view_fixture.h"
#include "views/shared/config_editor.h"
#include "views/profiles/profile_edit_view_model.h"

namespace tw::test {
namespace {

TEST(ProfileFileEdit, ALargeFileIsReadOffTheUiThreadAndHandedOverWhole) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ProfilesBench bench;
  std::vector<std::string> handed;
  auto editor = std::make_shared<views::ConfigEditor>();
  editor->edit = [&handed](views::ConfigEdit edit) {
    handed.push_back(edit.text);
    return async::makeReadyFuture(std::optional<std::string>());
  };
  ViewFixture f(bench.overrides({views::configEditorProvider.overrideWithValue(
      std::shared_ptr<const views::ConfigEditor>(editor))}));
  auto keep = f.container().listen(configProvider, [](const Config*, const Config&) {});
  Profile p;
  p.id = 1;
  p.type = ProfileType::file;
  p.label = "Big";
  bench.putProfile(f.container(), p);
  // One line of some megabytes, as a hostile or merely careless file may be.
  std::string line = "rules: [";
  while (line.size() < (std::size_t{6} << 20)) line += "DOMAIN-SUFFIX,a.example,Proxy,";
  line += "]";
  bench.writeFile(1, line);
  f.scheduler().runUntilIdle();

  views::ProfileEditViewModel vm(&f.container());
  vm.setProfileId("1");
  f.scheduler().runUntilIdle();
  vm.editFile();
  EXPECT_TRUE(handed.empty()) << "the file was read on the calling thread";
  f.scheduler().runUntilIdle();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].size(), line.size());
  EXPECT_TRUE(handed[0] == line);
  keep = {};
}

}  // namespace
}  // namespace tw::test
