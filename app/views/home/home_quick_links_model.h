// HomeQuickLinksModel: the home page's quick links (apps page, invitations, support) and the
// support link's reply badge.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"

namespace tw::home {

class HomeQuickLinksModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // Hidden until the container is known, then on all but a television.
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
  Q_PROPERTY(bool supportBadge READ supportBadge NOTIFY changed FINAL)
  // The invitation and support tiles, offered once those account pages are built.
  Q_PROPERTY(bool accountPagesOffered READ accountPagesOffered NOTIFY changed FINAL)

 public:
  explicit HomeQuickLinksModel(QObject* parent = nullptr);
  explicit HomeQuickLinksModel(state::Container* container, QObject* parent = nullptr);

  bool shown() const { return bound() && !isTv_; }
  bool supportBadge() const { return supportBadge_; }
  bool accountPagesOffered() const { return accountPagesOffered_; }

  Q_INVOKABLE void openApps();
  Q_INVOKABLE void openSites();
  Q_INVOKABLE void openInvite();
  Q_INVOKABLE void openSupport();

 signals:
  void changed();

 private:
  bool isTv_ = false;
  bool supportBadge_ = false;
  bool accountPagesOffered_ = false;
};

}  // namespace tw::home
