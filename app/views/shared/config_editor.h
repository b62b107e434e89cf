// ConfigEditor: the one hand-off to the configuration editor. A caller names what it edits (a
// title, the text, its schema) and either takes the saved text back (a whole file: Save hands it
// over once the core read it, leaving it changed asks whether to save) or decides on leaving itself
// (a quick edit: `onLeave` applies the text and says whether the page may close). The page opens
// through the view requests; with no host to show it the hand-off fails, for the log only.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "enum/view_enums.h"
#include "models/editor/editor_schema.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::views {

struct EditorContent;

struct ConfigEdit {
  ConfigEdit() = default;
  ConfigEdit(QString title, std::string text, EditorSchema schema = EditorSchema::config)
      : title(std::move(title)), text(std::move(text)), schema(schema) {}

  QString title;
  // UTF-8 as stored; a whole file goes to the editor's rope without a UTF-16 copy.
  std::string text;
  EditorSchema schema = EditorSchema::config;
  // Set for a quick edit: called with the text when the user leaves; true lets the page close.
  // `content` replaces the shown text (a repaired edit shown before it is applied).
  std::function<async::Future<bool>(const std::string& text, const EditorContent& content)> onLeave;
  // Set for a file the caller checks and stores itself: Save hands over the title and the text,
  // and true closes the page; leaving it changed asks whether to save first.
  std::function<async::Future<bool>(const QString& title, std::string text)> onStore;
  bool titleEditable = false;
  // Shown only, nothing to save (a preview).
  bool readOnly = false;
  // The document's grammar and completion source: a script is JavaScript.
  Language language = Language::yaml;
};

struct ConfigEditor {
  // The saved text of a whole-file edit, or none when it was left unsaved; a quick edit yields
  // none once its page closes. Fails when no editor is built.
  std::function<async::Future<std::optional<std::string>>(ConfigEdit)> edit;
};

inline constexpr const char* kConfigEditorMissing =
    "The configuration editor is not available in this build";

extern const state::Provider<std::shared_ptr<const ConfigEditor>> configEditorProvider;

}  // namespace tw::views
