/*
 * Asks the core to update one geo data file and follows the events that tell how it ends. A
 * request records in announce_ whether its success is to be shown and takes a busy mark whose
 * token is kept in tokens_. The call returns once the core accepts; handleCoreUpdate later removes
 * both records and shows the message. A refused request undoes its own changes instead. Leaving
 * the connected state empties both maps, so nothing waits for an end that may not come.
 */
#include "actions/geo_resource_action.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "base/message_exception.h"
#include "base/web_uri.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"

namespace tw {

const state::Provider<GeoDataUpdater> geoDataUpdaterProvider(
    "geoDataUpdaterProvider", state::Lifetime::keepAlive, [](state::Ref&) -> GeoDataUpdater {
      throw std::logic_error("Updating geo data is not available in this build");
    });

const state::NotifierProvider<GeoResourceAction> geoResourceActionProvider(
    "geoResourceActionProvider", state::Lifetime::keepAlive);

namespace {

std::string lowered(std::string text) {
  // tolower is defined only for unsigned char values and EOF, so a negative plain char must be
  // converted before the call.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string announcement(GeoResource file, bool skipped) {
  const auto l10n = currentAppLocalizations();
  const QString name = QString::fromStdString(std::string(Enum<GeoResource>::name(file)));
  return (skipped ? l10n->geoSkipped(name) : l10n->geoUpdated(name)).toStdString();
}

void notify(const std::string& text, bool error) {
  UserMessenger* messenger = globalState().messenger;
  // With no messenger installed the text is dropped.
  if (!messenger) return;
  if (error)
    messenger->showErrorNotifier(text);
  else
    messenger->showNotifier(text);
}

}  // namespace

std::monostate GeoResourceAction::build(state::Ref& ref) {
  // A core that stops takes its updates with it; UpdatingKeys drops the keys itself.
  ref.listen(coreStatusProvider, [this](const CoreStatus*, const CoreStatus& status) {
    if (status == CoreStatus::connected) return;
    announce_.clear();
    // With the tokens forgotten, the next startUpdating takes a fresh mark instead of handing back
    // one from the stopped core.
    tokens_.clear();
  });
  return {};
}

int64_t GeoResourceAction::startUpdating(GeoResource file) {
  // A file holds at most one token. The core's start event that follows a request finds the token
  // already there, so a single stop is enough to end the mark.
  if (auto held = tokens_.find(file); held != tokens_.end()) return held->second;
  const int64_t token = container()
                            .notifier(updatingKeysProvider)
                            .start(geoResourceUpdatingKey(file), UpdatingScope::core);
  tokens_[file] = token;
  return token;
}

void GeoResourceAction::stopUpdating(GeoResource file, std::optional<int64_t> token) {
  const auto held = tokens_.find(file);
  // A caller that passes a token releases only that mark; if another has replaced it meanwhile,
  // the newer one stays. Without a token, whatever is held goes.
  if (held == tokens_.end() || (token && *token != held->second)) return;
  const int64_t released = held->second;
  tokens_.erase(held);
  container().notifier(updatingKeysProvider).stop(geoResourceUpdatingKey(file), released);
}

async::Future<void> GeoResourceAction::updateGeoResource(GeoResource file, bool announceSuccess) {
  // Noted before anything changes, so a refusal undoes just what this call added. If an update of
  // the file was already running, its mark stays and its earlier announce choice comes back.
  const bool hadToken = tokens_.contains(file);
  std::optional<bool> previous;
  if (auto it = announce_.find(file); it != announce_.end()) previous = it->second;
  announce_[file] = announceSuccess;
  const int64_t token = startUpdating(file);
  std::exception_ptr failure;
  try {
    const GeoDataUpdater update = read(geoDataUpdaterProvider);
    auto asking = update(std::string(Enum<GeoResource>::name(file)));
    const std::string refusal = co_await asking;
    if (refusal.empty()) co_return;  // the core reports the end
    throw MessageException(refusal);
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached only after a failure, since acceptance has already returned.
  if (previous)
    announce_[file] = *previous;
  else
    announce_.erase(file);
  if (!hadToken) stopUpdating(file, token);
  std::rethrow_exception(failure);
}

void GeoResourceAction::handleCoreUpdate(const std::string& type, bool updating, bool skipped,
                                         const std::optional<std::string>& error) {
  // Case is dropped before the lookup, so "GeoIP" and "geoip" are read alike.
  const GeoResource file = geoResourceFromJson(lowered(type));
  // Three cases are kept apart: empty means no request here, false a quiet request, true an
  // announced one. A quiet request still shows an error text; only its success stays silent.
  std::optional<bool> removed;
  if (!updating) {
    if (auto it = announce_.find(file); it != announce_.end()) {
      removed = it->second;
      announce_.erase(it);
    }
  }
  // Updates nobody here asked for are never announced.
  if (removed && error && !error->empty())
    notify(*error, true);
  else if (removed.value_or(false))
    notify(announcement(file, skipped), false);
  // A start event also marks updates that were not requested here. An end event passes no token
  // and so releases whichever mark is held.
  if (updating)
    startUpdating(file);
  else
    stopUpdating(file);
}

void GeoResourceAction::updateGeoResourceUrl(GeoResource file, const std::string& newUrl) {
  if (!isUrl(newUrl))
    throw std::invalid_argument("Invalid argument (newUrl): Not a valid URL: \"" + newUrl + "\"");
  container().notifier(patchClashConfigProvider).update([&](PatchClashConfig patch) {
    auto entries = patch.geoXUrl.entries();
    bool found = false;
    // Matching entries are changed in place, which keeps the order of the list; a file without an
    // entry is appended.
    for (auto& [resource, url] : entries) {
      if (resource != file) continue;
      url = newUrl;
      found = true;
    }
    if (!found) entries.emplace_back(file, newUrl);
    patch.geoXUrl = GeoXUrl(std::move(entries));
    return patch;
  });
}

}  // namespace tw
