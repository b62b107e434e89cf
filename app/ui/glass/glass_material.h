// GlassMaterial: draws one pane through the glass program: the level image on sampler 1 and
// the pane's 281 floats written in order behind the matrix and opacity.
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGTextureProvider>

#include "ui/glass/glass_program.h"
#include "ui/glass/glass_uniforms.h"

namespace tw::ui {

// The parts of the program (GlassPart) that a pane with these floats uses.
unsigned glassPartsOf(const std::array<float, kGlassFloatCount>& floats, bool goo);

class GlassMaterial : public QSGMaterial {
 public:
  // Draws through the build of `shaders` that keeps `parts`.
  explicit GlassMaterial(GlassShaders shaders, unsigned parts = kGlassAllParts);
  QSGMaterialType* type() const override;
  QSGMaterialShader* createShader(QSGRendererInterface::RenderMode mode) const override;
  int compare(const QSGMaterial* other) const override;

  GlassShaders shaders;
  unsigned parts;  // of the build drawn, as GlassShaders::buildParts gives them
  std::array<float, kGlassFloatCount> floats{};
  QPointer<QSGTextureProvider> provider;
};

// The geometry node of a glass pane: the pane's outline with a one-pixel coverage ramp, so the
// edge is smooth without multisampling. It brings the level image up to date before drawing.
class GlassNode : public QSGGeometryNode {
 public:
  explicit GlassNode(GlassShaders shaders);
  GlassMaterial* glass() { return static_cast<GlassMaterial*>(material()); }
  // A convex outline (rounded superellipse); `pixel` is one device pixel in pane units.
  void setOutline(const QPainterPath& path, double pixel);
  // The pane's bounds; the program cuts the goo outline itself.
  void setBounds(const QRectF& rect);
  void preprocess() override;

 private:
  QPainterPath outline_;
  QRectF bounds_;
  double pixel_ = 0;
};

}  // namespace tw::ui
