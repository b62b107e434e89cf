// GatewayGateModel: what the gate shows (loading, the sign-in screen or the signed-in content) and
// the moment a session ends, when every page above the gate closes.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QUrl>

#include "ui/kit/view_model.h"

namespace tw::views {

class GatewayGateModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
  // The navigation shell's page when this build has it; empty otherwise (a placeholder shows).
  Q_PROPERTY(QUrl homeSource READ homeSource CONSTANT)

 public:
  explicit GatewayGateModel(QObject* parent = nullptr);

  bool ready() const { return ready_; }
  bool signedIn() const { return signedIn_; }
  static QUrl homeSource();

 signals:
  void readyChanged();
  void signedInChanged();
  // Signed in → not signed in; the view pops the root navigator back to its first route.
  void signedOut();

 private:
  bool ready_ = false;
  bool signedIn_ = false;
};

}  // namespace tw::views
