// ControllerHandle: a controller and its history as one QML-visible object, so a text area and
// the frame around it share them. The frame that makes it owns it.
#pragma once

#include <QObject>
#include <memory>

#include "penwright/controller.h"
#include "penwright/snippets/snippet_session.h"
#include "penwright/undo_redo.h"

namespace tw::penwright {

class ControllerHandle : public QObject {
  Q_OBJECT

 public:
  explicit ControllerHandle(QObject* parent = nullptr) : QObject(parent) {
    controller_.setUndoController(&undo_);
    snippets_ = std::make_unique<SnippetSession>(controller_);
  }
  ~ControllerHandle() override {
    // The session stops listening while the controller still takes its listener back.
    snippets_.reset();
    controller_.dispose();
  }

  PenwrightController& controller() { return controller_; }
  UndoRedoController& undo() { return undo_; }
  SnippetSession& snippets() { return *snippets_; }

 private:
  UndoRedoController undo_;
  PenwrightController controller_;  // after the history: it detaches from it when destroyed
  std::unique_ptr<SnippetSession> snippets_;
};

}  // namespace tw::penwright
