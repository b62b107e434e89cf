// FindPanelViewModel: the find-and-replace bar over the editor's text. It owns the page's
// FindController (made for the controller it is given) and republishes its state for the bar:
// the counter ("3/17", "None" or nothing), the toggles, which rows show (never Replace on a
// read-only page) and whether the wide two-column layout fits. Every action goes to the find
// controller. The text area paints from `findController` (penwright/find/find_controller.h).
//
// The page wires it in a few lines:
//   FindPanel { id: findPanel; controller: vm.controller; readOnly: vm.readOnly; ... }
//   Shortcut { sequence: "Ctrl+F"; onActivated: findPanel.model.show(false) }
//   CodeEditor { findController: findPanel.model.findController }
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "penwright/code_area/controller_handle.h"
#include "penwright/find/find_controller.h"
#include "viewkit/view_model.h"
#include "views/editor/owner_lookup.h"

namespace tw::views {

struct FindControllerForeign {
  Q_GADGET
  QML_FOREIGN(tw::penwright::FindController)
  QML_ANONYMOUS
};

class FindPanelAttached;

class FindPanelViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // FindPanelViewModel.model: the bar's view model, for the query field's trailing part.
  QML_ATTACHED(tw::views::FindPanelAttached)
  Q_PROPERTY(tw::penwright::ControllerHandle* controller READ controller WRITE setController NOTIFY
                 controllerChanged FINAL)
  Q_PROPERTY(tw::penwright::FindController* findController READ findController NOTIFY
                 controllerChanged FINAL)
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString replacement READ replacement WRITE setReplacement NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool active READ active NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool replaceMode READ replaceMode NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showReplace READ showReplace NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool regex READ regex NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool caseSensitive READ caseSensitive NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMatches READ hasMatches NOTIFY stateChanged FINAL)
  Q_PROPERTY(Counter counter READ counter NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString counterText READ counterText NOTIFY stateChanged FINAL)
  // What the counter shows: counterText, "None", or nothing.
  Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY stateChanged FINAL)
  Q_PROPERTY(Problem problem READ problem NOTIFY stateChanged FINAL)
  // The problem in the user's words; empty without one.
  Q_PROPERTY(QString problemText READ problemText NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY stateChanged FINAL)
  Q_PROPERTY(
      qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)

 public:
  // Hidden with an empty query; Count shows counterText; None shows "None".
  enum class Counter { Hidden, Count, None };
  Q_ENUM(Counter)
  // Why a query finds nothing: the expression does not compile, or it ran too long.
  enum class Problem { NoProblem, InvalidPattern, TooComplex };
  Q_ENUM(Problem)

  static constexpr double kWideThreshold = 440;

  explicit FindPanelViewModel(QObject* parent = nullptr);
  ~FindPanelViewModel() override;

  penwright::ControllerHandle* controller() const { return handle_; }
  void setController(penwright::ControllerHandle* handle);
  penwright::FindController* findController() const { return find_.get(); }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  QString query() const;
  void setQuery(const QString& text);
  QString replacement() const;
  void setReplacement(const QString& text);
  bool active() const;
  bool replaceMode() const;
  bool showReplace() const { return replaceMode() && !readOnly_; }
  bool regex() const;
  bool caseSensitive() const;
  bool hasMatches() const;
  Counter counter() const;
  QString counterText() const;
  QString counterLabel() const;
  Problem problem() const;
  QString problemText() const;
  bool searching() const;
  qreal availableWidth() const { return availableWidth_; }
  void setAvailableWidth(qreal width);
  qreal textScale() const { return textScale_; }
  void setTextScale(qreal scale);
  bool wide() const { return availableWidth_ >= kWideThreshold * textScale_; }

  static FindPanelAttached* qmlAttachedProperties(QObject* owner);

  Q_INVOKABLE void show(bool replace);
  Q_INVOKABLE void hide();
  Q_INVOKABLE void next();
  Q_INVOKABLE void previous();
  Q_INVOKABLE void replace();
  Q_INVOKABLE void replaceAll();
  Q_INVOKABLE void toggleRegex();
  Q_INVOKABLE void toggleCaseSensitive();
  Q_INVOKABLE void toggleReplaceMode();
  // Return in the query field: the next match, focus back in the field.
  Q_INVOKABLE void submitFind();
  // Return in the replacement field: replace, focus back there; nothing without a match.
  Q_INVOKABLE void submitReplace();
  // Shift+Return anywhere in the panel: the previous match. True when it was that key.
  Q_INVOKABLE bool previousOnShift(int modifiers);

 signals:
  void controllerChanged();
  void stateChanged();
  void layoutChanged();
  void focusFindRequested();
  void focusReplaceRequested();

 private:
  void release();

  QPointer<penwright::ControllerHandle> handle_;
  std::unique_ptr<penwright::FindController> find_;
  bool readOnly_ = false;
  qreal availableWidth_ = 0;
  qreal textScale_ = 1;
};

class FindPanelAttached : public OwnerLookup {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tw::views::FindPanelViewModel* model READ panelModel NOTIFY modelChanged FINAL)

 public:
  explicit FindPanelAttached(QObject* owner)
      : OwnerLookup(owner, FindPanelViewModel::staticMetaObject) {}
  FindPanelViewModel* panelModel() const { return static_cast<FindPanelViewModel*>(model()); }
};

}  // namespace tw::views
