// IconButtonData for QML: one page action of the bar (glyph, tooltip, loading, selected, badge)
// that runs its `pressed` handler; an action without a handler, or disabled, does nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class IconButtonObject : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(IconButtonData)
  Q_PROPERTY(QString glyph READ glyph WRITE setGlyph NOTIFY changed FINAL)
  Q_PROPERTY(QString tooltip READ tooltip WRITE setTooltip NOTIFY changed FINAL)
  Q_PROPERTY(bool isLoading READ isLoading WRITE setIsLoading NOTIFY changed FINAL)
  // Undefined for an action that is no toggle, else its on/off state.
  Q_PROPERTY(QVariant isSelected READ isSelected WRITE setIsSelected NOTIFY changed FINAL)
  Q_PROPERTY(bool badge READ badge WRITE setBadge NOTIFY changed FINAL)
  // False stands for an action without a handler.
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool selected READ selected NOTIFY changed FINAL)
  Q_PROPERTY(bool actionable READ actionable NOTIFY changed FINAL)

 public:
  using QObject::QObject;

  QString glyph() const { return glyph_; }
  void setGlyph(const QString& v);
  QString tooltip() const { return tooltip_; }
  void setTooltip(const QString& v);
  bool isLoading() const { return isLoading_; }
  void setIsLoading(bool v);
  QVariant isSelected() const { return isSelected_; }
  void setIsSelected(const QVariant& v);
  bool badge() const { return badge_; }
  void setBadge(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);

  bool selected() const { return isSelected_.isValid() && isSelected_.toBool(); }
  // Has a handler and is enabled (loading aside).
  bool actionable() const;
  // Runs the handler unless the action is disabled or loading.
  Q_INVOKABLE void trigger();

 signals:
  void changed();
  void pressed();

 private:
  QString glyph_, tooltip_;
  bool isLoading_ = false;
  QVariant isSelected_;
  bool badge_ = false;
  bool enabled_ = true;
};

}  // namespace tw::ui
