#include "views/profiles/profiles_page_flow.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "ui/navigation/base_navigator.h"
#include "ui/sheet/sheets.h"
#include "views/profiles/profiles_layout.h"

namespace tw::views {

void ProfilesPageFlow::setViewModel(ProfilesViewModel* vm) {
  if (viewModel_ == vm) return;
  disconnect(current_);
  viewModel_ = vm;
  if (vm) {
    current_ =
        connect(vm, &ProfilesViewModel::currentChanged, this, &ProfilesPageFlow::revealSelected);
  }
  emit viewModelChanged();
}

void ProfilesPageFlow::showDialog(QQmlComponent* dialog, const QVariantMap& properties,
                                  std::function<void(const QVariant&)> onResult) {
  if (!viewModel_ || !dialog) return;
  QPointer<ProfilesPageFlow> self(this);
  viewModel_->dialogs()
      ->open(dialog, properties)
      .then([self, onResult = std::move(onResult)](const QVariant& result) {
        if (self && onResult) onResult(result);
      })
      .ignore();
}

void ProfilesPageFlow::openAddUrl() {
  showDialog(addUrlDialog_, {}, [this](const QVariant& result) {
    if (viewModel_ && result.metaType() == QMetaType::fromType<QString>())
      viewModel_->addFromUrl(result.toString());
  });
}

void ProfilesPageFlow::openSort() {
  if (!page_ || !sortSheet_ || !viewModel_) return;
  ui::Sheets sheets;
  QAbstractItemModel* snapshot = viewModel_->sortSnapshot(nullptr);
  ui::Route* route =
      sheets.showSheet(page_, sortSheet_, {{"profiles", QVariant::fromValue<QObject*>(snapshot)}});
  // The rows live as long as the sheet's route.
  if (route)
    snapshot->setParent(route);
  else
    delete snapshot;
}

void ProfilesPageFlow::openEdit(const QString& id) {
  const ProfileCardRow* card = viewModel_ ? viewModel_->card(id) : nullptr;
  if (!card || !card->editable || !page_) return;
  if (card->type == ProfileType::custom) {
    openCustom(id);
    return;
  }
  if (!editView_) return;
  ui::Sheets sheets;
  sheets.showExtend(page_, editView_, {{"profileId", id}});
}

void ProfilesPageFlow::openExtend(const QString& id) {
  if (!page_ || !extendView_) return;
  ui::BaseNavigator navigator;
  navigator.push(page_, extendView_, {{"profileId", id}});
}

void ProfilesPageFlow::openPreview(const QString& id) {
  if (!page_ || !previewView_) return;
  ui::BaseNavigator navigator;
  navigator.push(page_, previewView_, {{"profileId", id}});
}

void ProfilesPageFlow::openCustom(const QString& id) {
  if (!page_ || !customView_) return;
  ui::BaseNavigator navigator;
  navigator.push(page_, customView_, {{"profileId", id}});
}

void ProfilesPageFlow::openRename(const QString& id) {
  if (!viewModel_) return;
  const QString stored = viewModel_->storedLabel(id);
  showDialog(renameDialog_, {{"value", stored}}, [this, id, stored](const QVariant& result) {
    if (!viewModel_ || result.metaType() != QMetaType::fromType<QString>()) return;
    if (result.toString() != stored) viewModel_->rename(id, result.toString());
  });
}

void ProfilesPageFlow::openQr(const QString& id) {
  const ProfileCardRow* card = viewModel_ ? viewModel_->card(id) : nullptr;
  if (!card) return;
  showDialog(qrDialog_,
             {{"title", QString::fromStdString(card->label)},
              {"qrText", QString::fromStdString(card->url)}},
             {});
}

void ProfilesPageFlow::revealSelected() {
  if (revealScheduled_ || !viewModel_ || viewModel_->currentIndex() < 0 || columns_ < 1) return;
  revealScheduled_ = true;
  // After this turn's layout, so the grid's measures are the new ones.
  QMetaObject::invokeMethod(this, &ProfilesPageFlow::reveal, Qt::QueuedConnection);
}

void ProfilesPageFlow::reveal() {
  revealScheduled_ = false;
  if (!grid_ || !viewModel_ || viewModel_->currentIndex() < 0) return;
  const double viewport = grid_->height();
  RevealInput in;
  in.index = viewModel_->currentIndex();
  in.columns = std::max(columns_, 1);
  in.itemHeight = itemHeight_;
  in.spacing = spacing_;
  in.paddingTop = paddingTop_;
  in.paddingBottom = paddingBottom_;
  in.viewport = viewport;
  // Offsets from the content's top: a grid view's header sits above its origin.
  const double origin = grid_->property("originY").toDouble();
  in.offset = grid_->property("contentY").toDouble() - origin;
  in.minExtent = 0;
  in.maxExtent = std::max(0.0, grid_->property("contentHeight").toDouble() - viewport);
  if (const auto offset = revealOffset(in)) grid_->setProperty("contentY", *offset + origin);
}

}  // namespace tw::views

#include "moc_profiles_page_flow.cpp"
