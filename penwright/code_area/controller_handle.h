// ControllerHandle: a controller and its history as one QML-visible object, so a text area and
// the frame around it share them. The frame that makes it owns it.
#pragma once

#include <QObject>
#include <memory>

#include "penwright/controller.h"
#include "penwright/undo_redo.h"

namespace tw::penwright {

class ControllerHandle : public QObject {
  Q_OBJECT

 public:
  explicit ControllerHandle(QObject* parent = nullptr) : QObject(parent) {
    controller_.setUndoController(&undo_);
  }
  ~ControllerHandle() override { controller_.dispose(); }

  PenwrightController& controller() { return controller_; }
  UndoRedoController& undo() { return undo_; }

 private:
  UndoRedoController undo_;
  PenwrightController controller_;  // after the history: it detaches from it when destroyed
};

}  // namespace tw::penwright
