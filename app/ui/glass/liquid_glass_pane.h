// LiquidGlassPane: one glass surface. Under an enabled host on the GPU renderer it shows the
// refracted backdrop the host captured for it; otherwise (software renderer, no program, no
// host, not yet captured) the frosted fallback. Children paint above the glass.
#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>
#include <cmath>
#include <functional>
#include <optional>

#include "ui/glass/glass_frost.h"
#include "ui/glass/glass_placement.h"
#include "ui/glass/glass_uniforms.h"
#include "ui/glass/liquid_glass_shape.h"

namespace tw::ui {

class LiquidGlassHost;
class GlassNode;

// What the host's pass handed a pane for the frame it captured.
struct PaneCapture {
  QPointer<LiquidGlassHost> host;
  int generation = -1;
  QPointer<QQuickItem> image;  // the level image's texture provider
  QSize imageSize;
  CaptureFloats floats{};
  int level = 0;
};

class LiquidGlassPane : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int preset READ preset WRITE setPreset NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor NOTIFY lookChanged FINAL)
  Q_PROPERTY(int blendPreset READ blendPreset WRITE setBlendPreset NOTIFY lookChanged FINAL)
  Q_PROPERTY(double blend READ blend WRITE setBlend NOTIFY lookChanged FINAL)
  Q_PROPERTY(double strength READ strength WRITE setStrength NOTIFY lookChanged FINAL)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY lookChanged FINAL)
  Q_PROPERTY(double press READ press WRITE setPress NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool fading READ fading WRITE setFading NOTIFY lookChanged FINAL)
  Q_PROPERTY(QPointF pointer READ pointer WRITE setPointer NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool hasGlow READ hasGlow WRITE setHasGlow NOTIFY lookChanged FINAL)
  Q_PROPERTY(QPointF glowCenter READ glowCenter WRITE setGlowCenter NOTIFY lookChanged FINAL)
  Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY lookChanged FINAL)
  Q_PROPERTY(double glowStrength READ glowStrength WRITE setGlowStrength NOTIFY lookChanged FINAL)
  Q_PROPERTY(double glowEdge READ glowEdge WRITE setGlowEdge NOTIFY lookChanged FINAL)
  // (sideLine, cornerLine, midLine, shine); a rim only while `hasRim`.
  Q_PROPERTY(bool hasRim READ hasRim WRITE setHasRim NOTIFY lookChanged FINAL)
  Q_PROPERTY(QVector4D rim READ rimValues WRITE setRimValues NOTIFY lookChanged FINAL)
  Q_PROPERTY(QRectF hold READ hold WRITE setHold NOTIFY lookChanged FINAL)
  Q_PROPERTY(double holdFrost READ holdFrost WRITE setHoldFrost NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool steadyFrost READ steadyFrost WRITE setSteadyFrost NOTIFY lookChanged FINAL)
  Q_PROPERTY(int mode READ mode NOTIFY modeChanged FINAL)
  // In the frost: whether it frosts the backdrop (an enabled host above on the software renderer)
  // rather than standing on its own.
  Q_PROPERTY(bool frostedCapture READ frostedCapture NOTIFY modeChanged FINAL)
  Q_PROPERTY(int level READ level NOTIFY modeChanged FINAL)

 public:
  enum Preset { Regular, Pill, Menu, Alert, Lens, LensContent, Tinted };
  Q_ENUM(Preset)
  enum Mode { Hidden, Frost, Glass };
  Q_ENUM(Mode)

  explicit LiquidGlassPane(QQuickItem* parent = nullptr);
  ~LiquidGlassPane() override;

  int preset() const { return preset_; }
  void setPreset(int p) { set(preset_, p); }
  QColor tintColor() const { return tintColor_; }
  void setTintColor(const QColor& c);
  int blendPreset() const { return blendPreset_; }
  void setBlendPreset(int p) { set(blendPreset_, p); }
  double blend() const { return blend_; }
  void setBlend(double b) { set(blend_, b); }
  double strength() const { return strength_; }
  void setStrength(double s) { set(strength_, s); }
  double radius() const { return radius_; }
  void setRadius(double r) { set(radius_, r); }
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool m) { set(mirrored_, m); }
  double press() const { return press_; }
  void setPress(double p);
  bool fading() const { return fading_; }
  void setFading(bool f) { set(fading_, f); }
  QPointF pointer() const { return pointer_.value_or(QPointF(qQNaN(), qQNaN())); }
  void setPointer(const QPointF& p);
  bool hasGlow() const { return hasGlow_; }
  void setHasGlow(bool g) { set(hasGlow_, g); }
  QPointF glowCenter() const { return glow_.center; }
  void setGlowCenter(const QPointF& c) { set(glow_.center, c); }
  double glowRadius() const { return glow_.radius; }
  void setGlowRadius(double r) { set(glow_.radius, r); }
  double glowStrength() const { return glow_.strength; }
  void setGlowStrength(double s) { set(glow_.strength, s); }
  double glowEdge() const { return glow_.edge; }
  void setGlowEdge(double e) { set(glow_.edge, e); }
  bool hasRim() const { return hasRim_; }
  void setHasRim(bool r) { set(hasRim_, r); }
  QVector4D rimValues() const { return rim_; }
  void setRimValues(const QVector4D& r) { set(rim_, r); }
  QRectF hold() const { return hold_; }
  void setHold(const QRectF& h) { set(hold_, h); }
  double holdFrost() const { return holdFrost_; }
  void setHoldFrost(double f);
  bool steadyFrost() const { return steadyFrost_; }
  void setSteadyFrost(bool s) { set(steadyFrost_, s); }
  int mode() const { return mode_; }
  bool frostedCapture() const { return frostedCapture_; }
  int level() const { return capture_.level; }

  // C++ owners (goo surfaces, cards) set the look and outline directly; a set style replaces
  // the preset until cleared.
  void setStyle(std::optional<LiquidGlassStyle> style);
  void setGoo(std::optional<LiquidGlassGoo> goo);

  // The look the pane paints with: preset of the scheme around it, blended and weakened.
  LiquidGlassStyle style() const;
  LiquidGlassGlow effectiveGlow() const;
  std::optional<LiquidGlassRim> rim() const;
  CornerRadii corners() const;
  std::optional<QRectF> holdRect() const;
  std::optional<double> holdFrostValue() const;
  const LiquidGlassGoo* goo() const { return goo_ ? &*goo_ : nullptr; }
  PaneLook look() const;
  FrostShape frostShape() const;

  // The float block of the last capture, for inspection; empty before one.
  Q_INVOKABLE QVariantList floatBlock() const;

  // Host side.
  std::optional<GlassPlacement>& placementCache() { return placement_; }
  void setCapture(const PaneCapture& capture);
  void dropCapture();
  // Whether the host's current pass handed this pane its capture.
  bool isCaptured() const;
  bool hasProgram() const;
  void requestProgram();
  // Sets `node` to draw this pane's glass as captured now (its floats into `out` when given);
  // false when the pane shows no glass. Scene-graph sync only.
  bool glassInto(GlassNode* node, GlassFloatBlock* out = nullptr) const;

  // While `run` runs, no pane shows anything (an image of the screen without glass).
  static void withoutPanes(const std::function<void()>& run);
  static int suppressed();
  // Keeps every pane below `root` out of the frames drawn until the matching release, for an
  // image of `root` taken at the next frame without its glass. Calls nest per root.
  static void suppressWithin(QQuickItem* root);
  static void releaseWithin(QQuickItem* root);
  bool suppressedHere() const;

 signals:
  void lookChanged();
  void modeChanged();
  // What the pane's glass draws changed (its look or its capture): its echoes draw it again.
  void glassChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& now, const QRectF& before) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void componentComplete() override;

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed();
  }
  void changed();
  void repaint();
  void setMode(int mode, bool frostedCapture = false);
  // The enabled host above this pane, if any.
  LiquidGlassHost* enabledHost() const;
  void watchTheme();

  int preset_ = Regular;
  QColor tintColor_;
  int blendPreset_ = -1;
  double blend_ = 0;
  double strength_ = 1;
  double radius_ = kPillRadius;
  bool mirrored_ = false;
  double press_ = 0;
  bool fading_ = false;
  std::optional<QPointF> pointer_;
  bool hasGlow_ = false;
  LiquidGlassGlow glow_;
  bool hasRim_ = false;
  QVector4D rim_;
  QRectF hold_;
  double holdFrost_ = qQNaN();
  bool steadyFrost_ = false;
  std::optional<LiquidGlassStyle> style_;
  std::optional<LiquidGlassGoo> goo_;
  int mode_ = Hidden;
  bool frostedCapture_ = false;

  std::optional<GlassPlacement> placement_;
  PaneCapture capture_;
  GlassFloatBlock lastBlock_{};
  bool hasBlock_ = false;
  QObject* themeWatch_ = nullptr;
  // Render-thread cache of the frost picture.
  std::optional<FrostShape> frostKey_;
  double frostDpr_ = 0;
};

}  // namespace tw::ui
