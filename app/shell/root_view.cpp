#include "shell/root_view.h"

#include <QQuickItem>
#include <QQuickView>

#include "base/common_print.h"
#include "database/writes.h"
#include "l10n/app_localizations.h"
#include "manager/status_manager.h"
#include "manager/status_toast_model.h"
#include "providers/global_state.h"
#include "shell/root_shortcuts.h"
#include "shell/root_theme.h"
#include "shell/root_theme_manager.h"
#include "shell/shell_messenger.h"
#include "shell/shell_qml.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "ui/theme/desktop_appearance.h"
#include "viewkit/container_scope.h"
#include "viewkit/theme_manager.h"

namespace tw {

RootView::RootView(state::Container& container, QQuickView& view, QUrl home) : view_(view) {
  tipDialog_ = std::make_unique<TipDialog>();
  messenger_ = std::make_unique<ShellMessenger>(
      [this](const std::string& text, MessageLevel level) { showNotifier(text, level); },
      [this](const std::string& title, const std::string& text) {
        tipDialog_->alert(QString::fromStdString(title), QString::fromStdString(text), true);
      });
  globalState().messenger = messenger_.get();
  // A rolled-back optimistic write is never silent.
  db::setWriteFailedNotifier([this] {
    showNotifier(currentAppLocalizations()->databaseWriteFailedTip().toStdString(),
                 MessageLevel::error);
  });
  rootTheme_ = std::make_unique<RootTheme>(container);
  appearance_ = std::make_unique<ui::DesktopAppearance>();
  themeManager_ = makeRootThemeManager(container, *rootTheme_, appearance_.get());
  rootShortcuts_ = std::make_unique<RootShortcuts>(container);
  statusState_ = std::make_unique<StatusManagerState>(StatusManagerState::compactFrom(container));
  statusModel_ = std::make_unique<StatusToastModel>(*statusState_);
  statusModel_->followTopOffset(container);
  shellRoot_ = std::make_unique<ShellRoot>(
      container, ShellRoot::Parts{tipDialog_.get(), rootTheme_.get(), rootShortcuts_.get(),
                                  statusModel_.get(), std::move(home)});
  ShellRoot::install(view.engine(), shellRoot_.get());
  // Every view model in the window runs on the application's container unless a sheet or an
  // editor scopes its own.
  rootScope_ = std::make_unique<ui::ScopedContainer>(container);
  ui::ContainerScope::install(view.contentItem(), rootScope_.get());
  // Every item below takes its theme, text scale and media from the window's own item, set
  // before the root is built: the root's items read the theme while they are created.
  themeManager_->attach(view.contentItem());
}

RootView::~RootView() {
  // The references other code reaches go first.
  if (globalState().messenger == messenger_.get()) globalState().messenger = nullptr;
  db::setWriteFailedNotifier({});
}

void loadPlacedInWindow(QQuickView& view, const QUrl& url) {
  view.setInitialProperties(
      {{QStringLiteral("parent"), QVariant::fromValue(static_cast<QObject*>(view.contentItem()))}});
  view.setSource(url);
}

void RootView::load() { loadPlacedInWindow(view_, shellMainUrl()); }

void RootView::showNotifier(const std::string& text, MessageLevel level) const {
  if (statusState_) {
    statusState_->message(text, std::nullopt, level);
    return;
  }
  commonPrint().log(text, level == MessageLevel::error ? LogLevel::error : LogLevel::warning);
}

GatewayLinkUi RootView::gatewayLinkUi() const {
  GatewayLinkUi ui;
  ui.showInfo = [this](const std::string& text) { showNotifier(text, MessageLevel::info); };
  ui.showAlert = [this](const std::string& title, const std::string& text) {
    tipDialog_->alert(QString::fromStdString(title), QString::fromStdString(text), true);
  };
  ui.confirm = [this](const std::string& title, const std::string& text) {
    return tipDialog_->ask(QString::fromStdString(title), QString::fromStdString(text));
  };
  return ui;
}

}  // namespace tw
