// LazyInstance for QML: makes one object from its delegate while active and destroys it when
// inactive, in the delegate's own context. Unlike a Loader it takes components of files whose
// components are bound to their creation context, and objects that are no items (a tooltip).
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class LazyInstance : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
  Q_PROPERTY(QQmlComponent* delegate READ delegate WRITE setDelegate NOTIFY delegateChanged FINAL)
  Q_PROPERTY(QObject* object READ object NOTIFY objectChanged FINAL)
  Q_CLASSINFO("DefaultProperty", "delegate")

 public:
  explicit LazyInstance(QObject* parent = nullptr);
  ~LazyInstance() override;

  bool active() const { return active_; }
  void setActive(bool active);
  QQmlComponent* delegate() const { return delegate_; }
  void setDelegate(QQmlComponent* delegate);
  QObject* object() const { return object_; }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void activeChanged();
  void delegateChanged();
  void objectChanged();

 private:
  void update();
  void drop();

  bool active_ = true;
  bool complete_ = false;
  QPointer<QQmlComponent> delegate_;
  QPointer<QObject> object_;
};

}  // namespace tw::ui
