#include "views/shared/editor_requests.h"

namespace tw::views {

const state::Provider<std::shared_ptr<EditorRequests>> editorRequestsProvider(
    "editorRequestsProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<EditorRequests>(); });

}  // namespace tw::views

#include "moc_editor_requests.cpp"
