// LineDelayWatch: one name's delay and running test under a test URL, for a row in QML; it also
// runs that row's delay test.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "platform/state/subscription.h"
#include "viewkit/view_model.h"

namespace tw::lines {

class LineDelayWatch : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged FINAL)
  Q_PROPERTY(QString testUrl READ testUrl WRITE setTestUrl NOTIFY inputChanged FINAL)
  // The proxy's type (for the test); empty for a name the group does not list.
  Q_PROPERTY(QString type READ type WRITE setType NOTIFY inputChanged FINAL)
  // 0: no delay known; -1 timeout; other values below 1 a failure; else ms.
  Q_PROPERTY(int delay READ delay NOTIFY changed FINAL)
  Q_PROPERTY(bool known READ known NOTIFY changed FINAL)
  Q_PROPERTY(bool testing READ testing NOTIFY changed FINAL)
  // "Delay test", "Timeout", "Failed" or "<n> ms".
  Q_PROPERTY(QString text READ text NOTIFY changed FINAL)

 public:
  explicit LineDelayWatch(QObject* parent = nullptr);
  explicit LineDelayWatch(state::Container* container, QObject* parent = nullptr);

  QString name() const { return name_; }
  void setName(const QString& name);
  QString testUrl() const { return testUrl_; }
  void setTestUrl(const QString& url);
  QString type() const { return type_; }
  void setType(const QString& type);
  int delay() const { return delay_ ? static_cast<int>(*delay_) : 0; }
  bool known() const { return delay_.has_value(); }
  bool testing() const { return testing_; }
  QString text() const;

  Q_INVOKABLE void test();

 signals:
  void inputChanged();
  void changed();

 private:
  void rewatch();

  QString name_;
  QString testUrl_;
  QString type_;
  std::optional<int64_t> delay_;
  bool testing_ = false;
  state::Subscription delaySub_;
  state::Subscription phaseSub_;
};

// The delay text of a known value: "Timeout" for -1, "Failed" below 1, else "<n> ms".
QString delayText(std::optional<int64_t> delay);

}  // namespace tw::lines
