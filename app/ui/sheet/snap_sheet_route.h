// SnapSheetRoute: the route of a bottom snap sheet: its presentation runs on critically damped
// sheet springs, it owns the sheet model, and a dismiss goes to the nested page stack's handler
// when one is registered, else to the navigator's pop with its veto.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ui/navigation/route.h"
#include "ui/sheet/snap_sheet_model.h"

namespace tw::ui {

class SnapSheetRoute final : public Route, public SheetPresentation {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by showSheet")
  Q_PROPERTY(tw::ui::SnapSheetModel* sheet READ sheet CONSTANT FINAL)
  // The snap sheet right above, whose entrance shrinks this one.
  Q_PROPERTY(bool covered READ covered NOTIFY frameChanged FINAL)

 public:
  SnapSheetRoute(RouteStack& stack, std::vector<double> detents);

  SnapSheetModel* sheet() { return &model_; }
  bool covered() const;

  void startEntrance() override;
  void startExit() override;

  double presentation() const override { return progress(); }
  bool closing() const override;
  void dragPresentation(double value) override;
  void restorePresentation(double velocity) override;
  void closeSheet(double velocity) override;

  double releaseVelocity() const { return releaseVelocity_; }
  // A barrier tap or a release that closes.
  Q_INVOKABLE void dismiss();

 private:
  std::unique_ptr<RouteSimulation> presentTo(double target, double velocity) const;

  SnapSheetModel model_;
  double releaseVelocity_ = 0;
};

}  // namespace tw::ui
