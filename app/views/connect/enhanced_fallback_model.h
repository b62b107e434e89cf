// EnhancedFallbackModel: whether Enhanced mode failed to start (and the client went back to the
// normal mode), and the banner's retry.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>

#include "shell/tip_dialog.h"
#include "viewkit/view_model.h"

namespace tw::connect {

class EnhancedFallbackModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
  // The root's message dialogs, for the consent question.
  Q_PROPERTY(tw::TipDialog* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged FINAL)

 public:
  explicit EnhancedFallbackModel(QObject* parent = nullptr);

  bool shown() const { return shown_; }
  TipDialog* dialogs() const { return dialogs_; }
  void setDialogs(TipDialog* dialogs);

  // The same path as switching Enhanced mode on.
  Q_INVOKABLE void retry();

 signals:
  void shownChanged();
  void dialogsChanged();

 private:
  bool shown_ = false;
  QPointer<TipDialog> dialogs_;
};

}  // namespace tw::connect
