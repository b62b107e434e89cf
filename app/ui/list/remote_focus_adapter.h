// RemoteFocusAdapter: placed once around the application; keeps the key-moved flag watching and
// tells the subtree whether remote-control focus handling is on.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

// Remote mode is on only on television devices; on the desktop the adapter only publishes that
// it is off and keeps FocusMovedByKey attached.
class RemoteFocusAdapter : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool remote READ remote WRITE setRemote NOTIFY remoteChanged)

 public:
  explicit RemoteFocusAdapter(QQuickItem* parent = nullptr);
  ~RemoteFocusAdapter() override;

  bool remote() const { return remote_; }
  void setRemote(bool remote);

  // The flag of the nearest adapter above the item; false without one.
  Q_INVOKABLE static bool isEnabledOf(QQuickItem* item);

 signals:
  void remoteChanged();

 private:
  bool remote_ = false;
};

}  // namespace tw::ui
