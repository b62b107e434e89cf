// The whole pool edited as share links: the changed lines decoded and checked by the core in one
// call each, the edited pool laid onto the pool as it stands when the edit is applied, and the
// question a replacement asks.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "platform/async/future.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/share_link_codec.h"
#include "providers/import/share_link_edit.h"
#include "record/json.h"

namespace tw::views {

// Each pending line's definitions by line number. One decode call for all the lines and one
// check call for all their definitions; the first line too long to send, the first unreadable
// line, or else the first definition the core refuses, fails with "Line {0}: {1}" as a
// MessageException.
async::Future<std::map<int, std::vector<Json>>> decodePendingLinks(
    ShareLinkCodec codec, ProxyValidator validate, std::vector<ShareLinkEntry> pending);

// `edited` was made from `snapshot` (the pool when the editor opened); `current` is the pool
// now. What changed meanwhile outlives the edit: a proxy added since is kept (after the
// edited ones), one changed since on a line left alone keeps its change, and one deleted
// since on a line left alone stays deleted.
std::vector<CustomProxy> mergedPool(const std::vector<CustomProxy>& snapshot,
                                    std::vector<CustomProxy> edited,
                                    const std::vector<CustomProxy>& current);

// The question before `next` replaces `current`: none when no proxy goes away.
std::optional<QString> replacementQuestion(const std::vector<CustomProxy>& current,
                                           const std::vector<CustomProxy>& next);

// Pools compared without the editor's empty option rows.
bool samePool(const std::vector<CustomProxy>& a, const std::vector<CustomProxy>& b);

}  // namespace tw::views
