// SitesModel: the sites page: its categories with their sites (name, address, favicon, letter)
// and opening a site outside the application.
#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"

namespace tw::home {

class SitesModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // [{label, sites: [{name, url, icon, letter}]}]
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)

 public:
  explicit SitesModel(QObject* parent = nullptr);
  explicit SitesModel(state::Container* container, QObject* parent = nullptr);

  QVariantList categories() const { return categories_; }
  Q_INVOKABLE int columnsFor(double width) const;
  Q_INVOKABLE void open(const QString& url);

 signals:
  void changed();

 private:
  void rebuild();
  QVariantList categories_;
};

// Hands a URI to the external launcher; a refusal is a failure the user sees.
async::Future<void> launchExternal(state::Container& container, const std::string& uri);

}  // namespace tw::home
