#pragma once
// Turns SIGTERM and SIGINT into a Qt signal on the event loop (a handler may only write a byte),
// and SIGUSR1 too when asked (the screenshot hook of the tests).

#include <QObject>

class QSocketNotifier;

class SignalBridge : public QObject {
  Q_OBJECT
 public:
  explicit SignalBridge(QObject* parent = nullptr, bool withUser1 = false);
  ~SignalBridge() override;

 signals:
  void terminateRequested(int signal);
  void user1();

 private:
  QSocketNotifier* m_notifier = nullptr;
  bool m_withUser1 = false;
};
