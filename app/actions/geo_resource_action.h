// GeoResourceAction: asking the core to update a geo data file, following the core's geo-update
// events (busy marks, the announcement) and editing a file's download URL.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "models/clash/geo_resource.h"
#include "actions/action_base.h"

namespace tw {

// The core's geo update: its refusal text, empty when the update started.
using GeoDataUpdater = std::function<async::Future<std::string>(std::string name)>;
// Reading it before the composition root overrides it fails.
extern const state::Provider<GeoDataUpdater> geoDataUpdaterProvider;

class GeoResourceAction : public ActionBase {
 public:
  std::monostate build(state::Ref& ref) override;
  // Returns once the core accepted; the outcome arrives as a core event. A refusal fails with
  // the core's text and leaves no busy mark this call made.
  async::Future<void> updateGeoResource(GeoResource file, bool announceSuccess = true);
  // One geo-update event of the core. A type that names no geo file throws.
  void handleCoreUpdate(const std::string& type, bool updating, bool skipped,
                        const std::optional<std::string>& error);
  // Throws std::invalid_argument for text that is not an http, https or ftp URL with a host.
  void updateGeoResourceUrl(GeoResource file, const std::string& newUrl);

 private:
  int64_t startUpdating(GeoResource file);
  void stopUpdating(GeoResource file, std::optional<int64_t> token = std::nullopt);

  std::map<GeoResource, bool> announce_;
  std::map<GeoResource, int64_t> tokens_;
};

extern const state::NotifierProvider<GeoResourceAction> geoResourceActionProvider;

}  // namespace tw
