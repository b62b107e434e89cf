// RingListModel: a QML list model over a bounded ring list (FixedList) that applies the changes
// of one frame as "dropped M at the top, appended N at the end" row changes.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <cstdint>
#include <functional>

#include "base/fixed_list.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"

namespace tw::ui {

// Rows are addressed by sequence number (row r is sequence first + r), so the rows a view holds
// keep their entries while the holder appends ahead of the model: a burst of lines between two
// frames costs one removal and one insertion, and a frame with nothing new costs nothing.
class RingListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  static constexpr async::Duration kFrame{16};

  explicit RingListModel(async::Scheduler& scheduler = async::Scheduler::require(),
                         QObject* parent = nullptr);
  ~RingListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : count();
  }
  int count() const { return static_cast<int>(shownNext_ - shownFirst_); }
  // Sequence number of a row's entry.
  std::uint64_t sequenceOf(int row) const { return shownFirst_ + static_cast<std::uint64_t>(row); }

 signals:
  void countChanged();

 protected:
  // Asks for `apply` at the next frame; requests within one frame run it once.
  void requestFrame(std::function<void()> apply);
  // Brings the rows from what `held` showed to `next`, then holds `next`.
  template <class T>
  void applyRing(FixedList<T>& held, const FixedList<T>& next);
  // The entry of a row in the held list; null for a row outside it.
  template <class T>
  const T* entryAt(const FixedList<T>& held, const QModelIndex& index) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return nullptr;
    return held.atSequence(sequenceOf(index.row()));
  }

 private:
  void dropTo(std::uint64_t first);
  void appendTo(std::uint64_t next);
  void changed(const std::vector<std::uint64_t>& sequences, bool all);

  async::Scheduler& scheduler_;
  async::Timer frame_;
  std::function<void()> pending_;
  std::uint64_t shownFirst_ = 0;
  std::uint64_t shownNext_ = 0;
  std::uint64_t seenRewrites_ = 0;
};

template <class T>
void RingListModel::applyRing(FixedList<T>& held, const FixedList<T>& next) {
  const int before = count();
  if (!held.sharesBacking(next)) {
    // Another list altogether: every row goes, then every entry of the new one comes.
    dropTo(shownNext_);
    held = next;
    shownFirst_ = shownNext_ = next.firstSequence();
    seenRewrites_ = next.rewriteCount();
    appendTo(next.nextSequence());
  } else {
    const std::uint64_t rewrites = next.rewriteCount() - seenRewrites_;
    held = next;
    dropTo(next.firstSequence());
    if (rewrites > 0) changed(next.lastReplaced(), rewrites > 1);
    seenRewrites_ = next.rewriteCount();
    appendTo(next.nextSequence());
  }
  if (count() != before) emit countChanged();
}

}  // namespace tw::ui
