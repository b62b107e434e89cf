/*
 * Shows the application's tray item through QSystemTrayIcon and a QMenu built from the host's menu
 * entries. create() checks that such a tray can work before it makes an item; the setters then
 * push icon, texts and menu into the Qt objects, and clicks come back through the callbacks, each
 * tested for being set before it is called.
 */
#include "xembed_tray_item.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace tw::host {

namespace {

// Qt draws the text after a tab right-aligned, where menus show their shortcuts.
QString textOf(const tray::HostMenuEntry& e) {
  // Qt menus take a single ampersand as a mnemonic mark, so "Save & Quit" goes in as "Save &&
  // Quit" and shows as written.
  QString text = QString::fromStdString(e.label).replace(QLatin1Char('&'), QStringLiteral("&&"));
  if (e.detail) text += QLatin1Char('\t') + QString::fromStdString(*e.detail);
  return text;
}

}  // namespace

std::unique_ptr<XEmbedTrayItem> XEmbedTrayItem::create(tray::TrayItemCallbacks callbacks) {
  // QMenu is a widget and needs a QApplication; under a plain QGuiApplication the cast gives null
  // and no item is made.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return nullptr;
  return std::unique_ptr<XEmbedTrayItem>(new XEmbedTrayItem(std::move(callbacks)));
}

XEmbedTrayItem::XEmbedTrayItem(tray::TrayItemCallbacks callbacks)
    : callbacks_(std::move(callbacks)),
      icon_(std::make_unique<QSystemTrayIcon>()),
      menu_(std::make_unique<QMenu>()) {
  icon_->setContextMenu(menu_.get());
  connect(icon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && callbacks_.activated) callbacks_.activated();
          });
}

XEmbedTrayItem::~XEmbedTrayItem() {
  icon_->hide();
  // The icon does not own its menu, and menu_ is destroyed before icon_, so the link is cut first.
  icon_->setContextMenu(nullptr);
}

bool XEmbedTrayItem::setIcon(const tray::HostIcon& icon) {
  QIcon next;
  for (const QImage& image : icon.images) next.addPixmap(QPixmap::fromImage(image));
  qint64 key = 0;
  // Order counts: cache keys 5 and 7 give 5 * 31 + 7 = 162, swapped they give 222. A cache key
  // names the image data, not its pixels, so the same picture loaded twice counts as changed.
  for (const QImage& image : icon.images) key = key * 31 + image.cacheKey();
  const bool changed = key != iconKey_;
  iconKey_ = key;
  icon_->setIcon(next);
  // Shown only once it has an icon: an empty item would take a blank slot in the panel.
  if (!icon_->isVisible()) {
    icon_->show();
    if (callbacks_.shownChanged) callbacks_.shownChanged(isShown());
  }
  return changed;
}

bool XEmbedTrayItem::isShown() const {
  return icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool XEmbedTrayItem::setTitle(const std::string& title) {
  const QString text = QString::fromStdString(title);
  if (text == title_) return false;
  title_ = text;
  updateToolTip();
  return true;
}

void XEmbedTrayItem::setToolTip(const std::string& toolTip) {
  toolTip_ = QString::fromStdString(toolTip);
  updateToolTip();
}

void XEmbedTrayItem::updateToolTip() {
  // Tool tip "App" and title "Song" show as two lines, "App" above "Song".
  icon_->setToolTip(title_.isEmpty() ? toolTip_ : toolTip_ + QLatin1Char('\n') + title_);
}

void XEmbedTrayItem::fillMenu(QMenu& menu, const std::vector<tray::HostMenuEntry>& entries) {
  using Kind = tray::HostMenuEntry::Kind;
  for (const tray::HostMenuEntry& e : entries) {
    if (e.kind == Kind::separator) {
      menu.addSeparator();
      continue;
    }
    if (e.kind == Kind::submenu) {
      QMenu* sub = menu.addMenu(textOf(e));
      sub->setEnabled(e.enabled);
      fillMenu(*sub, e.children);
      continue;
    }
    QAction* action = menu.addAction(textOf(e));
    action->setEnabled(e.enabled);
    if (e.kind == Kind::checkbox) {
      action->setCheckable(true);
      action->setChecked(e.checked);
    }
    // Copied by value, as the entry belongs to the caller's list and may be gone by the time of
    // the click.
    const std::int64_t id = e.id;
    connect(action, &QAction::triggered, this, [this, id] {
      if (callbacks_.selected) callbacks_.selected(id);
    });
  }
}

void XEmbedTrayItem::setMenu(const std::vector<tray::HostMenuEntry>& menu) {
  // A new menu each time: clearing one would keep its submenus alive.
  auto next = std::make_unique<QMenu>();
  fillMenu(*next, menu);
  // The icon moves to the new menu before the old one is let go, so it never points at a deleted
  // menu.
  icon_->setContextMenu(next.get());
  menu_.release()->deleteLater();  // it may be open right now
  menu_ = std::move(next);
}

}  // namespace tw::host
