// Scroll rules: the scrollbar's thumb centre, look and scrub rate, the hint pill's place, the end
// test of follow-the-end lists and the half-viewport step when arrow keys cannot move focus.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tw::ui::scroll {

inline constexpr double kMinThumb = 48;

// Android, iOS and Fuchsia; desktops are not.
bool isTouchPlatform(const QString& platform);
// Desktops always scrub at 1; touch platforms slow to 1/2, 1/4, 1/8 every 48 units sideways.
double scrubRateFor(double crossDistance, bool touch);

struct Track {
  double pixels = 0, min = 0, max = 0;
  double viewport = 0;  // the viewport's extent along the axis
  double insetTop = 0, insetBottom = 0;
  double height = 0;  // of the bar's box
  bool reversed = false;
};
// Where the thumb's centre lies along the bar.
double thumbCentre(const Track& t);
// The pill's centre: on the thumb, kept whole inside the view and 8 above the bottom inset.
double pillCentre(double thumbCentre, double pillHeight, double height, double bottomInset);
// Thickness and opacity of the thumb for an eased emphasis (hover or drag) 0..1.
double thumbThickness(double emphasis);
double thumbAlpha(bool dark, double emphasis, double presence);

// At the end within 1e-10 of the maximum.
bool isAtEnd(double pixels, double maxExtent);
// The offset after the content changed size: glued to the new end while following from the end.
double followedPixels(bool following, double oldPixels, double oldMax, double newMax);

// Half a viewport towards the key's direction, clamped to the extents; none when the scrollable
// cannot move that way.
std::optional<double> halfViewportStep(double pixels, double viewport, double min, double max,
                                       bool forward);

}  // namespace tw::ui::scroll

namespace tw::ui {

class ScrollRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static double thumbThickness(double emphasis) {
    return scroll::thumbThickness(emphasis);
  }
  Q_INVOKABLE static double thumbAlpha(bool dark, double emphasis, double presence) {
    return scroll::thumbAlpha(dark, emphasis, presence);
  }
  Q_INVOKABLE static double scrubRate(double crossDistance, bool touch) {
    return scroll::scrubRateFor(crossDistance, touch);
  }
  Q_INVOKABLE static bool isTouchPlatform(const QString& platform) {
    return scroll::isTouchPlatform(platform);
  }
  // For a flickable's contentY, originY, contentHeight and height, the bar's insets and height.
  Q_INVOKABLE static double thumbCentre(double pixels, double min, double max, double viewport,
                                        double insetTop, double insetBottom, double height) {
    return scroll::thumbCentre({pixels, min, max, viewport, insetTop, insetBottom, height, false});
  }
  Q_INVOKABLE static double pillCentre(double thumbCentre, double pillHeight, double height,
                                       double bottomInset) {
    return scroll::pillCentre(thumbCentre, pillHeight, height, bottomInset);
  }
  // "×1/2" for a rate of 0.5; empty at full rate.
  Q_INVOKABLE static QString rateText(double rate);
};

}  // namespace tw::ui
