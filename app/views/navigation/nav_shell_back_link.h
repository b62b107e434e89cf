// NavShellBackLink: tells the shell which route stack a top-level page opens its pages on, so a
// back request reaches the shown page's pages through the shell model without it holding an item.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tw {

class HomeShellModel;

namespace ui {
class Navigator;
}

class NavShellBackLink : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::HomeShellModel* model READ model WRITE setModel NOTIFY changed FINAL)
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed FINAL)
  // The page's own navigator; null where its pages go on the window's (the compact layout).
  Q_PROPERTY(tw::ui::Navigator* navigator READ navigator WRITE setNavigator NOTIFY changed FINAL)

 public:
  explicit NavShellBackLink(QObject* parent = nullptr) : QObject(parent) {}
  ~NavShellBackLink() override;

  HomeShellModel* model() const { return model_; }
  void setModel(HomeShellModel* model);
  QString label() const { return label_; }
  void setLabel(const QString& label);
  ui::Navigator* navigator() const { return navigator_; }
  void setNavigator(ui::Navigator* navigator);

 signals:
  void changed();

 private:
  void unlink();
  void link();

  QPointer<HomeShellModel> model_;
  QString label_;
  QPointer<ui::Navigator> navigator_;
};

}  // namespace tw
