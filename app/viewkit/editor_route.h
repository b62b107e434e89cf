// EditorRoute: what the list and map editors share, and the face their one page binds to: the
// typed rows, the app bar's state, the row shape, and the taps the page forwards. It counts
// openings, so an answer to a dialog of an ended or earlier opening is ignored; it asks before
// deleting or resetting and runs the step only on a yes; and it ends the editing: saved() or
// cancelled() tells the owner, closeRequested() asks the page to go.
//
//   askReset([this] { list_.reset(); publish(); });
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/form/edit_list.h"
#include "viewkit/view_model.h"

namespace tw::ui {

class EditorRoute : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the base of the list and map editors")
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY configChanged FINAL)
  // Roles: key, title, subtitle, error (the subtitle is the entry's problem), selected,
  // position; the list editor's rows also carry their entry.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  Q_PROPERTY(RowShape rowShape READ rowShape CONSTANT FINAL)

 public:
  // Which app-bar actions show: Delete and Select all; Add; or Reset, Add and Save.
  enum State { Selecting, Unchanged, Changed };
  Q_ENUM(State)
  // What a row shows: one text (its problem, if any, under it), or a key over its value.
  enum RowShape { Entry, KeyValue };
  Q_ENUM(RowShape)

  virtual QString title() const = 0;
  virtual void setTitle(const QString& title) = 0;
  virtual QAbstractItemModel* rows() const = 0;
  virtual State state() const = 0;
  virtual int count() const = 0;
  virtual RowShape rowShape() const = 0;

  // A row tapped: edits its entry while nothing is selected, else toggles it.
  Q_INVOKABLE virtual void tap(int row) = 0;
  Q_INVOKABLE virtual void toggle(int row) = 0;
  Q_INVOKABLE virtual void selectAll() = 0;
  Q_INVOKABLE virtual void add() = 0;
  Q_INVOKABLE virtual void edit(int row) = 0;
  // Asks, then deletes the selected entries.
  Q_INVOKABLE virtual void deleteSelected() = 0;
  // `to` is the moved row's final index.
  Q_INVOKABLE virtual void reorder(int from, int to) = 0;
  // Asks, then goes back to the starting entries.
  Q_INVOKABLE virtual void reset() = 0;
  // The page's Back: true when the page may go now (nothing selected, nothing changed: then
  // cancelled(); or ended already). Otherwise it clears the selection, or asks to save the
  // changes and then ends as save() or as a cancel, and answers false.
  Q_INVOKABLE virtual bool back() = 0;

  // Between an opening and its save or cancel.
  bool editing() const { return open_; }

  // Ends the editing with the working entries; once an opening.
  Q_INVOKABLE void save();

 signals:
  void configChanged();
  void changed();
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
