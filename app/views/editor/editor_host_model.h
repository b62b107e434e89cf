// EditorHostModel: hands the editor requests of the views to the QML host that pushes the page.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"
#include "views/shared/editor_requests.h"

namespace tw::views {

class EditorHostModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit EditorHostModel(QObject* parent = nullptr) : ui::ViewModel(nullptr, parent) {
    connect(container().read(editorRequestsProvider).get(), &EditorRequests::requested, this,
            &EditorHostModel::openRequested);
  }

 signals:
  void openRequested(tw::views::EditorRequest* request);
};

}  // namespace tw::views
