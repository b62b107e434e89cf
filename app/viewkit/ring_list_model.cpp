#include "viewkit/ring_list_model.h"

#include <algorithm>

namespace tw::ui {

RingListModel::RingListModel(async::Scheduler& scheduler, QObject* parent)
    : QAbstractListModel(parent), scheduler_(scheduler) {}

RingListModel::~RingListModel() { frame_.cancel(); }

void RingListModel::requestFrame(std::function<void()> apply) {
  pending_ = std::move(apply);
  if (frame_.isActive()) return;
  frame_ = scheduler_.timer(kFrame, [this] {
    auto apply = std::move(pending_);
    pending_ = nullptr;
    if (apply) apply();
  });
}

void RingListModel::dropTo(std::uint64_t first) {
  if (first <= shownFirst_) return;
  const std::uint64_t last = std::min(first, shownNext_);
  if (last > shownFirst_) {
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(last - shownFirst_) - 1);
    shownFirst_ = last;
    endRemoveRows();
  }
  // Entries dropped before they were ever shown are skipped.
  if (first > shownNext_) shownNext_ = first;
  shownFirst_ = first;
}

void RingListModel::appendTo(std::uint64_t next) {
  if (next <= shownNext_) return;
  beginInsertRows(QModelIndex(), count(), count() + static_cast<int>(next - shownNext_) - 1);
  shownNext_ = next;
  endInsertRows();
}

void RingListModel::changed(const std::vector<std::uint64_t>& sequences, bool all) {
  if (count() == 0) return;
  if (all) {
    emit dataChanged(index(0), index(count() - 1));
    return;
  }
  for (std::uint64_t s : sequences)
    if (s >= shownFirst_ && s < shownNext_) {
      const int row = static_cast<int>(s - shownFirst_);
      emit dataChanged(index(row), index(row));
    }
}

}  // namespace tw::ui

#include "moc_ring_list_model.cpp"
