// KeepScope: builds its page the first time it is wanted and keeps it alive from then on, keyed
// by `key`; the page can be shown in another item (`host`) without being rebuilt.
#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class KeepScope : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // A new key drops the kept page; it is built again when next wanted.
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool wanted READ wanted WRITE setWanted NOTIFY wantedChanged FINAL)
  Q_PROPERTY(QQmlComponent* sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY
                 sourceChanged FINAL)
  // Used when no component is given.
  Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QVariantMap initialProperties MEMBER initialProperties_ NOTIFY sourceChanged FINAL)
  // Where the page is shown, filling it; the scope itself when none.
  Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY hostChanged FINAL)
  Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged FINAL)

 public:
  explicit KeepScope(QQuickItem* parent = nullptr);
  ~KeepScope() override;

  QString key() const { return key_; }
  void setKey(const QString& key);
  bool wanted() const { return wanted_; }
  void setWanted(bool wanted);
  QQmlComponent* sourceComponent() const { return component_; }
  void setSourceComponent(QQmlComponent* component);
  QUrl source() const { return source_; }
  void setSource(const QUrl& source);
  QQuickItem* host() const { return host_; }
  void setHost(QQuickItem* host);
  QQuickItem* item() const { return item_; }

 signals:
  void keyChanged();
  void wantedChanged();
  void sourceChanged();
  void hostChanged();
  void itemChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& next, const QRectF& previous) override;

 private:
  void build();
  void drop();
  void place();
  QQuickItem* shownIn() const { return host_ ? host_.data() : const_cast<KeepScope*>(this); }

  QString key_;
  bool wanted_ = false;
  QPointer<QQmlComponent> component_;
  QQmlComponent* ownComponent_ = nullptr;
  QUrl source_;
  QVariantMap initialProperties_;
  QPointer<QQuickItem> host_;
  QPointer<QQuickItem> item_;
  QMetaObject::Connection hostWidth_, hostHeight_;
};

}  // namespace tw::ui
