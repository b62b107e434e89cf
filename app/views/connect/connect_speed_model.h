// ConnectSpeedModel: the newest traffic sample as the download and upload rate texts.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "viewkit/view_model.h"

namespace tw::connect {

class ConnectSpeedModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString downloadText READ downloadText NOTIFY downloadTextChanged FINAL)
  Q_PROPERTY(QString uploadText READ uploadText NOTIFY uploadTextChanged FINAL)

 public:
  explicit ConnectSpeedModel(QObject* parent = nullptr);

  QString downloadText() const { return download_; }
  QString uploadText() const { return upload_; }

 signals:
  void downloadTextChanged();
  void uploadTextChanged();

 private:
  // Each text is made once per sample and announced only when it reads differently, so a
  // steady rate costs its text nothing.
  QString download_;
  QString upload_;
};

}  // namespace tw::connect
