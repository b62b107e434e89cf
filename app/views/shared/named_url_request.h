// askNamedUrls: the name-and-URL form (ui::NamedUrlForm) in its sheet, opened by id through the
// view requests; the entries it was submitted with, or none when it was dismissed.
//
//   askNamedUrls(*container().read(viewRequestsProvider),
//                {.title = l10n->importUrl(), .urlValidator = NamedUrlForm::providerUrlProblem,
//                 .allowBatch = true, .takenUrls = taken})
//       .then([live](const std::optional<std::vector<ui::NamedUrl>>& entries) { ... });
#pragma once

#include <optional>
#include <vector>

#include "platform/async/future.h"
#include "ui/form/named_url_form.h"
#include "views/shared/view_requests.h"

namespace tw::views {

async::Future<std::optional<std::vector<ui::NamedUrl>>> askNamedUrls(
    ViewRequests& requests, ui::NamedUrlForm::Config config);

}  // namespace tw::views
