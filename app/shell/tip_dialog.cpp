#include "shell/tip_dialog.h"

#include <QPointer>

#include "l10n/app_localizations.h"
#include "ui/dialog/alert_route.h"
#include "ui/dialog/popups.h"

namespace tw {

TipDialog::TipDialog(QObject* parent) : QObject(parent) {}

TipDialog::~TipDialog() {
  // Dialogs that go away unanswered count as cancelled.
  auto open = std::move(open_);
  open_.clear();
  for (auto& [id, dialog] : open) dialog.promise.setValue(false);
}

async::Future<bool> TipDialog::ask(QString title, QString text) {
  return open(std::move(title), std::move(text), {}, {}, true, true);
}

async::Future<bool> TipDialog::ask(QString title, QString text, QString confirm, QString cancel,
                                   bool dismissible) {
  return open(std::move(title), std::move(text), std::move(confirm), std::move(cancel), true,
              dismissible);
}

async::Future<void> TipDialog::alert(QString title, QString text, bool dismissible) {
  return open(std::move(title), std::move(text), {}, {}, false, dismissible).then([](bool) {});
}

async::Future<bool> TipDialog::open(QString title, QString text, QString confirm, QString cancel,
                                    bool hasCancel, bool dismissible) {
  const int id = nextId_++;
  auto [it, _] =
      open_.emplace(id, Open{std::move(title), std::move(text), std::move(confirm),
                             std::move(cancel), hasCancel, dismissible, async::Promise<bool>()});
  auto future = it->second.promise.future();
  emit openCountChanged();
  emit requested(id);
  return future;
}

void TipDialog::answer(int id, bool confirmed) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  async::Promise<bool> promise = std::move(it->second.promise);
  open_.erase(it);
  emit openCountChanged();
  promise.setValue(confirmed);
}

QVariantMap TipDialog::question(int id) const {
  auto it = open_.find(id);
  if (it == open_.end()) return {};
  return {{QStringLiteral("title"), it->second.title},
          {QStringLiteral("text"), it->second.text},
          // Empty: the catalog's, read when shown so a language switch is seen.
          {QStringLiteral("confirmText"),
           it->second.confirmText.isEmpty() ? confirmText() : it->second.confirmText},
          {QStringLiteral("cancelText"),
           it->second.cancelText.isEmpty() ? cancelText() : it->second.cancelText},
          {QStringLiteral("hasCancel"), it->second.hasCancel},
          {QStringLiteral("dismissible"), it->second.dismissible}};
}

QVariantMap TipDialog::dialogProperties(int id) const {
  QVariantMap properties = question(id);
  if (properties.isEmpty()) return properties;
  properties.remove(QStringLiteral("dismissible"));
  properties.insert(QStringLiteral("questionId"), id);
  return properties;
}

bool TipDialog::dismissible(int id) const {
  auto it = open_.find(id);
  return it != open_.end() && it->second.dismissible;
}

void TipDialog::show(int id, QQuickItem* over, QQmlComponent* dialog) {
  if (open_.find(id) == open_.end()) return;
  ui::Popups popups;
  ui::AlertRoute* route = over && dialog ? popups.showFloatingDialog(
                                               over, dialog, dialogProperties(id), dismissible(id))
                                         : nullptr;
  if (!route) {
    answer(id, false);
    return;
  }
  const QPointer<TipDialog> self(this);
  connect(route, &ui::AlertRoute::finished, this, [this, id](const QVariant& result) {
    answer(id, result.metaType() == QMetaType::fromType<bool>() && result.toBool());
  });
  // A route torn down unanswered (its window went) is a dismissal; a finished one is no
  // longer open, so this does nothing then.
  connect(route, &QObject::destroyed, this, [self, id] {
    if (self) self->answer(id, false);
  });
}

QString TipDialog::confirmText() const { return currentAppLocalizations()->confirm(); }
QString TipDialog::cancelText() const { return currentAppLocalizations()->cancel(); }

}  // namespace tw

#include "moc_tip_dialog.cpp"
