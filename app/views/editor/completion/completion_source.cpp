/*
 * Picks the completion source by language; only YAML uses the schema, and JSON gets an empty
 * function.
 */
#include "views/editor/completion/completion_source.h"

#include <memory>

#include "views/editor/completion/clash_completion.h"
#include "views/editor/completion/script_completion.h"

namespace tw::views {

penwright::CompletionSource editorCompletionSource(Language language, EditorSchema schema) {
  switch (language) {
    case Language::yaml: {
      // Shared ownership lets each copy of the returned lambda work on the same source, whose
      // caches change as it is called.
      auto source = std::make_shared<ClashCompletionSource>(editorSchemaRoot(schema));
      return [source](const penwright::PenwrightCompletionRequest& r) { return (*source)(r); };
    }
    case Language::javaScript: {
      auto source = std::make_shared<ScriptCompletionSource>();
      return [source](const penwright::PenwrightCompletionRequest& r) { return (*source)(r); };
    }
    case Language::json:
      break;
  }
  return {};
}

}  // namespace tw::views
