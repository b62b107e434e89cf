// ProfilesPageFlow: the profile page's dialogs and sheets: what opens for a card, what its answer
// does, and the scroll that brings the current card into view. Dialogs go through the view
// model's dialog port; sheets and pages open over the page item. The page hands it the items and
// the components; its QML only binds them and calls one invokable a handler.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "views/profiles/profiles_view_model.h"

namespace tw::views {

class ProfilesPageFlow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::views::ProfilesViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                 viewModelChanged FINAL)
  // Dialogs and sheets open from here; the grid is the Flickable of the cards.
  Q_PROPERTY(QQuickItem* page MEMBER page_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQuickItem* grid MEMBER grid_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQmlComponent* addUrlDialog MEMBER addUrlDialog_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQmlComponent* renameDialog MEMBER renameDialog_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQmlComponent* qrDialog MEMBER qrDialog_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQmlComponent* sortSheet MEMBER sortSheet_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQmlComponent* editView MEMBER editView_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQmlComponent* extendView MEMBER extendView_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(QQmlComponent* previewView MEMBER previewView_ NOTIFY partsChanged FINAL)
  // The page of a profile built in the client.
  Q_PROPERTY(QQmlComponent* customView MEMBER customView_ NOTIFY partsChanged FINAL)
  // The grid's measures, for the reveal scroll.
  Q_PROPERTY(int columns MEMBER columns_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double itemHeight MEMBER itemHeight_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double spacing MEMBER spacing_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double paddingTop MEMBER paddingTop_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double paddingBottom MEMBER paddingBottom_ NOTIFY partsChanged FINAL)

 public:
  using QObject::QObject;

  ProfilesViewModel* viewModel() const { return viewModel_; }
  void setViewModel(ProfilesViewModel* vm);

  Q_INVOKABLE void openAddUrl();
  Q_INVOKABLE void openSort();
  // A card the view model marks not editable offers no Edit, and opens none.
  Q_INVOKABLE void openEdit(const QString& id);
  Q_INVOKABLE void openExtend(const QString& id);
  Q_INVOKABLE void openPreview(const QString& id);
  // The page of a custom profile, also right after one is created.
  Q_INVOKABLE void openCustom(const QString& id);
  Q_INVOKABLE void openRename(const QString& id);
  Q_INVOKABLE void openQr(const QString& id);
  // Scrolls the grid, one turn later, so the current card is in view (once per turn).
  Q_INVOKABLE void revealSelected();

 signals:
  void viewModelChanged();
  void partsChanged();

 private:
  // Opens a floating dialog; onResult gets its result (invalid when dismissed).
  void showDialog(QQmlComponent* dialog, const QVariantMap& properties,
                  std::function<void(const QVariant&)> onResult);
  void reveal();

  QPointer<ProfilesViewModel> viewModel_;
  // The page's own parts: they live as long as the page that holds this flow.
  QQuickItem* page_ = nullptr;
  QQuickItem* grid_ = nullptr;
  QQmlComponent* addUrlDialog_ = nullptr;
  QQmlComponent* renameDialog_ = nullptr;
  QQmlComponent* qrDialog_ = nullptr;
  QQmlComponent* sortSheet_ = nullptr;
  QQmlComponent* editView_ = nullptr;
  QQmlComponent* extendView_ = nullptr;
  QQmlComponent* previewView_ = nullptr;
  QQmlComponent* customView_ = nullptr;
  int columns_ = 1;
  double itemHeight_ = 0;
  double spacing_ = 0;
  double paddingTop_ = 0;
  double paddingBottom_ = 0;
  bool revealScheduled_ = false;
  QMetaObject::Connection current_;
};

}  // namespace tw::views
