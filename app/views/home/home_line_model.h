// HomeLineModel: the home page's line in use: the followed group, its node's label, whether an
// automatic group chose it, and the switch to the lines page.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "views/shared/line_choice_model.h"

namespace tw::home {

class HomeLineModel : public lines::LineChoiceModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasNode READ hasNode NOTIFY changed FINAL)
  // Empty without a node: the view shows "No line yet".
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(bool automatic READ automatic NOTIFY changed FINAL)
  // The followed group and its test URL, for the delay.
  Q_PROPERTY(QString groupName READ groupName NOTIFY changed FINAL)
  Q_PROPERTY(QString testUrl READ testUrl NOTIFY changed FINAL)

 public:
  explicit HomeLineModel(QObject* parent = nullptr);
  explicit HomeLineModel(state::Container* container, QObject* parent = nullptr);

  bool hasNode() const { return !title_.isEmpty(); }
  QString title() const { return title_; }
  bool automatic() const { return automatic_; }
  QString groupName() const { return groupName_; }
  QString testUrl() const { return testUrl_; }

  Q_INVOKABLE void openLines();

 signals:
  void changed();

 private:
  void recompute() override;

  bool global_ = false;
  QString title_;
  bool automatic_ = false;
  QString groupName_;
  QString testUrl_;
};

}  // namespace tw::home
