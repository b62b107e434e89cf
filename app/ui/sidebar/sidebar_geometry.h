// SidebarGeometry: the navigation sidebar's measures for a window-controls size and a text
// scale: the rail, the insets, the rows, and the pane drawn at an expansion value.
#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

struct SidebarMeasures {
  static constexpr double kExtendedWidth = 220;
  static constexpr double kGlyph = 24;

  double rail = 48;       // max(window-controls width, 48)
  double inset = 4;       // d: min((rail - 40) / 2, 12)
  double glyphInset = 8;  // g: (rail - 2d - 24) / 2
  double labelRoom = 0;   // 220 - 2d - g - 48
  double rowHeight = 40;  // 40 + the label's extra size from text scaling
  double pitch = 44;      // rowHeight + 4
  double controlsHeight = 0;

  // fontSize: the label role's size; scaledFontSize: the same after the view's text scaling.
  static SidebarMeasures of(QSizeF windowControls, double fontSize, double scaledFontSize);

  double paneWidth(double v) const;
  // Labels fade in over the last 60 % of the expansion.
  static double labelOpacity(double v);
  // The rest position of the selection indicator's top for row i (16 tall, centred).
  double indicatorTop(int row) const;
  // A destination's tooltip is its label, except on a fully extended pane where it fits.
  bool showsTooltip(bool drawnExtended, double v, double labelWidth) const;
};

// SidebarGeometry for QML: the measures as properties over its inputs.
class SidebarGeometry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QSizeF windowControls READ windowControls WRITE setWindowControls NOTIFY changed FINAL)
  Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY changed FINAL)
  Q_PROPERTY(double scaledFontSize READ scaledFontSize WRITE setScaledFontSize NOTIFY changed FINAL)
  Q_PROPERTY(double rail READ rail NOTIFY changed FINAL)
  Q_PROPERTY(double inset READ inset NOTIFY changed FINAL)
  Q_PROPERTY(double glyphInset READ glyphInset NOTIFY changed FINAL)
  Q_PROPERTY(double labelRoom READ labelRoom NOTIFY changed FINAL)
  Q_PROPERTY(double rowHeight READ rowHeight NOTIFY changed FINAL)
  Q_PROPERTY(double pitch READ pitch NOTIFY changed FINAL)
  Q_PROPERTY(double extendedWidth READ extendedWidth CONSTANT FINAL)

 public:
  explicit SidebarGeometry(QObject* parent = nullptr);

  QSizeF windowControls() const { return controls_; }
  void setWindowControls(QSizeF size);
  double fontSize() const { return fontSize_; }
  void setFontSize(double size);
  double scaledFontSize() const { return scaledFontSize_; }
  void setScaledFontSize(double size);
  double rail() const { return m_.rail; }
  double inset() const { return m_.inset; }
  double glyphInset() const { return m_.glyphInset; }
  double labelRoom() const { return m_.labelRoom; }
  double rowHeight() const { return m_.rowHeight; }
  double pitch() const { return m_.pitch; }
  double extendedWidth() const { return SidebarMeasures::kExtendedWidth; }
  const SidebarMeasures& measures() const { return m_; }

  Q_INVOKABLE double paneWidth(double v) const { return m_.paneWidth(v); }
  Q_INVOKABLE double labelOpacity(double v) const { return SidebarMeasures::labelOpacity(v); }
  Q_INVOKABLE bool showsTooltip(bool drawnExtended, double v, double labelWidth) const {
    return m_.showsTooltip(drawnExtended, v, labelWidth);
  }

 signals:
  void changed();

 private:
  void update();

  QSizeF controls_;
  double fontSize_ = 15;
  double scaledFontSize_ = 15;
  SidebarMeasures m_;
};

}  // namespace tw::ui
