// RootView: the root view's parts for one run (dialogs, messenger, theme, shortcuts, toasts,
// the QML singleton and the window's container scope), made in one order once the first half
// gave a container, installed where the root reads them, and destroyed in reverse.
#pragma once

#include <QUrl>

#include <memory>
#include <string>

#include "enum/view_enums.h"
#include "providers/gateway/gateway_link_handler.h"

class QQuickView;

namespace tw {

class RootShortcuts;
class RootTheme;
class ShellMessenger;
class ShellRoot;
class StatusManagerState;
class StatusToastModel;
class TipDialog;
namespace state {
class Container;
}
namespace ui {
class DesktopAppearance;
class ScopedContainer;
class ThemeManager;
}  // namespace ui

// Loads `url` as the view's root, placed in the window while it is built: QQuickView builds a
// root and only then places it, so the root's bindings would run with none of the window's
// scopes (theme, container) above them.
void loadPlacedInWindow(QQuickView& view, const QUrl& url);

class RootView {
 public:
  // home: the root's home page; empty when this build has none.
  RootView(state::Container& container, QQuickView& view, QUrl home);
  ~RootView();
  RootView(const RootView&) = delete;
  RootView& operator=(const RootView&) = delete;

  // Builds the root: every scope it reads is set on the window before.
  void load();

  TipDialog& tipDialog() const { return *tipDialog_; }
  // A toast of the status overlay.
  void showNotifier(const std::string& text, MessageLevel level) const;
  // The dialogs and toasts an activation or device-login link answers with.
  GatewayLinkUi gatewayLinkUi() const;

 private:
  QQuickView& view_;
  std::unique_ptr<TipDialog> tipDialog_;
  std::unique_ptr<ShellMessenger> messenger_;
  std::unique_ptr<RootTheme> rootTheme_;
  std::unique_ptr<ui::DesktopAppearance> appearance_;
  std::unique_ptr<ui::ThemeManager> themeManager_;
  std::unique_ptr<RootShortcuts> rootShortcuts_;
  // Toasts sent before these exist are log lines.
  std::unique_ptr<StatusManagerState> statusState_;
  std::unique_ptr<StatusToastModel> statusModel_;
  std::unique_ptr<ShellRoot> shellRoot_;
  // The window's container scope: goes before the container it names.
  std::unique_ptr<ui::ScopedContainer> rootScope_;
};

}  // namespace tw
