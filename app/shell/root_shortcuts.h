// RootShortcuts: the in-window shortcuts below every page (close the window, go back).
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

#include "platform/state/container.h"
#include "ui/navigation/navigator.h"

namespace tw {

class RootShortcuts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the run")
  // The root navigator, which the root view hands over once it shows one.
  Q_PROPERTY(
      tw::ui::Navigator* navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged FINAL)

 public:
  explicit RootShortcuts(state::Container& container, QObject* parent = nullptr)
      : QObject(parent), container_(container) {}

  // Ctrl+W: saves and hides the window; it quits only while no tray item could bring the window
  // back.
  Q_INVOKABLE void closeWindow();
  // Ctrl+Q: the exit sequence.
  Q_INVOKABLE void quit();
  // Escape and the back request: the innermost navigator that can go back pops its top route
  // (asking the page first); nothing while there is no navigator.
  Q_INVOKABLE bool back() { return navigator_ && navigator_->handleBack(); }

  ui::Navigator* navigator() const { return navigator_; }
  void setNavigator(ui::Navigator* navigator) {
    if (navigator_ == navigator) return;
    navigator_ = navigator;
    emit navigatorChanged();
  }

 signals:
  void navigatorChanged();

 private:
  state::Container& container_;
  QPointer<ui::Navigator> navigator_;
};

}  // namespace tw
