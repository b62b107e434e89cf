// The quick edit of a settings page's chosen keys: their YAML in the configuration editor, the
// edit applied when the editor is left changed. A text that reads only once repaired goes back
// into the editor, repaired and undoable, with what was fixed; a text that does not read asks
// whether to discard it, and the editor stays open unless the user does.
#pragma once

#include <QString>
#include <memory>

#include "platform/async/future.h"
#include "viewkit/settings_source.h"

namespace tw::ui {
class ViewModel;
}

namespace tw::views {

struct EditorContent;

// Opens the editor for `page` (on its container) over the source's keys, titled `title`.
void openSettingsQuickEdit(ui::ViewModel& page, state::Container& container, const QString& title,
                           std::shared_ptr<viewkit::SettingsSource> source);

// What leaving the editor with `edited` does: true when it may close.
async::Future<bool> leaveSettingsQuickEdit(ui::ViewModel& page, viewkit::SettingsSource& source,
                                           const std::string& shown, const std::string& edited,
                                           const EditorContent& content);

}  // namespace tw::views
