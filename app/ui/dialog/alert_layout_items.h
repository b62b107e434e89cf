// AlertActionsLayout and CenteredTitleLayout: the dialog card's action row or column and its
// centred title line, laid out over their child items and mirrored with the layout.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

// Children are the actions in order; each reports its natural width as implicitWidth.
class AlertActionsLayout : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY laidOut FINAL)
  // Bind to LayoutMirroring.enabled: the start side is on the right then.
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged FINAL)

 public:
  explicit AlertActionsLayout(QQuickItem* parent = nullptr);
  bool sideBySide() const { return sideBySide_; }
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);

 signals:
  void laidOut();
  void mirroredChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& next, const QRectF& previous) override;
  void updatePolish() override;

 private:
  void watch(QQuickItem* child);
  bool sideBySide_ = false;
  bool mirrored_ = false;
};

// Exactly two children: the title, then the trailing control.
class CenteredTitleLayout : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged FINAL)

 public:
  explicit CenteredTitleLayout(QQuickItem* parent = nullptr);
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);

 signals:
  void mirroredChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& next, const QRectF& previous) override;
  void updatePolish() override;

 private:
  void watch(QQuickItem* child);
  bool mirrored_ = false;
};

}  // namespace tw::ui
