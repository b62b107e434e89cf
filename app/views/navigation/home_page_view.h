// HomePageView: the state of the shell's page view for QML: follows the current page label and
// moves the view by the page-order rules; the view places each item's page at its slot.
#pragma once

#include <QStringList>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "viewkit/view_model.h"
#include "views/navigation/page_view_motion.h"

namespace tw {

class HomePageView : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The items' page labels in order ("dashboard", "proxies", …), from the shell's model.
  Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY labelsChanged FINAL)
  Q_PROPERTY(bool disableAnimations MEMBER disableAnimations_ NOTIFY disableAnimationsChanged FINAL)
  // The position in slots; fractional while moving.
  Q_PROPERTY(double page READ page NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool moving READ moving NOTIFY pageChanged FINAL)
  // The temporary slot order (slot i shows item pageOrder[i]); empty while natural.
  Q_PROPERTY(QList<int> pageOrder READ pageOrder NOTIFY pageChanged FINAL)
  // The setting tabAnimation is fade: pages cross-fade in place instead of sliding.
  Q_PROPERTY(bool fade READ fade NOTIFY fadeChanged FINAL)
  Q_PROPERTY(bool compact READ compact NOTIFY compactChanged FINAL)

 public:
  explicit HomePageView(QObject* parent = nullptr);
  // Tests: a clock and a container of their own; both must outlive the view.
  HomePageView(ui::FrameClock& clock, state::Container* container, QObject* parent = nullptr);
  ~HomePageView() override;

  QStringList labels() const { return labels_; }
  void setLabels(const QStringList& labels);
  // Before the container is known the view rests on its first slot.
  double page() const { return motion_ ? motion_->page() : 0; }
  bool moving() const { return motion_ && motion_->moving(); }
  QList<int> pageOrder() const;
  bool fade() const { return fade_; }
  bool compact() const { return compact_; }
  const PageViewMotion& motion() const { return *motion_; }

  // The slot that shows an item, and the item a slot shows.
  Q_INVOKABLE int slotOf(int item) const { return motion_ ? motion_->slotOf(item) : item; }
  Q_INVOKABLE int itemAt(int slot) const { return motion_ ? motion_->itemAt(slot) : slot; }
  // The cross-fade shift of a slot's page in page widths (0 without the fade).
  Q_INVOKABLE double fadeDelta(int slot) const {
    return PageViewMotion::fadeDelta(slot, page(), fade_);
  }

 signals:
  void labelsChanged();
  void disableAnimationsChanged();
  void pageChanged();
  void fadeChanged();
  void compactChanged();

 private:
  void init(ui::FrameClock& clock);
  void follow(PageLabel label);

  QStringList labels_;
  PageLabel current_ = PageLabel::dashboard;
  bool fade_ = false;
  bool compact_ = false;
  bool disableAnimations_ = false;
  std::unique_ptr<PageViewMotion> motion_;
};

}  // namespace tw
