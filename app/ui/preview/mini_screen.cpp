#include "ui/preview/mini_screen.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>

#include "ui/preview/mini_screen_cache.h"
#include "ui/preview/mini_screen_painter.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {
// Miniatures alive, all on the UI thread.
int alive = 0;
}  // namespace

MiniScreen::MiniScreen(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  ++alive;
}

MiniScreen::~MiniScreen() {
  if (--alive == 0) MiniScreenCache::shared().clear();
}

void MiniScreen::setScheme(ColorSchemeObject* scheme) {
  if (scheme_ == scheme) return;
  scheme_ = scheme;
  emit lookChanged();
  repaint();
}

void MiniScreen::setSecondScheme(ColorSchemeObject* scheme) {
  if (second_ == scheme) return;
  second_ = scheme;
  emit lookChanged();
  repaint();
}

void MiniScreen::setFloating(bool on) {
  if (floating_ == on) return;
  set(floating_, on);
  emit barRectChanged();
}
void MiniScreen::setGlass(bool on) { set(glass_, on); }
void MiniScreen::setPage(int page) { set(page_, page); }
void MiniScreen::setPreviousPage(int page) { set(previousPage_, page < 0 ? -1 : page); }
void MiniScreen::setProgress(double progress) {
  // A value that is no number always counts as a change.
  if (std::isnan(progress) || progress != progress_) {
    progress_ = progress;
    emit lookChanged();
    repaint();
  }
}
void MiniScreen::setFade(bool on) { set(fade_, on); }

bool MiniScreen::inView() const {
  QQuickWindow* w = window();
  if (!w || !isVisible() || width() <= 0 || height() <= 0) return false;
  QRectF shown = mapRectToScene(boundingRect()).intersected(QRectF(QPointF(0, 0), w->size()));
  for (const QQuickItem* p = parentItem(); p && !shown.isEmpty(); p = p->parentItem())
    if (p->clip()) shown = shown.intersected(p->mapRectToScene(p->boundingRect()));
  return !shown.isEmpty();
}

void MiniScreen::repaint() {
  stale_ = true;
  checkView();
}

void MiniScreen::checkView() {
  if (!stale_) return;
  if (inView()) {
    stale_ = false;
    QObject::disconnect(frames_);
    update();
    return;
  }
  // Looked at again on every frame of the window (a scroll draws some) until it shows.
  if (!frames_ && window())
    frames_ = connect(window(), &QQuickWindow::afterAnimating, this, &MiniScreen::checkView);
}

void MiniScreen::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if (change == ItemSceneChange) {
    QObject::disconnect(frames_);
    checkView();
  } else if (change == ItemVisibleHasChanged) {
    checkView();
  }
}

QRectF MiniScreen::barRect() const { return miniGeometry(size(), floating_).bar; }

void MiniScreen::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickPaintedItem::geometryChange(now, before);
  if (now.size() != before.size()) emit barRectChanged();
}

void MiniScreen::paint(QPainter* painter) {
  if (!scheme_) return;
  MiniScreenLook look;
  look.scheme = &scheme_->scheme();
  look.floating = floating_;
  look.glass = glass_;
  look.page = page_;
  look.previousPage = previousPage_;
  look.progress = std::isnan(progress_) ? 1 : progress_;
  look.fade = fade_;
  const color::Scheme* second = second_ ? &second_->scheme() : nullptr;
  const double dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QSize pixels = (size() * dpr).toSize();
  const QSizeF logical = size();
  // The same look painted before (another thumbnail, or this one before a switch back) is
  // copied, not painted again.
  const QImage picture = MiniScreenCache::shared().picture(
      MiniScreenCache::keyOf(look, second, pixels, dpr), pixels, dpr, [&](QPainter& p) {
        p.setRenderHints(painter->renderHints());
        paintMiniScreen(p, logical, look);
        if (!second) return;
        const double w = logical.width(), h = logical.height();
        QPainterPath clip;
        clip.moveTo(0.7 * w, 0);
        clip.lineTo(w, 0);
        clip.lineTo(w, h);
        clip.lineTo(0.3 * w, h);
        clip.closeSubpath();
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(clip);
        MiniScreenLook split = look;
        split.scheme = second;
        paintMiniScreen(p, logical, split);
        p.restore();
      });
  if (cornerRadius_ > 0) {
    const QRectF box = cornerRect_.isEmpty() ? QRectF(QPointF(0, 0), logical) : cornerRect_;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(picture));
    painter->drawPath(roundedSuperellipse(box, CornerRadii::all(cornerRadius_)));
    painter->restore();
  } else {
    painter->drawImage(QPointF(0, 0), picture);
  }
  ++paints_;
  emit painted();
}

}  // namespace tw::ui

#include "moc_mini_screen.cpp"
