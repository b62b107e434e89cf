// NavigationPages: the shell's pages by label, as the QML file that builds them names their
// types: one component per built page (and the header a page shows above it), and the pages one
// feature opens in another by id. A page that is not
// built has no entry here and is not offered; an entry whose type does not exist fails as the
// file loads, and a label without a case below fails to compile.
#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "models/app/navigation_state.h"

namespace tw {

class NavigationPages : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlComponent* dashboard MEMBER dashboard_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* proxies MEMBER proxies_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* services MEMBER services_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* tools MEMBER tools_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* profiles MEMBER profiles_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* resources MEMBER resources_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* requests MEMBER requests_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* connections MEMBER connections_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* dns MEMBER dns_ NOTIFY changed FINAL)
  // Shown above the services page's content.
  Q_PROPERTY(QQmlComponent* servicesHeader MEMBER servicesHeader_ NOTIFY changed FINAL)
  // The pages a feature opens that another shows, by id (ViewPages.page("about")); the table is
  // the shell root's ViewPages.table.
  Q_PROPERTY(QQmlComponent* about MEMBER about_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* advanced MEMBER advanced_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* support MEMBER support_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* invite MEMBER invite_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* notices MEMBER notices_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* troubleshoot MEMBER troubleshoot_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* profilePreview MEMBER profilePreview_ NOTIFY changed FINAL)

 public:
  using QObject::QObject;

  // Null for a page this build does not have.
  QQmlComponent* page(PageLabel label) const;
  QQmlComponent* header(PageLabel label) const;
  bool has(PageLabel label) const { return page(label) != nullptr; }

  // By the label's name ("profiles"); null for an unknown label or a page not built.
  Q_INVOKABLE QQmlComponent* pageOf(const QString& label) const;
  Q_INVOKABLE QQmlComponent* headerOf(const QString& label) const;

 signals:
  void changed();

 private:
  QQmlComponent* dashboard_ = nullptr;
  QQmlComponent* proxies_ = nullptr;
  QQmlComponent* services_ = nullptr;
  QQmlComponent* tools_ = nullptr;
  QQmlComponent* profiles_ = nullptr;
  QQmlComponent* resources_ = nullptr;
  QQmlComponent* requests_ = nullptr;
  QQmlComponent* connections_ = nullptr;
  QQmlComponent* dns_ = nullptr;
  QQmlComponent* servicesHeader_ = nullptr;
  QQmlComponent* about_ = nullptr;
  QQmlComponent* advanced_ = nullptr;
  QQmlComponent* support_ = nullptr;
  QQmlComponent* invite_ = nullptr;
  QQmlComponent* notices_ = nullptr;
  QQmlComponent* troubleshoot_ = nullptr;
  QQmlComponent* profilePreview_ = nullptr;
};

}  // namespace tw
