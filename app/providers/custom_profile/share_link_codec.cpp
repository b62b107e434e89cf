/*
 * Defines the codec's provider with a builder that only throws, so a forgotten override shows up
 * at the first read and not as a call to an empty function.
 */
#include "providers/custom_profile/share_link_codec.h"

#include <stdexcept>

namespace tw {

const state::Provider<ShareLinkCodec> shareLinkCodecProvider(
    "shareLinkCodecProvider", state::Lifetime::keepAlive, [](state::Ref&) -> ShareLinkCodec {
      throw std::logic_error("shareLinkCodecProvider must be overridden before it is read");
    });

}  // namespace tw
