#include "views/shared/settings_quick_edit.h"

#include <QPointer>
#include <utility>

#include "base/compact_error.h"
#include "l10n/app_localizations.h"
#include "viewkit/dialog_port.h"
#include "viewkit/view_model.h"
#include "views/shared/config_editor.h"
#include "views/shared/editor_requests.h"
#include "views/shared/relaxed_quick_edit.h"

namespace tw::views {

async::Future<bool> leaveSettingsQuickEdit(ui::ViewModel& page, viewkit::SettingsSource& source,
                                           const std::string& shown, const std::string& edited,
                                           const EditorContent& content) {
  const auto l10n = currentAppLocalizations();
  QString problem;
  try {
    const auto rewrite = source.applyQuickEdit(shown, edited);
    if (!rewrite) return async::makeReadyFuture(true);
    // Read only once rewritten: the rewrite goes into the editor and is applied when the user
    // leaves again. Without an editor to show it, nothing is applied.
    if (!content.replaceText) return async::makeReadyFuture(false);
    content.replaceText(QString::fromStdString(rewrite->text));
    return page.dialogs()->alert(l10n->tip(), relaxedRepairMessage(*l10n, *rewrite)).then([] {
      return false;
    });
  } catch (...) {
    problem = QString::fromStdString(compactError(std::current_exception()));
  }
  return page.dialogs()->ask(
      {l10n->tip(), problem + QStringLiteral("\n\n") + l10n->discardChanges(), QString(), true});
}

void openSettingsQuickEdit(ui::ViewModel& page, state::Container& container, const QString& title,
                           std::shared_ptr<viewkit::SettingsSource> source) {
  if (!source || !source->quickEditable()) return;
  ConfigEdit edit;
  edit.title = title;
  // The text shown when the editor opens: what the edit is compared with and applied against.
  edit.text = source->quickEditText();
  edit.schema = source->quickEditSchema();
  QPointer<ui::ViewModel> self(&page);
  edit.onLeave = [self, source, shown = edit.text](const std::string& text,
                                                   const EditorContent& content) {
    if (!self) return async::makeReadyFuture(true);
    return leaveSettingsQuickEdit(*self, *source, shown, text, content);
  };
  // Without an editor the hand-off fails, and says so in the log.
  container.read(configEditorProvider)->edit(std::move(edit)).ignore();
}

}  // namespace tw::views
