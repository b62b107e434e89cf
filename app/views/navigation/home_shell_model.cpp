/*
 * Gathers provider state into the values the shell's view reads. Navigating and toggling the
 * sidebar only write to providers; the watches set up in init bring the result back into the
 * fields and emit the signals. Layout values arrive from several providers, so each watch hands
 * setLayout its own new values and repeats the stored ones for the rest. Back requests go to the
 * shown page's linked route stack first and then to the close handler.
 */
#include "views/navigation/home_shell_model.h"

#include "actions/system_action.h"
#include "l10n/app_localizations.h"
#include "l10n/message_lookup.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/navigation/navigation_providers.h"
#include "ui/layout/view_scope.h"
#include "ui/navigation/route_stack.h"
#include "views/navigation/navigation.h"
#include "views/shared/view_files.h"

namespace tw {

namespace {

// The name is a string view, which need not end in a null character, so its size is passed along.
QString nameOf(PageLabel label) {
  const std::string_view name = Enum<PageLabel>::name(label);
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

QUrl resourceUrl(const QString& file) {
  return views::viewFileBuilt(file) ? views::viewFileUrl(file) : QUrl();
}

// The caption in the current language; none before the first locale is loaded.
std::string captionOf(const QString& key) {
  const auto l10n = l10n::MessageLookup::instance().localizations();
  if (!l10n) return {};
  // A key missing from the catalog gives an empty caption.
  return l10n->lookup(key.toStdString()).value_or(QString()).toStdString();
}

}  // namespace

HomeShellModel::HomeShellModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  init();
}

void HomeShellModel::setPages(views::PageTable* pages) {
  if (pages_ == pages) return;
  pages_ = pages;
  emit pagesChanged();
  // Before binding there is no container to install into; init installs the table once there is
  // one.
  if (bound()) installPages();
}

void HomeShellModel::installPages() {
  // The predicate keeps its own guarded pointer to the table, so if the table is destroyed it
  // answers false instead of following a dangling pointer. A page is offered when its label maps
  // to a page id and the table has that id.
  Navigation::install(container(), [pages = pages_](const NavigationPage& page) {
    const auto id = views::pageOfTab(page.label);
    return pages && id && pages->has(*id);
  });
}

void HomeShellModel::init() {
  whenBound([this](state::Container&) {
    installPages();
    // Binding assigns this handler, so a replacement given through setCloseHandler lasts only when
    // it is set afterwards.
    close_ = [this] { container().notifier(systemActionProvider).handleBack(); };
  });

  watch(navigationStateProvider, [this](const NavigationState& state) {
    takeItems(state.navigationItems);
    const QString shown = nameOf(state.pageLabel);
    // The label and the index share one signal, so both are stored before it is emitted.
    if (shown != shownLabel_ || state.currentIndex != currentIndex_) {
      shownLabel_ = shown;
      currentIndex_ = state.currentIndex;
      emit shownChanged();
    }
    setLayout(ready_, Enum<ViewMode>::position(state.viewMode), expandedSetting_, floating_,
              windowControls_, blurAlpha_);
  });
  // A new language relabels the entries in place: the keyed rows keep their delegates.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { takeItems(items_); });
  watch(viewSizeProvider, [this](const ViewSize& size) {
    // Both dimensions must be positive: a size of 800 by 0 still counts as not ready.
    setLayout(size.width > 0 && size.height > 0, viewMode_, expandedSetting_, floating_,
              windowControls_, blurAlpha_);
  });
  watch(appSettingProvider, [this](const AppSettingProps& s) {
    setLayout(ready_, viewMode_, s.sidebarExpanded, s.floatingNavigationBar, windowControls_,
              blurAlpha_);
  });
  watch(versionProvider, [this](int64_t version) {
    setLayout(ready_, viewMode_, expandedSetting_, floating_,
              ui::ViewScope::windowControlsFor(false, version), blurAlpha_);
  });
  watch(windowBlurProvider, [this](const std::optional<double>& blur) {
    // No blur value becomes -1, which keeps it distinct from an alpha of 0.
    setLayout(ready_, viewMode_, expandedSetting_, floating_, windowControls_, blur ? *blur : -1.0);
  });
}

void HomeShellModel::takeItems(const std::vector<NavigationItem>& items) {
  std::vector<DestinationRow> rows;
  QStringList labels;
  for (const auto& item : items) {
    const NavigationPage* page = Navigation::pageOf(item.label);
    // A label with no page entry uses its own name as the caption key.
    const QString key = page ? page->captionKey : nameOf(item.label);
    rows.push_back(
        {nameOf(item.label).toStdString(), item.glyph, key.toStdString(), captionOf(key)});
    labels.push_back(nameOf(item.label));
  }
  // The locale watch passes items_ itself, which needs no copy.
  if (&items != &items_) items_ = items;
  // The comparison has to come before set, which replaces the old rows and takes the new ones by
  // move.
  const bool changed = labels != labels_ || rows != destinations_.rows();
  destinations_.set(std::move(rows));
  if (labels != labels_) labels_ = labels;
  if (changed) emit itemsChanged();
}

void HomeShellModel::setLayout(bool ready, int viewMode, bool expanded, bool floating,
                               QSizeF controls, double blurAlpha) {
  // Providers can fire without changing the layout; returning here spares QML a needless
  // re-evaluation of every layout property.
  if (ready == ready_ && viewMode == viewMode_ && expanded == expandedSetting_ &&
      floating == floating_ && controls == windowControls_ && blurAlpha == blurAlpha_)
    return;
  ready_ = ready;
  viewMode_ = viewMode;
  expandedSetting_ = expanded;
  floating_ = floating;
  windowControls_ = controls;
  blurAlpha_ = blurAlpha;
  emit layoutChanged();
}

void HomeShellModel::toPage(const QString& label) {
  auto parsed = Enum<PageLabel>::fromName(label.toStdString());
  // A name that is no page label is ignored, and the current page stays.
  if (!parsed) return;
  container().notifier(currentPageLabelProvider).setValue(*parsed);
}

void HomeShellModel::toPageAt(int index) {
  // With four labels, indexes 0 to 3 navigate and -1 or 4 do nothing.
  if (index >= 0 && index < labels_.size()) toPage(labels_.at(index));
}

void HomeShellModel::toggleSidebar() {
  if (!canToggleSidebar()) return;
  // The fields are left alone here; expandedSetting_ follows when the settings watch fires.
  container().notifier(appSettingProvider).update([](AppSettingProps s) {
    s.sidebarExpanded = !s.sidebarExpanded;
    return s;
  });
}

void HomeShellModel::reportContentWidth(double contentWidth) {
  // A view 1200 wide with content 1000 wide leaves 200 for the side. Content wider than the view
  // gives 0, never a negative width.
  const double side = std::max(0.0, container().read(viewSizeProvider).width - contentWidth);
  if (container().read(sideWidthProvider) != side)
    container().notifier(sideWidthProvider).setValue(side);
}

bool HomeShellModel::back() {
  // A page opened inside the shown page closes first (or its open search, its sort mode).
  if (auto it = pageStacks_.find(shownLabel_); it != pageStacks_.end() && it->second) {
    // A stack that handled the request ends it here, so the window stays open. A stack destroyed
    // without unlinking reads as null and the request falls through to closing.
    if (it->second->handleBack()) return false;
  }
  // This platform is never a television, so Back on the first page closes the window (while the
  // tray can bring it back).
  if (close_) close_();
  return false;
}

// Linking replaces the label's earlier stack. If a new page links before the old one unlinks, the
// old page's call finds a different stack and leaves the entry in place.
void HomeShellModel::setPageStack(const QString& label, ui::RouteStack* stack, bool linked) {
  if (linked) {
    pageStacks_[label] = stack;
    return;
  }
  if (auto it = pageStacks_.find(label); it != pageStacks_.end() && it->second == stack)
    pageStacks_.erase(it);
}

QQmlComponent* HomeShellModel::pageOf(const QString& label) const {
  return pages_ ? pages_->tabPage(label) : nullptr;
}

QQmlComponent* HomeShellModel::headerOf(const QString& label) const {
  return pages_ ? pages_->tabHeader(label) : nullptr;
}

QUrl HomeShellModel::widgetSource(const QString& file) const { return resourceUrl(file); }

}  // namespace tw

#include "moc_home_shell_model.cpp"
