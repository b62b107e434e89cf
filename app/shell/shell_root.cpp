#include "shell/shell_root.h"

#include <QJSEngine>
#include <QQmlEngine>

#include "providers/app/runtime_providers.h"
#include "platform/state/container.h"

namespace tw {

namespace {

// Engine → its run's root; the engines of one process are few and live on the UI thread.
QHash<QQmlEngine*, ShellRoot*>& installed() {
  static QHash<QQmlEngine*, ShellRoot*> roots;
  return roots;
}

}  // namespace

ShellRoot::ShellRoot(state::Container& container, Parts parts) : parts_(parts) {
  safeModeSubscription_ = container.listen(
      safeModeProvider,
      [this](const bool*, const bool& on) {
        if (on == safeMode_) return;
        safeMode_ = on;
        emit safeModeChanged();
      },
      true);
}

ShellRoot::~ShellRoot() {
  for (auto it = installed().begin(); it != installed().end();) {
    if (it.value() == this)
      it = installed().erase(it);
    else
      ++it;
  }
}

void ShellRoot::install(QQmlEngine* engine, ShellRoot* root) { installed().insert(engine, root); }

ShellRoot* ShellRoot::create(QQmlEngine* engine, QJSEngine*) {
  ShellRoot* root = installed().value(engine);
  // QML turns a null singleton into a load error of the root, which the run then reports.
  if (!root) return nullptr;
  QJSEngine::setObjectOwnership(root, QJSEngine::CppOwnership);
  return root;
}

}  // namespace tw

#include "moc_shell_root.cpp"
