// ShareLinkCodec: share links to and from proxy definitions, done only by the core (its
// encodeShareLinks and decodeShareLinks). The bootstrap overrides this seam with the controller;
// unset, reading it fails.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/async/future.h"
#include "platform/state/provider.h"
#include "record/json.h"

namespace tw {

struct ShareLinkCodec {
  // One link per definition, the empty text for one the core cannot express as a link.
  std::function<async::Future<std::vector<std::string>>(std::vector<Json> definitions)> encode;
  // For each link, the definitions it reads as (none for an unreadable one).
  std::function<async::Future<std::vector<std::vector<Json>>>(std::vector<std::string> links)>
      decode;
};

extern const state::Provider<ShareLinkCodec> shareLinkCodecProvider;

}  // namespace tw
