// The resources page's view model over a fresh database and data directory: what it lists and
// leaves out, sizes and ages read from the files and read again when an update ends, the
// interval and address dialogs' checks and what they write, copying a link.
#include <gtest/gtest.h>

#include <fstream>

#include "../views_profiles/bench_model_test.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/resources/resources_view_model.h"

namespace tw::test {
namespace {

using resources::ResourceRow;
using resources::ResourcesViewModel;

// Drives ResourcesViewModel without QML, over the container, files and recorded dialogs that
// BenchModelTest supplies. Tests change state through notifiers or calls on the model, run idle()
// so that pending work finishes, then read rows, texts or settings back. An expectation placed
// before that idle() could still see the old state. A dialog takes two steps: the call leaves a
// request in dialogs->shown, and dialogs->answer completes it. Rows are looked up by keys such as
// rule_provider_21, which end in the stored id or the geo resource's name.
struct ResourcesModel : BenchModelTest {
  void SetUp() override {
    BenchModelTest::SetUp();
    c().notifier(loadedLocaleProvider).setValue(std::string("en"));
    idle();
  }
  // Only the length matters to the tests. The stream is a temporary that closes at the end of its
  // statement, so the bytes are in the file when this returns, and a second call for the same path
  // replaces the content.
  void writeFile(const std::filesystem::path& path, std::size_t bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  }
  // Looks the role up by name, so the tests don't depend on its number. Titles come back in row
  // order, so comparing the vectors checks the order as well as the content.
  static std::vector<std::string> titles(QAbstractItemModel* m) {
    std::vector<std::string> out;
    const int role = m->roleNames().key("title");
    for (int i = 0; i < m->rowCount(); ++i)
      out.push_back(m->data(m->index(i, 0), role).toString().toStdString());
    return out;
  }
};

TEST_F(ResourcesModel, ListsOnlyWhatComesFromAUrlAndReadsTheFiles) {
  IconSet remote;
  remote.id = 11;
  remote.name = "Flags";
  remote.url = "https://icons.example/flags.json";
  remote.icons = {{"a", "https://i/a.png"}, {"b", "https://i/b.png"}};
  // A copy with the URL cleared: it still has icons, so a set missing from the rows can't be put
  // down to being empty.
  IconSet local = remote;
  local.id = 12;
  local.name = "Mine";
  local.url.clear();
  c().notifier(iconSetsProvider).put(remote);
  c().notifier(iconSetsProvider).put(local);
  ClashProvider ads;
  ads.id = 21;
  ads.label = "ads";
  ads.url = "https://rules.example/ads.yaml";
  ClashProvider fromFile = ads;
  fromFile.id = 22;
  fromFile.label = "file";
  fromFile.url.clear();
  c().notifier(clashProvidersProvider).put(ads);
  c().notifier(clashProvidersProvider).put(fromFile);
  Script fetched = Script::create("fetched", std::string("https://scripts.example/a.js"));
  Script made = Script::create("made");
  c().notifier(scriptsProvider).put(fetched);
  c().notifier(scriptsProvider).put(made);
  // Written before the view model exists, so its first reading finds the file. 2048 bytes are 2 ×
  // 1024, hence "2 KB" below.
  writeFile(bench.paths->geoFilePath("GEOIP.dat"), 2048);
  idle();

  ResourcesViewModel vm(&c());
  idle();
  ASSERT_EQ(vm.state(), ResourcesViewModel::State::Loaded);
  EXPECT_EQ(titles(vm.geoRows()), (std::vector<std::string>{"MMDB", "ASN", "GEOIP", "GEOSITE"}));
  EXPECT_EQ(titles(vm.iconSetRows()), std::vector<std::string>{"Flags"});
  EXPECT_EQ(titles(vm.ruleProviderRows()), std::vector<std::string>{"ads"});
  EXPECT_EQ(titles(vm.scriptRows()), std::vector<std::string>{"fetched"});

  const ResourceRow* geoip = vm.row("geo_resource_GEOIP");
  ASSERT_TRUE(geoip);
  EXPECT_EQ(geoip->sizeText, "2 KB");
  EXPECT_GT(geoip->timeMs, 0);
  EXPECT_TRUE(geoip->editable);
  // A missing file: no chip and no time ("Unknown" on the page).
  const ResourceRow* asn = vm.row("geo_resource_ASN");
  ASSERT_TRUE(asn);
  EXPECT_EQ(asn->sizeText, "");
  EXPECT_EQ(asn->timeMs, 0);
  EXPECT_FALSE(asn->loading);
  // For an icon set the size text is the number of icons, here the two given to Flags, not a file
  // size.
  EXPECT_EQ(vm.row("icon_set_11")->sizeText, "2");

  // An update that ends reads its file again.
  auto& keys = c().notifier(updatingKeysProvider);
  // The token that start returns has to be handed to stop together with the same key, so it is
  // kept until the update ends.
  const int64_t token = keys.start("rule_provider_21");
  idle();
  EXPECT_TRUE(vm.row("rule_provider_21")->updating);
  EXPECT_TRUE(vm.anyUpdating());
  // No file has been written for this provider yet, so the size is still blank while it updates.
  EXPECT_EQ(vm.row("rule_provider_21")->sizeText, "");
  // Written between start and stop, so the new size can only come from a reading after the first
  // one: 3 × 1,048,576 bytes give "3 MB".
  writeFile(ads.path(*bench.paths), 3 * 1024 * 1024);
  keys.stop("rule_provider_21", token);
  idle();
  EXPECT_FALSE(vm.row("rule_provider_21")->updating);
  EXPECT_EQ(vm.row("rule_provider_21")->sizeText, "3 MB");
}

TEST_F(ResourcesModel, TheIntervalDialogChecksItsTextAndWritesOnlyAWholePositiveNumber) {
  ResourcesViewModel vm(&c());
  idle();
  // Only the switch is set here, so the "24 hours" below is the interval that holds when none has
  // been written.
  c().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.geoAutoUpdate = true;
    return p;
  });
  idle();
  EXPECT_TRUE(vm.autoUpdate());
  EXPECT_EQ(vm.intervalText(), "24 hours");
  vm.editInterval();
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  // Refers into the recorded dialog entry, so it is used before another dialog is opened and
  // recorded.
  const auto& validator = dialogs->shown.back().validator;
  ASSERT_TRUE(validator);
  // One text for each outcome: empty, not a number, a number out of range, and accepted. An empty
  // message means the text is valid.
  const std::pair<const char*, const char*> cases[] = {
      {"", "Auto-update interval cannot be empty"},
      {"x1", "Auto-update interval must be a number"},
      {"0", "The auto-update interval must be greater than 0"},
      {"12", ""},
  };
  for (const auto& [text, problem] : cases)
    EXPECT_EQ(validator(QString::fromUtf8(text)), QString::fromUtf8(problem)) << text;
  dialogs->answer(QStringLiteral("12"));
  idle();
  EXPECT_EQ(c().read(patchClashConfigProvider).geoUpdateInterval, 12);
  EXPECT_EQ(vm.intervalText(), "12 hours");
  // Cancelled: nothing changes.
  vm.editInterval();
  idle();
  dialogs->answer();
  idle();
  // Still the 12 from the earlier answer, so a cancelled dialog writes neither an empty value nor
  // a zero.
  EXPECT_EQ(c().read(patchClashConfigProvider).geoUpdateInterval, 12);
}

TEST_F(ResourcesModel, AGeoAddressIsCheckedThenWrittenAndALinkIsCopied) {
  ResourcesViewModel vm(&c());
  idle();
  vm.edit(QStringLiteral("geo_resource_GEOSITE"));
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown.back().title, "GEOSITE");
  const auto& validator = dialogs->shown.back().validator;
  EXPECT_EQ(validator(QString()), "cannot be empty");
  EXPECT_EQ(validator(QStringLiteral("not a url")), "must be a URL");
  EXPECT_EQ(validator(QStringLiteral("https://geo.example/site.dat")), "");
  dialogs->answer(QStringLiteral("https://geo.example/site.dat"));
  idle();
  // find returns a pointer that may be null, so it is asserted before being dereferenced.
  const std::string* url = c().read(patchClashConfigProvider).geoXUrl.find(GeoResource::GEOSITE);
  ASSERT_TRUE(url);
  EXPECT_EQ(*url, "https://geo.example/site.dat");
  // The same view model is asked again: its row follows the changed setting without being rebuilt.
  EXPECT_EQ(vm.row("geo_resource_GEOSITE")->link, "https://geo.example/site.dat");

  vm.copyLink(QStringLiteral("geo_resource_GEOSITE"));
  idle();
  // Whole vectors are compared, so exactly one copy and one message are expected; a second of
  // either would fail.
  EXPECT_EQ(bench.clipboard, std::vector<std::string>{"https://geo.example/site.dat"});
  EXPECT_EQ(bench.messenger.infos, std::vector<std::string>{"Copied successfully"});

  // Only geo rows open the address dialog.
  vm.edit(QStringLiteral("icon_set_1"));
  idle();
  // The one entry is still the GEOSITE dialog from above; a second dialog would make it 2.
  EXPECT_EQ(dialogs->shown.size(), 1u);
}

}  // namespace
}  // namespace tw::test
