#include "ui/text/font_face_turns.h"

#include <QQuickWindow>

namespace tw::ui {

void FontFaceTurns::request(QQuickItem* label, const QString& family) {
  if (!label || family.isEmpty() || shown_.contains(family)) return;
  for (const Waiting& w : waiting_)
    if (w.label == label && w.family == family) return;
  waiting_.push_back({label, family});
  schedule(label);
}

void FontFaceTurns::schedule(QQuickItem* label) {
  if (scheduled_ || waiting_.empty()) return;
  QQuickWindow* window = label ? label->window() : nullptr;
  if (!window) return;
  scheduled_ = true;
  // After the next frame is drawn; one face per frame.
  connect(
      window, &QQuickWindow::afterFrameEnd, this,
      [this] {
        scheduled_ = false;
        showNext();
      },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  window->update();
}

void FontFaceTurns::showNext() {
  while (!waiting_.empty()) {
    Waiting next = waiting_.front();
    waiting_.pop_front();
    // A label gone (scrolled away, page closed) or a face already on leaves the queue.
    if (!next.label || shown_.contains(next.family)) continue;
    shown_.insert(next.family);
    ++revision_;
    emit switched();
    break;
  }
  for (const Waiting& w : waiting_)
    if (w.label) return schedule(w.label);
}

}  // namespace tw::ui

#include "moc_font_face_turns.cpp"
