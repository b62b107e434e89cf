#include "gate_qml.h"

namespace tw::views {

QUrl gatewayGateUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Views/GatewayGate.qml")); }

}  // namespace tw::views
