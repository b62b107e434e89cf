// EditorRoute: how an editor page of a list hands back its editing, shared by the list and map
// editors. It counts openings, so an answer to a dialog of an ended or earlier opening is
// ignored; it asks before deleting or resetting and runs the step only on a yes; and it ends the
// editing: saved() or cancelled() tells the owner, closeRequested() asks the page to go.
//
//   askReset([this] { list_.reset(); publish(); });
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/form/edit_list.h"
#include "viewkit/view_model.h"

namespace tw::ui {

class EditorRoute : public ViewModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  // Between an opening and its save or cancel.
  bool editing() const { return open_; }

  // Ends the editing with the working entries; once an opening.
  Q_INVOKABLE void save();

 signals:
  // The editing ended: saved with the editor's result, or left without the changes.
  void saved();
  void cancelled();
  // The page goes now (after a save or a cancel that Back did not already pop).
  void closeRequested();

 protected:
  // `openAtStart`: whether a save before the first opening counts.
  EditorRoute(state::Container* container, bool openAtStart, QObject* parent);

  // A new opening: answers still due to the earlier ones are ignored from now on.
  void beginOpening();
  // For an answer: true while this editor lives and the opening that asked is still open.
  std::function<bool()> guard();
  void finish(bool save, bool pop);
  // Ask first, then `act` if the answer is yes and the opening still open. `what` names the list.
  void askDelete(const QString& what, std::function<void()> act);
  void askReset(std::function<void()> act);
  // The page's Back at `step` (the working list's answer): true when the page may go now.
  // Otherwise it runs `clearSelection`, or asks to save the changes and then ends as a save or a
  // cancel, and answers false.
  bool routeBack(EditBack step, const std::function<void()>& clearSelection);

 private:
  void askThen(const Question& question, std::function<void()> act);

  bool open_;
  int opening_ = 0;
};

}  // namespace tw::ui
