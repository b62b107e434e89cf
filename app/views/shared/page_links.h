// PageLinks: the view model of a hub whose rows only lead to pages by id, with nothing to pass
// (the troubleshooting page's four): a row calls open(id) and the page opens through the view
// requests, or fails loudly where it is not built.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"
#include "views/shared/page_ids.h"

namespace tw::views {

class PageLinks : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit PageLinks(QObject* parent = nullptr) : PageLinks(nullptr, parent) {}
  PageLinks(state::Container* container, QObject* parent = nullptr)
      : ViewModel(container, parent) {}

  // A PageId; a value that is none fails as no page would.
  Q_INVOKABLE void open(int page);
};

}  // namespace tw::views
