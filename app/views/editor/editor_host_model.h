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
    // The requests of the container the host's scope gives.
    whenBound([this](state::Container& c) {
      disconnect(requests_);
      requests_ = connect(c.read(editorRequestsProvider).get(), &EditorRequests::requested, this,
                          &EditorHostModel::openRequested);
    });
  }

 signals:
  void openRequested(tw::views::EditorRequest* request);

 private:
  QMetaObject::Connection requests_;
};

}  // namespace tw::views
