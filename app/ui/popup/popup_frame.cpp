/*
 * Works out where a popup's card rests and how it looks at each moment of opening and closing.
 * Changes of size, insets, anchor or mirroring go through place, which stores card_ and then calls
 * updateMorph; animation values and snapshot readiness go to updateMorph directly. When the route
 * turns to reverse, handleStatus captures the starting state, and updateMorph measures the closing
 * from it. Without a route, neither placement nor morph is computed.
 */
#include "ui/popup/popup_frame.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

PopupFrame::PopupFrame(QQuickItem* parent) : QQuickItem(parent) {}

PopupFrame::~PopupFrame() = default;

void PopupFrame::setRoute(CommonPopupRoute* route) {
  if (route_ == route) return;
  // The old route must stop driving this item, or its signals would trigger recomputation from the
  // new route's state.
  if (route_) disconnect(route_, nullptr, this, nullptr);
  route_ = route;
  if (route_) {
    connect(route_, &CommonPopupRoute::valueChanged, this, &PopupFrame::updateMorph);
    connect(route_, &CommonPopupRoute::platterChanged, this, &PopupFrame::updateMorph);
    connect(route_, &CommonPopupRoute::statusChanged, this, &PopupFrame::handleStatus);
    connect(route_, &CommonPopupRoute::anchorChanged, this, &PopupFrame::place);
  }
  emit routeChanged();
  place();
}

void PopupFrame::setPopupSize(QSizeF size) {
  if (popupSize_ == size) return;
  popupSize_ = size;
  place();
}

void PopupFrame::setInsets(const QRectF& insets) {
  if (insets_ == insets) return;
  insets_ = insets;
  place();
}

void PopupFrame::setMirrored(bool mirrored) {
  if (mirrored_ == mirrored) return;
  mirrored_ = mirrored;
  place();
}

void PopupFrame::setImageReady(bool ready) {
  if (imageReady_ == ready) return;
  imageReady_ = ready;
  updateMorph();
}

void PopupFrame::setSurfaceColor(const QColor& color) {
  if (surfaceColor_ == color) return;
  surfaceColor_ = color;
  emit morphChanged();
}

// Mixes each channel linearly from the anchor's colour to the surface colour: with a fillMix_ of
// 0.25, red going from 0.2 to 1.0 gives 0.4.
QColor PopupFrame::fillColor() const {
  const QColor from = route_ ? route_->sourceColor() : QColor(Qt::transparent);
  const double t = std::clamp(fillMix_, 0.0, 1.0);
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  return QColor::fromRgbF(
      mix(from.redF(), surfaceColor_.redF()), mix(from.greenF(), surfaceColor_.greenF()),
      mix(from.blueF(), surfaceColor_.blueF()), mix(from.alphaF(), surfaceColor_.alphaF()));
}

void PopupFrame::geometryChange(const QRectF& next, const QRectF& previous) {
  QQuickItem::geometryChange(next, previous);
  // A move without a resize is skipped, since the layout takes only this item's size.
  if (next.size() != previous.size()) place();
}

void PopupFrame::place() {
  if (!route_) return;
  PopupLayoutInput input{route_->anchor(),
                         QMarginsF(insets_.x(), insets_.y(), insets_.width(), insets_.height()),
                         route_->placement(), route_->avoid(), mirrored_};
  const QSizeF overall = size();
  maxSize_ = popupMaxSize(input, overall);
  route_->setMaxHeight(maxSize_.height());
  // The card is the popup's wanted size cut to the limit: a 900-high popup under a limit of 600
  // gets a 600-high card.
  const QSizeF size(std::min(popupSize_.width(), maxSize_.width()),
                    std::min(popupSize_.height(), maxSize_.height()));
  card_ = QRectF(placePopup(input, overall, size, route_->pin()), size);
  emit placementChanged();
  updateMorph();
}

void PopupFrame::handleStatus() {
  if (!route_) return;
  const int status = route_->statusValue();
  // A repeated status is skipped, so the state captured when closing began is not taken again
  // midway.
  if (status == lastStatus_) return;
  lastStatus_ = status;
  if (route_->status() == AnimationStatus::reverse) {
    // The closing starts from wherever the popup stands now.
    dismissFrom_ = route_->value();
    frozen_.reset();
    // A fully open popup freezes nothing and closes from its card. One closed at 0.4 keeps the
    // opening shape it had at 0.4 of kMorphOpenSeconds.
    if (dismissFrom_ < 1) {
      frozen_ = morphOpeningOf(card_, route_->anchor(), dismissFrom_ * kMorphOpenSeconds,
                               route_->hasSourceImage());
      frozenPlatter_ = route_->platter();
    }
    returnCard_.reset();
    if (route_->surface()) returnCard_ = route_->surface()(this);
  }
  updateMorph();
}

void PopupFrame::contentThrough(const QRectF& to, double scale, const QRectF& from) {
  // Moves `from`'s centre onto `to`'s centre, scaled about the top-left corner of the content.
  contentScale_ = scale;
  // With a card at (100, 100) sized 200 × 100 as `from`, a scale of 0.5 and `to` centred on (150,
  // 120), the centre offset (100, 50) halves to (50, 25), which puts the origin at (100, 95).
  contentOrigin_ = to.center() - (from.center() - card_.topLeft()) * scale;
}

void PopupFrame::updateMorph() {
  if (!route_) return;
  const QRectF anchor = route_->anchor();
  const AnimationStatus status = route_->status();
  const bool hasSource = route_->hasSourceImage();
  // Resets to the settled look first, so the branches below set only what differs and no value
  // lingers from the previous frame.
  frame_ = card_;
  radius_ = 24;
  fillMix_ = 1;
  contentOpacity_ = 1;
  contentThrough(card_, 1, card_);
  source_ = QRectF();
  sourceOpacity_ = 0;
  shadowOpacity_ = 1;
  merge_ = 0;

  if (status != AnimationStatus::reverse) {
    const double value = route_->value();
    // An empty card ends here too, which keeps the division by its width further down from meeting
    // zero.
    if (value >= 1 || card_.isEmpty()) {
      phase_ = status == AnimationStatus::dismissed && route_->closing() ? Hidden : Settled;
    } else if (hasSource && !imageReady_) {
      phase_ = Hidden;
    } else {
      const double t = value * kMorphOpenSeconds;
      const MorphOpening o = morphOpeningOf(card_, anchor, t, hasSource);
      // The clamp keeps opacities and the colour mix in range; frame and radius are used as
      // returned.
      const double c = std::clamp(o.progress, 0.0, 1.0);
      frame_ = o.frame;
      radius_ = o.radius;
      contentThrough(o.frame, o.frame.width() / card_.width(), card_);
      phase_ = route_->platter() ? OpeningPlatter : Opening;
      fillMix_ = c;
      shadowOpacity_ = c;
      contentOpacity_ = phase_ == Opening ? 1 : c;
      if (o.source) {
        merge_ = 28;
        source_ = *o.source;
        // The snapshot fades out over the first quarter of the progress: half visible at 0.125,
        // gone from 0.25 on.
        sourceOpacity_ = 1 - std::min(c / 0.25, 1.0);
      }
    }
  } else {
    // Runs from 0 to 1 however far the popup had opened: closing from 0.6, a value of 0.3 gives
    // 0.5. A start at 0 counts as finished, which avoids dividing by zero.
    const double p =
        dismissFrom_ > 0 ? std::clamp(1 - route_->value() / dismissFrom_, 0.0, 1.0) : 1.0;
    if (hasSource) {
      if (!imageReady_) {
        phase_ = Hidden;
      } else {
        const QRectF K = returnCard_.value_or(card_);
        const MorphReturn r = morphReturnAt(K, anchor, frozen_, p * kMorphDismissSeconds);
        phase_ = Returning;
        frame_ = r.frame;
        radius_ = r.radius;
        fillMix_ = 1 - r.sourceMix;
        shadowOpacity_ = r.shadowOpacity;
        contentOpacity_ = r.contentOpacity;
        // The smaller ratio fits the content inside the frame undistorted: a 200 × 100 card in a
        // 100 × 80 frame scales by 0.5, not 0.8.
        contentThrough(r.frame,
                       std::min(r.frame.width() / K.width(), r.frame.height() / K.height()), K);
        source_ = r.drop;
        merge_ = r.merge;
        sourceOpacity_ = r.dropOpacity;
      }
    } else {
      const MorphShrink s = morphShrinkAt(p);
      phase_ = Shrinking;
      // Without a frozen shape the popup was fully open, and frame_ still holds the card.
      if (frozen_) {
        frame_ = frozen_->frame;
        radius_ = frozen_->radius;
      }
      // The shrink happens about the anchor's centre, kept inside the overlay.
      const QPointF pivot(std::clamp(anchor.center().x(), 0.0, width()),
                          std::clamp(anchor.center().y(), 0.0, height()));
      // Scales position and size together: with the pivot at x 100 and a scale of 0.9, a left edge
      // at 200 moves to 190.
      auto scaleAbout = [&](const QRectF& r) {
        return QRectF(pivot + (r.topLeft() - pivot) * s.scale, r.size() * s.scale);
      };
      const QRectF shown = scaleAbout(frame_);
      contentThrough(shown, shown.width() / card_.width(), card_);
      frame_ = shown;
      radius_ *= s.scale;
      contentOpacity_ = s.opacity;
      shadowOpacity_ = s.opacity;
    }
  }
  emit morphChanged();
}

}  // namespace tw::ui

#include "moc_popup_frame.cpp"
