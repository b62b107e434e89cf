// XEmbedTrayItem: the tray item in a panel that has only the older XEmbed system tray, through
// Qt's own tray icon.
#pragma once

#include <QObject>

#include <memory>

#include "plugins/tray/tray_item.h"

class QMenu;
class QSystemTrayIcon;

namespace tw::host {

// A primary click reports the activation; the panel opens the menu itself on a secondary click.
// The tray shows no text, so the title joins the tool tip. Needs a QApplication.
class XEmbedTrayItem final : public QObject, public tray::TrayItem {
 public:
  // Null where no XEmbed tray runs.
  static std::unique_ptr<XEmbedTrayItem> create(tray::TrayItemCallbacks callbacks);
  ~XEmbedTrayItem() override;

  bool setIcon(const tray::HostIcon& icon) override;
  bool setTitle(const std::string& title) override;
  void setToolTip(const std::string& toolTip) override;
  void setMenu(const std::vector<tray::HostMenuEntry>& menu) override;
  bool openMenu() override { return false; }
  bool isShown() const override;

  QMenu* menu() const { return menu_.get(); }
  QSystemTrayIcon* icon() const { return icon_.get(); }

 private:
  explicit XEmbedTrayItem(tray::TrayItemCallbacks callbacks);
  void fillMenu(QMenu& menu, const std::vector<tray::HostMenuEntry>& entries);
  void updateToolTip();

  tray::TrayItemCallbacks callbacks_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::unique_ptr<QMenu> menu_;
  QString toolTip_;
  QString title_;
  qint64 iconKey_ = 0;
};

}  // namespace tw::host
