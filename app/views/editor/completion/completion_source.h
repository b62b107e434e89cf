// The completion source for a document's language and editing context: YAML completes the
// configuration by the context's schema, JavaScript the override scripts; JSON has none, so the
// editor falls back to the document's words. Ask again when either changes: a source's caches
// never outlive its document's language or context.
#pragma once

#include "enum/view_enums.h"
#include "models/editor/editor_schema.h"
#include "penwright/completion/completion_records.h"

namespace tw::views {

// An empty function for none.
penwright::CompletionSource editorCompletionSource(Language language, EditorSchema schema);

}  // namespace tw::views
