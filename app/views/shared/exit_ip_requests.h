// ExitIpRequests: how the home and service pages open the exit-address sheet of a probe key
// without knowing it. The sheet's hosts attach themselves; the newest one still there opens it
// (a host inside an open sheet pushes it as that sheet's next page).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/state/provider.h"

namespace tw::views {

class ExitIpSheetOpener : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  void openRequested(const QString& probeKey);
};

class ExitIpRequests {
 public:
  void attach(ExitIpSheetOpener* host) { hosts_.emplace_back(host); }
  // False when no host is there to show it.
  bool open(const std::string& probeKey);

 private:
  std::vector<QPointer<ExitIpSheetOpener>> hosts_;
};

extern const state::Provider<std::shared_ptr<ExitIpRequests>> exitIpRequestsProvider;

}  // namespace tw::views
