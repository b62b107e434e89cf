// ViewSizeReporter: an item the root fills so the theme and layout state learn the view's size
// whenever the window is resized.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

// Usage in the root: `ViewSizeReporter { anchors.fill: parent }`. Each distinct size goes to
// ThemeAction.updateViewSize of the application's container (which publishes it after the
// frame); an empty size (the window not laid out yet) is not reported.
class ViewSizeReporter : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QSizeF reported READ reported NOTIFY reportedChanged)

 public:
  explicit ViewSizeReporter(QQuickItem* parent = nullptr);

  QSizeF reported() const { return reported_; }

 signals:
  void reportedChanged();

 protected:
  void geometryChange(const QRectF& next, const QRectF& previous) override;
  void componentComplete() override;

 private:
  void report();

  QSizeF reported_;
};

}  // namespace tw::ui
