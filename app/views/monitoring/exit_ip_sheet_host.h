// ExitIpSheetHostModel: hands the exit-address sheet requests of the home and service pages to
// the QML host that opens the sheet.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"
#include "views/shared/exit_ip_requests.h"

namespace tw::monitoring {

class ExitIpSheetHostModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit ExitIpSheetHostModel(QObject* parent = nullptr);

 signals:
  void openRequested(const QString& probeKey);

 private:
  views::ExitIpSheetOpener opener_;
};

}  // namespace tw::monitoring
