// ConnectSpeedModel: the newest traffic sample as the download and upload rate texts.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "models/app/traffic.h"
#include "ui/kit/view_model.h"
#include "views/connect/rate_text.h"

namespace tw::connect {

class ConnectSpeedModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString downloadText READ downloadText NOTIFY changed)
  Q_PROPERTY(QString uploadText READ uploadText NOTIFY changed)

 public:
  explicit ConnectSpeedModel(QObject* parent = nullptr);

  QString downloadText() const { return rateText(static_cast<double>(latest_.down)); }
  QString uploadText() const { return rateText(static_cast<double>(latest_.up)); }

 signals:
  void changed();

 private:
  Traffic latest_;
};

}  // namespace tw::connect
