/*
 * Guards each dialog answer with one flag and one counter: a guard copies the counter when the
 * question is asked, and the answer acts only while the flag is set and the counter unchanged. An
 * ending goes through finish(), which clears the flag, so a second save or a late answer does
 * nothing.
 */
#include "viewkit/editor_route.h"

#include <QPointer>
#include <optional>

#include "ui/form/form_messages.h"
#include "viewkit/dialog_port.h"

namespace tw::ui {

EditorRoute::EditorRoute(state::Container* container, bool openAtStart, QObject* parent)
    : ViewModel(container, parent), open_(openAtStart) {}

void EditorRoute::beginOpening() {
  open_ = true;
  opening_ += 1;
}

std::function<bool()> EditorRoute::guard() {
  // The QPointer is tested first, since the other reads need a living editor. Asked in opening 1
  // and answered in opening 2, the guard compares 2 with 1 and answers false.
  return [self = QPointer<EditorRoute>(this), opening = opening_] {
    return self && self->open_ && self->opening_ == opening;
  };
}

void EditorRoute::finish(bool save, bool pop) {
  // Cleared before the signals, so a slot that calls save() cannot end the editing twice.
  open_ = false;
  if (save)
    emit saved();
  else
    emit cancelled();
  if (pop) emit closeRequested();
}

void EditorRoute::save() {
  if (open_) finish(true, true);
}

void EditorRoute::askThen(const Question& question, std::function<void()> act) {
  dialogs()->ask(question).then([live = guard(), act = std::move(act)](bool yes) {
    if (live() && yes) act();
  });
}

void EditorRoute::askDelete(const QString& what, std::function<void()> act) {
  const TextArg args[] = {what};
  askThen({form::text("tip"), form::text("deleteMultipTip", args), form::text("delete"), true},
          std::move(act));
}

void EditorRoute::askReset(std::function<void()> act) {
  askThen({form::text("tip"), form::text("resetPageChangesTip"), form::text("reset"), true},
          std::move(act));
}

bool EditorRoute::routeBack(EditBack step, const std::function<void()>& clearSelection) {
  if (!open_) return true;
  switch (step) {
    case EditBack::clearSelection:
      clearSelection();
      return false;
    case EditBack::close:
      // The route pops on this answer: no request of its own.
      finish(false, false);
      return true;
    case EditBack::askToSave:
      break;
  }
  // Confirm saves, Cancel leaves without the changes, a dismissed question keeps the page.
  dialogs()
      ->choose({form::text("saveChanges"), {form::text("confirm"), form::text("cancel")}})
      .then([this, live = guard()](const std::optional<int>& answer) {
        // The answer is the button's index: 0 saves, 1 cancels.
        if (live() && answer) finish(*answer == 0, true);
      });
  return false;
}

}  // namespace tw::ui

#include "moc_editor_route.cpp"
