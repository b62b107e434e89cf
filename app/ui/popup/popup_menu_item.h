// CommonPopupMenuItem: one row of a popup menu (label, icon, action or sub-items), and
// PopupMenuSection, the section a row starts.
#pragma once

#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tw::ui {

class PopupMenuSection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)

 public:
  using QObject::QObject;
  QString title() const { return title_; }
  void setTitle(const QString& title);

 signals:
  void titleChanged();

 private:
  QString title_;
};

// A row acts when something handles `pressed` (QML `onPressed`, or a C++ action) and `enabled`
// is not turned off; a row without an action and without sub-items is disabled. Sub-items are the
// default property, so nesting rows in QML nests the menu.
class CommonPopupMenuItem : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY changed FINAL)
  Q_PROPERTY(QVariant icon READ icon WRITE setIcon NOTIFY changed FINAL)
  Q_PROPERTY(bool destructive READ destructive WRITE setDestructive NOTIFY changed FINAL)
  Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY changed FINAL)
  // Off: the row is drawn dimmed, takes no press or focus, and reads as disabled.
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::PopupMenuSection* section READ section WRITE setSection NOTIFY changed FINAL)
  Q_PROPERTY(
      QQmlListProperty<tw::ui::CommonPopupMenuItem> children READ childList NOTIFY changed FINAL)
  Q_PROPERTY(bool hasChildren READ hasChildren NOTIFY changed FINAL)
  Q_CLASSINFO("DefaultProperty", "children")

 public:
  using QObject::QObject;

  QString label() const { return label_; }
  void setLabel(const QString& value);
  QString subtitle() const { return subtitle_; }
  void setSubtitle(const QString& value);
  QVariant icon() const { return icon_; }
  void setIcon(const QVariant& value);
  bool destructive() const { return destructive_; }
  void setDestructive(bool value);
  bool checked() const { return checked_; }
  void setChecked(bool value);
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  PopupMenuSection* section() const { return section_; }
  void setSection(PopupMenuSection* value);

  const QList<CommonPopupMenuItem*>& items() const { return children_; }
  void append(CommonPopupMenuItem* child);
  bool hasChildren() const { return !children_.isEmpty(); }

  // The action for C++ callers; QML handles `pressed`.
  void setAction(std::function<void()> action) { action_ = std::move(action); }
  Q_INVOKABLE bool hasAction() const;
  // A row acts when it is enabled and has an action or sub-items.
  Q_INVOKABLE bool isEnabled() const { return enabled_ && (hasChildren() || hasAction()); }
  // Runs the row's action; nothing for a row turned off.
  Q_INVOKABLE void trigger();

 signals:
  void changed();
  void pressed();

 private:
  QQmlListProperty<CommonPopupMenuItem> childList();

  QString label_, subtitle_;
  QVariant icon_;
  bool destructive_ = false;
  bool checked_ = false;
  bool enabled_ = true;
  PopupMenuSection* section_ = nullptr;
  QList<CommonPopupMenuItem*> children_;
  std::function<void()> action_;
};

}  // namespace tw::ui
