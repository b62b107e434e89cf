// ProfilesPageFlow: the profile page's dialogs and pages: what opens for a card, what its answer
// does, and the scroll that brings the current card into view. Dialogs go through the dialog
// port; pages and sheets open by id through the view requests, which the page's own table
// (ProfilesPages.qml) shows from its place. The page hands it the grid's measures and scrolls
// where `scrollTo` says; it holds no item.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "viewkit/view_model.h"
#include "views/profiles/profiles_view_model.h"
#include "views/shared/page_ids.h"

namespace tw::views {

class ProfilesPageFlow : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::views::ProfilesViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                 viewModelChanged FINAL)
  // The grid's measures, for the reveal scroll: its columns and rows, and where it stands.
  Q_PROPERTY(int columns MEMBER columns_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double itemHeight MEMBER itemHeight_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double spacing MEMBER spacing_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double paddingTop MEMBER paddingTop_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double paddingBottom MEMBER paddingBottom_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double viewport MEMBER viewport_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double contentY MEMBER contentY_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double originY MEMBER originY_ NOTIFY partsChanged FINAL)
  Q_PROPERTY(double contentHeight MEMBER contentHeight_ NOTIFY partsChanged FINAL)

 public:
  explicit ProfilesPageFlow(QObject* parent = nullptr) : ProfilesPageFlow(nullptr, parent) {}
  explicit ProfilesPageFlow(state::Container* container, QObject* parent = nullptr)
      : ViewModel(container, parent) {}

  ProfilesViewModel* viewModel() const { return viewModel_; }
  void setViewModel(ProfilesViewModel* vm);

  Q_INVOKABLE void openAddUrl();
  Q_INVOKABLE void openSort();
  // A custom profile's own page, any other profile's edit sheet.
  Q_INVOKABLE void openEdit(const QString& id);
  Q_INVOKABLE void openExtend(const QString& id);
  // The page of a custom profile, also right after one is created.
  Q_INVOKABLE void openCustom(const QString& id);
  // The profile's runtime configuration.
  Q_INVOKABLE void openPreview(const QString& id);
  Q_INVOKABLE void openRename(const QString& id);
  Q_INVOKABLE void openQr(const QString& id);
  // Asks, one turn later, for the scroll that brings the current card into view (once a turn).
  Q_INVOKABLE void revealSelected();

  // Where the grid's contentY must go for the current card to be in view; none when it is.
  std::optional<double> revealTarget() const;

 signals:
  void viewModelChanged();
  void partsChanged();
  // The grid scrolls there (its contentY).
  void scrollTo(double contentY);

 private:
  void openPage(PageId page, const QString& profileId);
  void reveal();

  QPointer<ProfilesViewModel> viewModel_;
  int columns_ = 1;
  double itemHeight_ = 0;
  double spacing_ = 0;
  double paddingTop_ = 0;
  double paddingBottom_ = 0;
  double viewport_ = 0;
  double contentY_ = 0;
  double originY_ = 0;
  double contentHeight_ = 0;
  bool revealScheduled_ = false;
  QMetaObject::Connection current_;
};

}  // namespace tw::views
