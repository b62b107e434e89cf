#pragma once
// Turns SIGTERM and SIGINT into a Qt signal on the event loop (a handler may only write a byte).

#include <QObject>

class QSocketNotifier;

class SignalBridge : public QObject {
  Q_OBJECT
 public:
  explicit SignalBridge(QObject* parent = nullptr);
  ~SignalBridge() override;

 signals:
  void terminateRequested(int signal);

 private:
  QSocketNotifier* m_notifier = nullptr;
};
