// CustomProfileCreator: the profiles page's "Custom" choice: an empty profile built in the
// client, stored, then opened.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"

namespace tw::views {

class CustomProfileCreator : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  using ui::ViewModel::ViewModel;

  // Stores an empty custom profile; created() follows once it is stored.
  Q_INVOKABLE void create();

 signals:
  void created(const QString& id);
};

}  // namespace tw::views
