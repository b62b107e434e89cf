/*
 * Binds four function-valued providers to the core controller, so their readers can call the core
 * without knowing the controller.
 */
#include "providers/setup/core_seams.h"

#include "core/core_controller.h"
#include "providers/custom_profile/filter_check.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/share_link_codec.h"
#include "providers/setup/profile_lookups.h"

namespace tw {

std::vector<state::Override> coreSeamOverrides(core::CoreController& controller) {
  // The closures copy this pointer and own nothing.
  core::CoreController* c = &controller;
  std::vector<state::Override> out;
  out.push_back(profileOutboundsFetchProvider.overrideWithValue(
      ProfileOutboundsFetch([c](int64_t id) { return c->getProfileOutbounds(id); })));
  // The list is a by-value parameter, so the closure may move it on to the controller.
  out.push_back(proxyValidatorProvider.overrideWithValue(ProxyValidator(
      [c](std::vector<Json> definitions) { return c->validateProxies(std::move(definitions)); })));
  out.push_back(filterValidatorProvider.overrideWithValue(FilterValidator(
      [c](std::vector<std::string> filters) { return c->validateFilters(std::move(filters)); })));
  // ShareLinkCodec is filled by position: encoding first, decoding second.
  out.push_back(shareLinkCodecProvider.overrideWithValue(ShareLinkCodec{
      [c](std::vector<Json> definitions) { return c->encodeShareLinks(std::move(definitions)); },
      [c](std::vector<std::string> links) { return c->decodeShareLinks(std::move(links)); }}));
  return out;
}

}  // namespace tw
