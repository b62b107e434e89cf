/*
 * Connects the current page label and the animation settings to a motion object that computes the
 * view's position. The motion is made once the container is bound, because it has to start at the
 * page shown then. After that label changes are passed to it, and its callback tells QML to read
 * the position again.
 */
#include "views/navigation/home_page_view.h"

#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw {

namespace {

std::vector<PageLabel> labelsOf(const QStringList& names) {
  std::vector<PageLabel> out;
  for (const QString& name : names) {
    if (auto label = Enum<PageLabel>::fromName(name.toStdString())) out.push_back(*label);
  }
  return out;
}

}  // namespace

HomePageView::HomePageView(QObject* parent) : ui::ViewModel(nullptr, parent) {
  init(ui::uiFrameClock());
}

HomePageView::HomePageView(ui::FrameClock& clock, state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  init(clock);
}

HomePageView::~HomePageView() = default;

// The clock is captured by reference and used at binding, so it has to live at least until then.
void HomePageView::init(ui::FrameClock& clock) {
  // The motion starts at the current page, which the container knows.
  whenBound([this, &clock](state::Container& c) {
    current_ = c.read(currentPageLabelProvider);
    motion_ = std::make_unique<PageViewMotion>(clock, labelsOf(labels_), current_,
                                               [this] { emit pageChanged(); });
  });
  select(
      appSettingProvider,
      [](const AppSettingProps& s) { return s.tabAnimation == TabAnimation::fade; },
      [this](bool fade) { assign(fade_, fade, &HomePageView::fadeChanged); });
  watch(isMobileViewProvider,
        [this](bool compact) { assign(compact_, compact, &HomePageView::compactChanged); });
  watch(currentPageLabelProvider, [this](PageLabel label) { follow(label); });
}

void HomePageView::follow(PageLabel label) {
  // Before the motion exists a label is dropped without touching current_, since binding reads the
  // provider afresh. A repeat of the current label starts no second move.
  if (label == current_ || !motion_) return;
  current_ = label;
  // With animations disabled the last argument is 0.0 instead of 1.0.
  motion_->toPage(label, false, compact_, fade_, disableAnimations_ ? 0.0 : 1.0);
}

void HomePageView::setLabels(const QStringList& labels) {
  if (labels == labels_) return;
  labels_ = labels;
  // Labels set before binding are only stored; the motion is then created from them.
  if (motion_) motion_->setLabels(labelsOf(labels), current_);
  emit labelsChanged();
}

QList<int> HomePageView::pageOrder() const {
  QList<int> out;
  // An empty list covers both no motion yet and no temporary order.
  if (!motion_) return out;
  if (const auto& order = motion_->pageOrder()) {
    for (int item : *order) out.push_back(item);
  }
  return out;
}

}  // namespace tw

#include "moc_home_page_view.cpp"
