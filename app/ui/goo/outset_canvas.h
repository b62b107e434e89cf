// OutsetCanvas: a painted layer under its owner's children that reaches `outset` pixels beyond
// the owner on every side, for shadows and swells that paint outside the owner's box.
#pragma once

#include <QQuickPaintedItem>
#include <functional>

namespace tw::ui {

// The painter is in the owner's coordinates. Follows the owner's size; lies below its children.
class OutsetCanvas final : public QQuickPaintedItem {
 public:
  using Paint = std::function<void(QPainter&)>;

  OutsetCanvas(QQuickItem* owner, double outset, Paint paint);

  void setOutset(double outset);
  double outset() const { return outset_; }
  void paint(QPainter* painter) override;

 private:
  void follow();

  double outset_;
  Paint paint_;
};

}  // namespace tw::ui
