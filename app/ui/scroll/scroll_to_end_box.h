// ScrollToEndBox: follow-the-end scrolling for a growing list: while following and resting at
// the end, new content keeps the end in view; scrolling back asks to stop following, coming back
// to the end asks to resume, and switching following on jumps to the end.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

// The follow flag belongs to the view; the box only reports leaveEnd and reachEnd.
class ScrollToEndBox : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged FINAL)
  Q_PROPERTY(bool following READ following WRITE setFollowing NOTIFY followingChanged FINAL)
  Q_PROPERTY(bool atEnd READ atEnd NOTIFY positionChanged FINAL)

 public:
  using QObject::QObject;

  QQuickItem* flickable() const { return flickable_; }
  void setFlickable(QQuickItem* flickable);
  bool following() const { return following_; }
  void setFollowing(bool following);
  bool atEnd() const;

 signals:
  void flickableChanged();
  void followingChanged();
  void positionChanged();
  void leaveEnd();
  void reachEnd();

 private slots:
  void dimensionsChanged();
  void contentYChanged();
  void movementEnded();

 private:
  double pixels() const;
  double maxExtent() const;
  void jumpToEndIfFollowing();

  QPointer<QQuickItem> flickable_;
  double lastPixels_ = 0;
  double lastMax_ = 0;
  bool following_ = false;
  bool adjusting_ = false;
};

}  // namespace tw::ui
