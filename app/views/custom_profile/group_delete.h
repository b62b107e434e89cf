// Deleting proxy groups of a custom profile: the question names the groups still in use (in the
// profile's order), else says `plain`; the asker deletes on a confirmation, if it still lives.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <set>

#include "platform/async/future.h"
#include "platform/state/container.h"
#include "viewkit/dialog_port.h"

namespace tw::views {

// True for a confirmation. The container is used only before the first wait: a page may go, and
// take its container, while the question is open.
async::Future<bool> askDeleteGroups(state::Container& container,
                                    std::shared_ptr<ui::DialogPort> dialogs, int64_t profileId,
                                    std::set<int64_t> ids, QString plain);

}  // namespace tw::views
