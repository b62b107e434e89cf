#include "shell/tip_dialog.h"

#include "l10n/app_localizations.h"

namespace tw {

TipDialog::TipDialog(QObject* parent) : QObject(parent) {}

TipDialog::~TipDialog() { answer(false); }

async::Future<bool> TipDialog::ask(QString title, QString text) {
  return open(std::move(title), std::move(text), true, true);
}

async::Future<void> TipDialog::alert(QString title, QString text, bool dismissible) {
  return open(std::move(title), std::move(text), false, dismissible).then([](bool) {});
}

async::Future<bool> TipDialog::open(QString title, QString text, bool hasCancel, bool dismissible) {
  answer(false);
  title_ = std::move(title);
  text_ = std::move(text);
  hasCancel_ = hasCancel;
  dismissible_ = dismissible;
  pending_.emplace();
  auto future = pending_->future();
  emit requested();
  return future;
}

void TipDialog::answer(bool confirmed) {
  if (auto pending = std::exchange(pending_, std::nullopt)) pending->setValue(confirmed);
}

QString TipDialog::confirmText() const { return currentAppLocalizations()->confirm(); }
QString TipDialog::cancelText() const { return currentAppLocalizations()->cancel(); }

}  // namespace tw
