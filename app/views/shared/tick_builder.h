// TickBuilder: a tick count that rises on a period while its view is really visible, so a
// binding on `tick` rebuilds a small piece of the screen (the age of a last update).
#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "views/shared/active_polling.h"

namespace tw::widgets {

class TickBuilder : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // Milliseconds between ticks; a new period applies from the next wait on.
  Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged FINAL)
  Q_PROPERTY(int tick READ tick NOTIFY tickChanged FINAL)
  // The page is active and its subtree animates (bind to the page-activity scope and
  // visibility).
  Q_PROPERTY(bool pageActive READ pageActive WRITE setPageActive NOTIFY pageActiveChanged FINAL)
  Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged FINAL)

 public:
  explicit TickBuilder(QObject* parent = nullptr);
  ~TickBuilder() override;

  int period() const { return period_; }
  void setPeriod(int ms);
  int tick() const { return tick_; }
  bool pageActive() const { return pageActive_; }
  void setPageActive(bool active);
  bool polling() const { return polling_ && polling_->polling(); }

  void classBegin() override {}
  void componentComplete() override;

  // The application's lifecycle as Qt reports it (public for tests).
  void setApplicationState(Qt::ApplicationState state);

 signals:
  void periodChanged();
  void tickChanged();
  void pageActiveChanged();
  void pollingChanged();

 private:
  void raise();
  void ensurePolling();

  int period_ = 60000;
  int tick_ = 0;
  bool pageActive_ = true;
  std::unique_ptr<ActivePolling> polling_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::widgets
