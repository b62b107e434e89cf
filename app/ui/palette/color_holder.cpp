/*
 * Keeps one colour in two forms, an ARGB number and HSV. The slider setters change the HSV first
 * and derive the number from it through pickHsv(); setColor() and setArgb() bring in a number, and
 * store() rebuilds the HSV from it when the two disagree. Each form has its own signal, sent when
 * that form changes.
 */
#include "ui/palette/color_holder.h"

#include <algorithm>

namespace tw::ui {

namespace {
QColor of(const palette::Hsv& hsv) { return QColor::fromRgba(palette::argbOf(hsv)); }
}  // namespace

ColorHolder::ColorHolder(QObject* parent) : QObject(parent), hsv_(palette::hsvOf(argb_)) {}

void ColorHolder::setColor(const QColor& color) { setArgb(color.rgba()); }

void ColorHolder::setArgb(qint64 argb) { store(static_cast<color::Argb>(argb)); }

void ColorHolder::store(color::Argb argb) {
  if (argb == argb_) return;
  argb_ = argb;
  // A change from elsewhere (grid, spectrum, hex field) re-reads the HSV form; the sliders' own
  // change already holds it, hue included.
  if (palette::argbOf(hsv_) != argb_) {
    hsv_ = palette::hsvOf(argb_);
    emit hsvChanged();
  }
  emit colorChanged();
}

// The two signals are independent: at saturation 0, moving the hue from 0 to 120 leaves the same
// grey, so hsvChanged fires and colorChanged does not. While hsvChanged is being sent from here,
// argb() still gives the previous colour.
void ColorHolder::pickHsv(const palette::Hsv& hsv) {
  if (!(hsv == hsv_)) {
    hsv_ = hsv;
    emit hsvChanged();
  }
  store(palette::argbOf(hsv_));
}

void ColorHolder::setHue(double hue) {
  palette::Hsv h = hsv_;
  h.hue = std::clamp(hue, 0.0, 360.0);
  pickHsv(h);
}
void ColorHolder::setSaturation(double saturation) {
  palette::Hsv h = hsv_;
  h.saturation = std::clamp(saturation, 0.0, 1.0);
  pickHsv(h);
}
void ColorHolder::setValue(double value) {
  palette::Hsv h = hsv_;
  h.value = std::clamp(value, 0.0, 1.0);
  pickHsv(h);
}

QColor ColorHolder::pureHue() const { return of({1, hsv_.hue, 1, 1}); }
QColor ColorHolder::greyOfHue() const { return of({1, hsv_.hue, 0, hsv_.value}); }
QColor ColorHolder::fullOfHue() const { return of({1, hsv_.hue, 1, hsv_.value}); }
QColor ColorHolder::blackOfHue() const { return of({1, hsv_.hue, hsv_.saturation, 0}); }
QColor ColorHolder::brightOfHue() const { return of({1, hsv_.hue, hsv_.saturation, 1}); }

}  // namespace tw::ui

#include "moc_color_holder.cpp"
