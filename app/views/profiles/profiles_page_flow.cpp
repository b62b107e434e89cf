/*
 * Opens the dialogs and pages of the profiles page and turns changes of the current profile into
 * scroll requests. Each opener checks the view model first where it needs data from it, then
 * starts an asynchronous request whose answer goes back to the view model. Those answers hold the
 * view model through a QPointer, because it may be gone by the time the user replies. Scrolling
 * runs separately: a change of the current profile queues one reveal, which reads the grid's
 * measures when it runs and emits a target.
 */
#include "views/profiles/profiles_page_flow.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "viewkit/dialog_port.h"
#include "views/profiles/profiles_layout.h"
#include "views/shared/view_requests.h"

namespace tw::views {

namespace {

constexpr int kUrlLength = 2048;
constexpr int kNameLength = 64;

}  // namespace

void ProfilesPageFlow::setViewModel(ProfilesViewModel* vm) {
  if (viewModel_ == vm) return;
  // Without this, the previous view model, if it still lives, would go on triggering reveals for a
  // grid that now shows another one.
  disconnect(current_);
  viewModel_ = vm;
  if (vm) {
    current_ =
        connect(vm, &ProfilesViewModel::currentChanged, this, &ProfilesPageFlow::revealSelected);
  }
  emit viewModelChanged();
}

void ProfilesPageFlow::openPage(PageId page, const QString& profileId) {
  ViewArgs args;
  args.profileId = profileId;
  container().read(viewRequestsProvider)->open(page, std::move(args)).ignore();
}

void ProfilesPageFlow::openAddUrl() {
  const auto l10n = currentAppLocalizations();
  if (!viewModel_ || !l10n) return;
  ui::InputRequest request;
  request.title = l10n->importUrl();
  request.hint = l10n->required();
  request.maxLength = kUrlLength;
  QPointer<ProfilesViewModel> vm = viewModel_;
  // An empty string means the text is acceptable, which is also the answer once the view model is
  // gone.
  request.validator = [vm](const QString& text) { return vm ? vm->urlIssue(text) : QString(); };
  dialogs()
      ->input(request)
      .then([vm](const std::optional<QString>& url) {
        if (vm && url) vm->addFromUrl(*url);
      })
      .ignore();
}

void ProfilesPageFlow::openRename(const QString& id) {
  const auto l10n = currentAppLocalizations();
  if (!viewModel_ || !l10n) return;
  // Read once and kept for the answer: the same text fills the field and decides whether anything
  // was changed, so confirming an untouched name saves nothing.
  const QString stored = viewModel_->storedLabel(id);
  ui::InputRequest request;
  request.title = l10n->rename();
  request.hint = l10n->name();
  request.value = stored;
  request.maxLength = kNameLength;
  request.inputMethodHints = Qt::ImhNone;
  QPointer<ProfilesViewModel> vm = viewModel_;
  request.validator = [vm](const QString& text) { return vm ? vm->validateName(text) : QString(); };
  dialogs()
      ->input(request)
      .then([vm, id, stored](const std::optional<QString>& name) {
        if (vm && name && *name != stored) vm->rename(id, *name);
      })
      .ignore();
}

void ProfilesPageFlow::openQr(const QString& id) {
  // The card pointer is used only within this call; the request gets its own QString copies, so
  // later row changes don't affect an open dialog.
  const ProfileCardRow* card = viewModel_ ? viewModel_->card(id) : nullptr;
  const auto l10n = currentAppLocalizations();
  if (!card || !l10n) return;
  dialogs()
      ->qrCode({QString::fromStdString(card->label), QString::fromStdString(card->url),
                l10n->shareQrcodeTip()})
      .ignore();
}

void ProfilesPageFlow::openSort() {
  if (!viewModel_) return;
  ViewArgs args;
  // The sheet keeps the order it opened with while the library changes; its rows live as long
  // as its request.
  args.subject = viewModel_->sortSnapshot(nullptr);
  QPointer<ProfilesViewModel> vm = viewModel_;
  container()
      .read(viewRequestsProvider)
      ->open(PageId::ProfilesSort, std::move(args))
      .then([vm](const ViewResult& order) {
        // A dismissed sheet gives no order, and the stored one then stays as it is.
        if (vm && order) vm->saveOrder(order->order);
      })
      .ignore();
}

void ProfilesPageFlow::openEdit(const QString& id) {
  const ProfileCardRow* card = viewModel_ ? viewModel_->card(id) : nullptr;
  if (!card) return;
  // The kind comes from the card row, so an id without a row opens nothing, unlike openCustom,
  // which passes its id on unchecked.
  openPage(card->type == ProfileType::custom ? PageId::CustomProfile : PageId::ProfileEdit, id);
}

void ProfilesPageFlow::openExtend(const QString& id) { openPage(PageId::ProfileExtend, id); }

void ProfilesPageFlow::openCustom(const QString& id) { openPage(PageId::CustomProfile, id); }

void ProfilesPageFlow::openPreview(const QString& id) { openPage(PageId::ProfilePreview, id); }

void ProfilesPageFlow::revealSelected() {
  // The flag folds repeated calls into the one already queued. With no current profile (index -1)
  // or no columns yet, nothing is queued, and a later call has to ask again.
  if (revealScheduled_ || !viewModel_ || viewModel_->currentIndex() < 0 || columns_ < 1) return;
  revealScheduled_ = true;
  // After this turn's layout, so the grid's measures are the new ones.
  QMetaObject::invokeMethod(this, &ProfilesPageFlow::reveal, Qt::QueuedConnection);
}

std::optional<double> ProfilesPageFlow::revealTarget() const {
  if (!viewModel_ || viewModel_->currentIndex() < 0) return std::nullopt;
  RevealInput in;
  in.index = viewModel_->currentIndex();
  in.columns = std::max(columns_, 1);
  in.itemHeight = itemHeight_;
  in.spacing = spacing_;
  in.paddingTop = paddingTop_;
  in.paddingBottom = paddingBottom_;
  in.viewport = viewport_;
  // Offsets from the content's top: a grid view's header sits above its origin.
  in.offset = contentY_ - originY_;
  in.minExtent = 0;
  // Content shorter than the viewport leaves no room to scroll, so the range shrinks to 0..0.
  in.maxExtent = std::max(0.0, contentHeight_ - viewport_);
  const auto offset = revealOffset(in);
  if (!offset) return std::nullopt;
  // Back to the grid's own coordinates: with originY -50, a reveal offset of 120 becomes a
  // contentY of 70.
  return *offset + originY_;
}

void ProfilesPageFlow::reveal() {
  // Cleared before the signal goes out, so a reveal requested by a scrollTo handler is queued
  // rather than swallowed.
  revealScheduled_ = false;
  if (const auto target = revealTarget()) emit scrollTo(*target);
}

}  // namespace tw::views

#include "moc_profiles_page_flow.cpp"
