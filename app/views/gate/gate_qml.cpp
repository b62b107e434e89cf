/*
 * Gives the gate's QML document as an address inside the application's resources.
 */
#include "gate_qml.h"

namespace tw::views {

QUrl gatewayGateUrl() {
  return QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Views/Gate/GatewayGate.qml"));
}

}  // namespace tw::views
