/*
 * Brings a miniature's current look to the screen as a picture, painted off the UI thread where
 * that can be done. A changed input marks the item stale; checkView() holds the change until part
 * of the item shows, then has paintAhead() order the picture from a worker or, failing that, asks
 * for a frame with update(). paint() looks the picture up by key in the shared cache, keeps
 * showing the previous one while the right one is awaited, or paints it itself. Order numbers stop
 * a late worker answer from replacing a newer picture.
 */
#include "ui/preview/mini_screen.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>
#include <optional>

#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "ui/preview/mini_screen_cache.h"
#include "ui/preview/mini_screen_painter.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {
// Miniatures alive, all on the UI thread.
int alive = 0;
}  // namespace

// What a picture is painted from, the schemes copied, so that a worker can paint it.
struct MiniScreen::PictureOrder {
  color::Scheme first;
  std::optional<color::Scheme> second;
  MiniScreenLook look;  // its scheme is `first`
  QSizeF logical;
  QSize pixels;
  double dpr = 1;
  QPainter::RenderHints hints;

  // Sets the scheme pointer afresh on each call: the order is moved to a worker, and a stored
  // pointer would still aim into the object it was moved from.
  MiniScreenLook placed() const {
    MiniScreenLook l = look;
    l.scheme = &first;
    return l;
  }
  QByteArray key() const {
    return MiniScreenCache::keyOf(placed(), second ? &*second : nullptr, pixels, dpr);
  }
  void paintInto(QPainter& p) const {
    const MiniScreenLook l = placed();
    p.setRenderHints(hints);
    paintMiniScreen(p, logical, l);
    if (!second) return;
    const double w = logical.width(), h = logical.height();
    QPainterPath clip;
    // For a logical size of 200 x 100 the corners are (140, 0), (200, 0), (200, 100) and (60,
    // 100). The whole look is painted again, and the clip keeps just this part of it.
    clip.moveTo(0.7 * w, 0);
    clip.lineTo(w, 0);
    clip.lineTo(w, h);
    clip.lineTo(0.3 * w, h);
    clip.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(clip);
    MiniScreenLook split = l;
    split.scheme = &*second;
    paintMiniScreen(p, logical, split);
    p.restore();
  }
};

// scheme_ must not be null here; both callers check it first. The look's own scheme pointer stays
// unset until placed() fills it.
MiniScreen::PictureOrder MiniScreen::orderNow(double dpr) const {
  PictureOrder order;
  order.first = scheme_->scheme();
  if (second_) order.second = second_->scheme();
  order.look.floating = floating_;
  order.look.glass = glass_;
  order.look.page = page_;
  order.look.previousPage = previousPage_;
  // A progress that is no number counts as a finished switch, with the current page at its resting
  // place.
  order.look.progress = std::isnan(progress_) ? 1 : progress_;
  order.look.fade = fade_;
  order.logical = size();
  order.dpr = dpr;
  order.pixels = (size() * dpr).toSize();
  // The worker has no item painter to ask, so it uses the hints the last paint() saw, or the
  // field's default before that.
  order.hints = hints_;
  return order;
}

MiniScreen::MiniScreen(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  ++alive;
}

MiniScreen::~MiniScreen() {
  if (--alive == 0) MiniScreenCache::shared().clear();
}

void MiniScreen::setScheme(ColorSchemeObject* scheme) {
  if (scheme_ == scheme) return;
  // set() can't serve here: it wants field and value of one type, and this field is a QPointer.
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
  // Without this check barRectChanged() would go out even when the bar stays where it is.
  if (floating_ == on) return;
  set(floating_, on);
  emit barRectChanged();
}
void MiniScreen::setGlass(bool on) { set(glass_, on); }
void MiniScreen::setPage(int page) { set(page_, page); }
// Negative pages are stored as -1, so going from -1 to -5 is no change.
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
  // Works in scene coordinates: the item's bounding box is cut by the window, then by each
  // clipping ancestor, until nothing is left or the ancestors run out.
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
    // Cleared before the picture is made, so a later input change starts a new round; dropping the
    // connection lets the next wait connect again.
    stale_ = false;
    QObject::disconnect(frames_);
    if (!paintAhead()) {
      // The frame paints this look itself, so an order still running no longer counts as the
      // newest.
      awaited_.clear();
      update();
    }
    return;
  }
  // Looked at again on every frame of the window (a scroll draws some) until it shows.
  if (!frames_ && window())
    frames_ = connect(window(), &QQuickWindow::afterAnimating, this, &MiniScreen::checkView);
}

bool MiniScreen::paintAhead() {
  auto* pool = Installed<async::WorkerPool>::current();
  QQuickWindow* w = window();
  if (!pool || !w || !scheme_ || shown_.isNull()) return false;
  // paint() takes the ratio from its painter's device instead. The keys agree, and the awaited
  // picture is recognised, when both ratios are equal.
  PictureOrder order = orderNow(w->effectiveDevicePixelRatio());
  // A new size is painted in the frame: the old picture would show stretched.
  if (order.pixels != shown_.size()) return false;
  const QByteArray key = order.key();
  // This look is already on its way: true avoids a second order and keeps checkView() from
  // forgetting the first.
  if (key == awaited_) return true;
  // Already cached: false leads to update(), and paint() just copies the picture.
  if (!MiniScreenCache::shared().find(key).isNull()) return false;
  awaited_ = key;
  const int number = ++ordered_;
  QPointer<MiniScreen> self(this);
  pool->run(
          [](const PictureOrder& o) {
            return MiniScreenCache::paintPicture(o.pixels, o.dpr,
                                                 [&o](QPainter& p) { o.paintInto(p); });
          },
          std::move(order))
      .onDone([self, key, number](const auto& done) {
        QImage picture;
        if (done.hasValue()) {
          picture = done.value();
          // Stored before the item is checked, so that other miniatures can use the picture even
          // if this one is gone.
          MiniScreenCache::shared().put(key, picture);
        } else {
          done.ignore();  // the frame paints it then
        }
        if (!self) return;
        // A look passed already (a slide moves on each frame) still comes nearer than the one
        // shown: it shows until the newest is there.
        const bool nearer = number > self->shownOrder_ && !picture.isNull() &&
                            picture.size() == self->shown_.size();
        // If order 5 arrives before order 4, shownOrder_ is 5 and the picture of 4 goes to the
        // cache but not on screen.
        if (nearer) {
          self->shown_ = picture;
          self->shownOrder_ = number;
        }
        // Also true when the worker failed: with awaited_ empty, paint() no longer waits and
        // paints the look itself.
        const bool newest = self->awaited_ == key;
        if (newest) self->awaited_.clear();
        if (nearer || newest) self->update();
      });
  return true;
}

void MiniScreen::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if (change == ItemSceneChange) {
    // The connection belongs to the window being left; checkView() connects to the new one if a
    // change is still waiting.
    QObject::disconnect(frames_);
    checkView();
  } else if (change == ItemVisibleHasChanged) {
    checkView();
  }
}

QRectF MiniScreen::barRect() const { return miniGeometry(size(), floating_).bar; }

void MiniScreen::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickPaintedItem::geometryChange(now, before);
  // The rectangle is in item coordinates, so moving the item leaves it as it was.
  if (now.size() != before.size()) emit barRectChanged();
}

void MiniScreen::paint(QPainter* painter) {
  if (!scheme_) return;
  hints_ = painter->renderHints();
  PictureOrder order = orderNow(painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
  const QByteArray key = order.key();
  // The same look painted before (another thumbnail, or this one before a switch back) is
  // copied, not painted again; a look on its way from a worker shows the one before meanwhile.
  QImage picture = MiniScreenCache::shared().find(key);
  if (picture.isNull() && !awaited_.isEmpty() && awaited_ == key && shown_.size() == order.pixels) {
    picture = shown_;
  } else if (picture.isNull()) {
    picture = MiniScreenCache::shared().picture(key, order.pixels, order.dpr,
                                                [&order](QPainter& p) { order.paintInto(p); });
  }
  // A worker's picture set by paintAhead() has the same cacheKey() when found in the cache, so its
  // own order number stays and later orders still count as nearer. Another picture takes the
  // latest number, which shuts out the orders given so far.
  if (picture.cacheKey() != shown_.cacheKey()) {
    shown_ = picture;
    shownOrder_ = ordered_;
  }
  const QSizeF logical = order.logical;
  if (cornerRadius_ > 0) {
    const QRectF box = cornerRect_.isEmpty() ? QRectF(QPointF(0, 0), logical) : cornerRect_;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // As a brush the picture starts at the item's origin, so the path cuts its corners without
    // shifting it.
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
