// BackLayerScope: while it stands on a page, the first Back closes a layer of the page (its
// search or selection) through `exit()` instead of popping the page; the next Back pops it. On
// a page that becomes inactive the layer closes at once.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

namespace tw::ui {

class Route;

class BackLayerScope : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // Whether Back would close the layer now.
  Q_PROPERTY(bool armed READ armed NOTIFY armedChanged FINAL)

 public:
  explicit BackLayerScope(QQuickItem* parent = nullptr);
  ~BackLayerScope() override;

  bool armed() const { return entry_ != 0; }

 signals:
  // The layer is to close (Back, or the page went inactive).
  void exit();
  void armedChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void follow();
  void detach();
  void removed();

  QPointer<Route> route_;
  bool active_ = true;
  bool followed_ = false;
  std::uint64_t entry_ = 0;
  int generation_ = 0;
};

}  // namespace tw::ui
