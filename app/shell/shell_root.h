// ShellRoot: what the root view reads from the run, as one typed QML singleton per engine.
#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "manager/status_toast_model.h"
#include "platform/state/subscription.h"
#include "shell/root_shortcuts.h"
#include "shell/root_theme.h"
#include "shell/tip_dialog.h"

class QJSEngine;
class QQmlEngine;

namespace tw {

namespace state {
class Container;
}

class ShellRoot : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(tw::TipDialog* tipDialog READ tipDialog CONSTANT FINAL)
  Q_PROPERTY(tw::RootTheme* theme READ theme CONSTANT FINAL)
  Q_PROPERTY(tw::RootShortcuts* shortcuts READ shortcuts CONSTANT FINAL)
  Q_PROPERTY(tw::StatusToastModel* toasts READ toasts CONSTANT FINAL)
  Q_PROPERTY(bool safeMode READ safeMode NOTIFY safeModeChanged FINAL)
  Q_PROPERTY(QUrl home READ home CONSTANT FINAL)
  Q_PROPERTY(bool hasHome READ hasHome CONSTANT FINAL)

 public:
  struct Parts {
    TipDialog* tipDialog = nullptr;
    RootTheme* theme = nullptr;
    RootShortcuts* shortcuts = nullptr;
    StatusToastModel* toasts = nullptr;
    QUrl home;  // the page the root shows; empty when this build has none
  };
  // Follows the safe-mode holder of the container; the parts are owned by the run.
  ShellRoot(state::Container& container, Parts parts);
  ~ShellRoot() override;

  // The run's instance for an engine; set before the engine loads the root.
  static void install(QQmlEngine* engine, ShellRoot* root);
  // QML's factory: the installed instance (owned by the run, never by the engine).
  static ShellRoot* create(QQmlEngine* engine, QJSEngine*);

  TipDialog* tipDialog() const { return parts_.tipDialog; }
  RootTheme* theme() const { return parts_.theme; }
  RootShortcuts* shortcuts() const { return parts_.shortcuts; }
  StatusToastModel* toasts() const { return parts_.toasts; }
  bool safeMode() const { return safeMode_; }
  QUrl home() const { return parts_.home; }
  bool hasHome() const { return !parts_.home.isEmpty(); }

 signals:
  void safeModeChanged();

 private:
  Parts parts_;
  bool safeMode_ = false;
  state::Subscription safeModeSubscription_;
};

}  // namespace tw
