#include "shell/shell_qml.h"

namespace tw {

QUrl shellMainUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Shell/Main.qml")); }

QUrl shellInitErrorUrl() {
  return QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Shell/InitErrorScreen.qml"));
}

}  // namespace tw
