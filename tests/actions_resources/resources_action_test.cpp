// Geo data updates and their announcements, the stale busy-mark sweep, and the resource passes:
// everything at once, and the periodic pass over due items.
#include "database/clash_providers_dao.h"
#include "database/icons_dao.h"
#include "database/scripts_dao.h"
#include "library_fixture.h"
#include "actions/resources_action.h"
#include "actions/updating_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Checks geo updates, busy marks and resource passes against scripted answers and a clock moved by
// hand. A geo update has two halves: the request sets the busy mark, and a later
// `handleCoreUpdate` clears it and decides what is announced. The sweep case leaves marks
// uncleared and advances the time, and the pass cases store items in the database and look at
// which downloads were asked for.
bool busy(LibraryTest& t, const std::string& key) { return t.read(isUpdatingProvider(key)); }

TEST_F(LibraryTest, GeoEventsAreAnnouncedOnlyForUpdatesThisClientAskedFor) {
  struct Case {
    const char* name;
    std::optional<bool> requested;  // none: the core updated on its own; else announceSuccess
    bool skipped;
    std::optional<std::string> error;
    std::vector<std::string> infos, errors;
  };
  // Asking quietly mutes a success but not a failure: "HTTP 500" is still shown. Without a request
  // neither is shown, even though the mark is set and cleared in the same way.
  const std::vector<Case> cases{
      {"asked, updated", true, false, std::nullopt, {"GEOIP updated"}, {}},
      {"asked, skipped", true, true, std::nullopt, {"GEOIP is already up to date"}, {}},
      {"asked quietly, updated", false, false, std::nullopt, {}, {}},
      {"asked quietly, failed", false, false, std::string("HTTP 500"), {}, {"HTTP 500"}},
      {"not asked, failed", std::nullopt, false, std::string("HTTP 500"), {}, {}},
  };
  auto& geo = act(geoResourceActionProvider);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    messenger.infos.clear();
    messenger.notifiers.clear();
    if (k.requested) {
      done(geo.updateGeoResource(GeoResource::GEOIP, *k.requested));
    } else {
      // An update the core began by itself has no request to set the mark, so this opening event
      // with `true` sets it.
      geo.handleCoreUpdate("GeoIp", true, false, std::nullopt);
    }
    EXPECT_TRUE(busy(*this, "geo_resource_GEOIP"));
    // The event with `false` ends the update. The name is matched without regard to case, so
    // "GeoIp" clears the mark of GEOIP.
    geo.handleCoreUpdate("GeoIp", false, k.skipped, k.error);
    EXPECT_FALSE(busy(*this, "geo_resource_GEOIP"));
    EXPECT_EQ(messenger.infos, k.infos);
    EXPECT_EQ(messenger.notifiers, k.errors);
  }
  EXPECT_ANY_THROW(geo.handleCoreUpdate("weather", false, false, std::nullopt));
}

TEST_F(LibraryTest, ARefusedGeoUpdateFailsWithTheCoresTextAndLeavesNoMark) {
  // A non-empty answer from the updater is a refusal, and its text becomes the message of the
  // failed future.
  geoRefusal = "geo update is already running";
  auto f = act(geoResourceActionProvider).updateGeoResource(GeoResource::MMDB);
  scheduler.runUntilIdle();
  ASSERT_TRUE(f.hasError());
  try {
    f.value();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "geo update is already running");
  }
  EXPECT_EQ(geoAsked, (std::vector<std::string>{"MMDB"}));
  EXPECT_FALSE(busy(*this, "geo_resource_MMDB"));

  // A mark the core set itself outlives our refused request.
  act(geoResourceActionProvider).handleCoreUpdate("mmdb", true, false, std::nullopt);
  auto again = act(geoResourceActionProvider).updateGeoResource(GeoResource::MMDB);
  scheduler.runUntilIdle();
  again.ignore();
  // The mark came from the core's event and not from the refused request, so clearing it here
  // would hide an update that is still running.
  EXPECT_TRUE(busy(*this, "geo_resource_MMDB"));
}

TEST_F(LibraryTest, AGeoURLMustBeAWebAddressWithAHost) {
  auto& geo = act(geoResourceActionProvider);
  for (const char* accepted : {"ftp://mirror.example/geoip.dat", "https://x.example/a.mmdb"}) {
    geo.updateGeoResourceUrl(GeoResource::GEOIP, accepted);
    EXPECT_EQ(*read(patchClashConfigProvider).geoXUrl.find(GeoResource::GEOIP), accepted);
  }
  const PatchClashConfig kept = read(patchClashConfigProvider);
  // The first has a scheme that is not accepted, the second has no host, and the third has no
  // scheme at all.
  for (const char* refused : {"file:///etc/geoip.dat", "https://", "geoip.dat"}) {
    SCOPED_TRACE(refused);
    EXPECT_THROW(geo.updateGeoResourceUrl(GeoResource::GEOIP, refused), std::invalid_argument);
  }
  EXPECT_EQ(read(patchClashConfigProvider).geoXUrl, kept.geoXUrl);
  // The other files keep their addresses.
  EXPECT_EQ(*kept.geoXUrl.find(GeoResource::MMDB), *GeoXUrl::defaults().find(GeoResource::MMDB));
}

TEST_F(LibraryTest, ACoreMarkStillBusyOnTheSixthSweepIsDiscardedALocalOneStays) {
  // The value is not needed: reading the provider creates the action, and its periodic sweep has
  // to be running before time advances.
  read(updatingActionProvider);
  auto& keys = act(updatingKeysProvider);
  keys.start("geo_resource_ASN", UpdatingScope::core);
  keys.start("icon_set_1", UpdatingScope::local);
  scheduler.advance(150s);  // five sweeps
  EXPECT_TRUE(busy(*this, "geo_resource_ASN"));
  // Five sweeps in 150 seconds make one every 30, so this step reaches the sixth at 180 seconds,
  // where the core's mark goes.
  scheduler.advance(30s);
  EXPECT_FALSE(busy(*this, "geo_resource_ASN"));
  EXPECT_TRUE(logged("discard stale updating state: geo_resource_ASN"));
  // An hour is 120 further sweeps, far past the limit for a core mark, and the local one is still
  // there.
  scheduler.advance(1h);
  EXPECT_TRUE(busy(*this, "icon_set_1"));
}

struct ResourcePasses : LibraryTest {
  // Stores a set with one icon directly in the database. A missing `stamp` means it was never
  // updated and so is due; an empty `url` makes it local, with nothing to download.
  IconSet iconSet(int64_t id, std::string url, std::optional<DateTime> stamp) {
    IconSet s;
    s.id = id;
    s.name = "set" + std::to_string(id);
    s.url = std::move(url);
    s.icons = {{"a", "https://i.example/a.png"}};
    s.lastUpdateTime = stamp;
    done(db->iconSetsDao().put(s));
    return s;
  }
  // Cuts the time to microseconds, the form in which `lastUpdateTime` takes it.
  DateTime wallMicros() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(wallNow());
  }
};

TEST_F(ResourcePasses, ThePeriodicPassDoesNothingWithGeoAutoUpdateOff) {
  // This set has an address and no stamp, so it would be due; the empty download list is therefore
  // owed to the switch alone.
  iconSet(1, "https://sets.example/1.json", std::nullopt);
  done(act(resourcesActionProvider).autoUpdate());
  EXPECT_TRUE(downloads.empty());

  setPatch([](PatchClashConfig& p) {
    p.geoAutoUpdate = true;
    p.geoUpdateInterval = 24;
  });
  // With the interval at 24, a stamp one hour old is still fresh. No text is registered for it
  // either, so a wrong request would show up in `downloads` and fail.
  iconSet(2, "https://sets.example/2.json", wallMicros() - 1h);  // not due
  iconSet(3, "", std::nullopt);                                  // local
  texts["https://sets.example/1.json"] = R"({"icons": [{"url": "https://i.example/n.png"}]})";
  done(act(resourcesActionProvider).autoUpdate());
  EXPECT_EQ(downloads, (std::vector<std::string>{"https://sets.example/1.json"}));
  // Rule providers wait for the core: it is not connected here, and nothing is asked of it.
  EXPECT_TRUE(ruleSets->compiles.empty());
}

TEST_F(ResourcePasses, UpdateAllSkipsBusyItemsAndReportsEachFailure) {
  // The address is missing from `texts`, so this download fails with the 404 that the last message
  // must carry.
  iconSet(1, "https://sets.example/gone.json", std::nullopt);
  ClashProvider provider = ClashProvider::create("ads", "https://rules.example/ads.yaml");
  provider.id = 7;
  done(db->clashProvidersDao().put(provider));
  // The provider is marked as already updating, so the pass must neither compile it nor report it:
  // "ads" is absent from the labels.
  act(updatingKeysProvider).start(provider.updatingKey());
  geoRefusal = "busy";
  const auto messages = done(act(resourcesActionProvider).updateAll());
  std::vector<std::string> labels;
  for (const auto& m : messages) labels.push_back(m.label);
  // The order is part of the check: the four geo files, each refused with "busy", come first and
  // the icon set last, which is why `back` finds the 404.
  EXPECT_EQ(labels, (std::vector<std::string>{"MMDB", "ASN", "GEOIP", "GEOSITE", "set1"}));
  EXPECT_NE(messages.back().message.find("404"), std::string::npos);
  EXPECT_TRUE(ruleSets->compiles.empty());
}

}  // namespace
}  // namespace tw::test
