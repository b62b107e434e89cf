#include "gateway_gate_model.h"

#include <QFile>

#include "providers/gateway/gateway_session.h"

namespace tw::views {

GatewayGateModel::GatewayGateModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.ready; },
      [this](bool ready) { assign(ready_, ready, &GatewayGateModel::readyChanged); });
  // Only the flag: other fields of the session never reach the watcher.
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.signedIn; },
      [this](bool signedIn) {
        const bool was = signedIn_;
        assign(signedIn_, signedIn, &GatewayGateModel::signedInChanged);
        if (was && !signedIn) emit signedOut();
      });
}

}  // namespace tw::views

namespace tw::views {

QUrl GatewayGateModel::homeSource() {
  static const QString path = QStringLiteral(":/qt/qml/Tarnwick/Views/HomePage.qml");
  return QFile::exists(path) ? QUrl(QStringLiteral("qrc") + path) : QUrl();
}

}  // namespace tw::views
