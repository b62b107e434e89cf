/*
 * Draws a pane of glass as triangles with a scene graph material whose shader build depends on the
 * features its floats turn on. setOutline and setBounds both pick the build from the current
 * floats, so the floats must be filled in before either call, and they rebuild the vertices only
 * when the shape changed. The two share one geometry, and each clears the other's record of its
 * shape, so switching between them forces a rebuild. At render time preprocess refreshes a dynamic
 * texture before the shader object copies the floats and binds it.
 */
#include "ui/glass/glass_material.h"

#include <QSGDynamicTexture>
#include <QSGMaterialShader>
#include <cmath>
#include <cstring>

namespace tw::ui {

namespace {

// std140: the matrix, the opacity, then the floats as vec4s from offset 80.
constexpr int kFloatsOffset = 80;
// 80 + 71 * 16 = 1216 bytes, so the floats may take up at most 1136.
constexpr int kBlockSize = kFloatsOffset + 71 * 16;

class GlassShader : public QSGMaterialShader {
 public:
  GlassShader(const GlassShaders& shaders, unsigned parts) {
    setShaderFileName(VertexStage, shaders.vertex);
    setShaderFileName(FragmentStage, shaders.build(parts));
  }

  bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial*) override {
    QByteArray* buf = state.uniformData();
    // A buffer too small for the block is left untouched and reported as unchanged, so no copy
    // below runs past its end.
    if (buf->size() < kBlockSize) return false;
    char* data = buf->data();
    if (state.isMatrixDirty()) std::memcpy(data, state.combinedMatrix().constData(), 64);
    if (state.isOpacityDirty()) {
      const float opacity = state.opacity();
      std::memcpy(data + 64, &opacity, 4);
    }
    const auto* m = static_cast<GlassMaterial*>(newMaterial);
    std::memcpy(data + kFloatsOffset, m->floats.data(), sizeof(float) * kGlassFloatCount);
    return true;
  }

  void updateSampledImage(RenderState& state, int binding, QSGTexture** texture,
                          QSGMaterial* newMaterial, QSGMaterial*) override {
    if (binding != 1) return;
    auto* m = static_cast<GlassMaterial*>(newMaterial);
    QSGTexture* t = m->provider ? m->provider->texture() : nullptr;
    if (!t) return;
    // The level image comes blurred; the program reads it between texels.
    t->setFiltering(QSGTexture::Linear);
    t->setMipmapFiltering(QSGTexture::None);
    t->setHorizontalWrapMode(QSGTexture::ClampToEdge);
    t->setVerticalWrapMode(QSGTexture::ClampToEdge);
    t->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    *texture = t;
  }
};

const QSGGeometry::AttributeSet& attributes() {
  // Static because QSGGeometry keeps a reference to the attribute set; the stride of three floats
  // must match Vertex.
  static const QSGGeometry::Attribute attrs[] = {
      QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType,
                                                      QSGGeometry::PositionAttribute),
      QSGGeometry::Attribute::createWithAttributeType(1, 1, QSGGeometry::FloatType,
                                                      QSGGeometry::UnknownAttribute)};
  static const QSGGeometry::AttributeSet set = {2, 3 * sizeof(float), attrs};
  return set;
}

struct Vertex {
  float x, y, coverage;
};

// Moves the node onto the build that keeps `parts`.
void useBuild(GlassNode* node, unsigned parts) {
  GlassMaterial* m = node->glass();
  // The material stores the mask buildParts gave it, so the request goes through the same mapping
  // before the two are compared.
  if (m->shaders.buildParts(parts) == m->parts) return;
  auto* next = new GlassMaterial(m->shaders, parts);
  next->floats = m->floats;
  // Floats and provider carry over, as callers fill them in before the switch; m must not be used
  // after setMaterial.
  next->provider = m->provider;
  node->setMaterial(next);  // owned: the previous one goes with it
  node->markDirty(QSGNode::DirtyMaterial);
}

}  // namespace

unsigned glassPartsOf(const std::array<float, kGlassFloatCount>& f, bool goo) {
  unsigned parts = goo ? unsigned{kGlassGoo} : 0u;
  // The rim's deepest band (0 without a rim) bounds the shine.
  if (f[200] > 0) parts |= kGlassShine;
  // Halo weight, dispersion, glow strength, warp, spread.
  if (f[24] > 0 || f[94] > 0 || f[97] > 0 || f[102] != 0 || f[103] > 0) parts |= kGlassExtras;
  return parts;
}

GlassMaterial::GlassMaterial(GlassShaders s, unsigned p)
    : shaders(std::move(s)), parts(shaders.buildParts(p)) {
  // Without blending the renderer may treat the pane as opaque, and the soft edge would not mix
  // with what lies below.
  setFlag(Blending, true);
}

QSGMaterialType* GlassMaterial::type() const {
  // One type per build: the renderer keeps one shader per type.
  static QSGMaterialType types[kGlassAllParts + 1];
  return &types[parts & kGlassAllParts];
}

QSGMaterialShader* GlassMaterial::createShader(QSGRendererInterface::RenderMode) const {
  return new GlassShader(shaders, parts);
}

int GlassMaterial::compare(const QSGMaterial* other) const {
  // Every pane has its own floats: never batch two panes into one draw.
  return this == other ? 0 : (this < other ? -1 : 1);
}

GlassNode::GlassNode(GlassShaders shaders) {
  auto* geometry = new QSGGeometry(attributes(), 0, 0, QSGGeometry::UnsignedIntType);
  geometry->setDrawingMode(QSGGeometry::DrawTriangles);
  setGeometry(geometry);
  setFlag(OwnsGeometry);
  setMaterial(new GlassMaterial(std::move(shaders)));
  setFlag(OwnsMaterial);
  // The renderer calls preprocess only on nodes with this flag.
  setFlag(UsePreprocess);
}

void GlassNode::setOutline(const QPainterPath& path, double pixel) {
  useBuild(this, glassPartsOf(glass()->floats, false));
  // A null bounds_ tells that the vertices now held came from an outline, not from setBounds.
  if (path == outline_ && pixel == pixel_ && bounds_.isNull()) return;
  outline_ = path;
  bounds_ = QRectF();
  pixel_ = pixel;
  QPolygonF poly = path.toFillPolygon();
  // The closing point repeats the first and would add an edge of no length.
  if (poly.size() > 1 && poly.first() == poly.last()) poly.removeLast();
  const int n = static_cast<int>(poly.size());
  QSGGeometry* g = geometry();
  if (n < 3) {
    g->allocate(0, 0);
    markDirty(DirtyGeometry);
    return;
  }
  double area = 0;
  QPointF centre;
  for (int i = 0; i < n; ++i) {
    const QPointF& a = poly[i];
    const QPointF& b = poly[(i + 1) % n];
    area += a.x() * b.y() - b.x() * a.y();
    centre += a;
  }
  centre /= n;
  // For the square (0,0), (10,0), (10,10), (0,10) the sum is 200, and the top edge's normal
  // becomes (0,-1), which points up and out.
  const double outward = area > 0 ? 1 : -1;  // y points down
  // The centre plus an inner and an outer ring; each edge takes one fan triangle and two for the
  // fringe, so four points need 9 vertices and 36 indices.
  g->allocate(1 + 2 * n, 9 * n);
  auto* v = static_cast<Vertex*>(g->vertexData());
  v[0] = {float(centre.x()), float(centre.y()), 1.f};
  const double half = pixel / 2;
  for (int i = 0; i < n; ++i) {
    const QPointF prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
    auto normal = [outward](QPointF a, QPointF b) {
      const QPointF d = b - a;
      const double len = std::hypot(d.x(), d.y());
      return len > 0 ? QPointF(d.y(), -d.x()) * (outward / len) : QPointF();
    };
    QPointF nrm = normal(prev, cur) + normal(cur, next);
    const double len = std::hypot(nrm.x(), nrm.y());
    if (len > 0) nrm /= len;
    // Coverage falls from 1 to 0 between the rings. With a pixel of 1, the corner (10,0) of that
    // square gives about (9.65,0.35) and (10.35,-0.35).
    const QPointF in = cur - nrm * half, out = cur + nrm * half;
    v[1 + i] = {float(in.x()), float(in.y()), 1.f};
    v[1 + n + i] = {float(out.x()), float(out.y()), 0.f};
  }
  auto* idx = g->indexDataAsUInt();
  for (int i = 0; i < n; ++i) {
    // The modulo closes the ring: with n = 4 and i = 3, a = 4, b = 1, oa = 8 and ob = 5.
    const quint32 a = 1 + i, b = 1 + (i + 1) % n;
    const quint32 oa = a + n, ob = b + n;
    const quint32 tri[9] = {0, a, b, a, oa, ob, a, ob, b};
    std::memcpy(idx + 9 * i, tri, sizeof(tri));
  }
  markDirty(DirtyGeometry);
}

void GlassNode::setBounds(const QRectF& rect) {
  useBuild(this, glassPartsOf(glass()->floats, true));
  if (rect == bounds_ && outline_.isEmpty()) return;
  bounds_ = rect;
  outline_ = QPainterPath();
  QSGGeometry* g = geometry();
  g->allocate(4, 6);
  auto* v = static_cast<Vertex*>(g->vertexData());
  // Coverage is 1 at all four corners, so the geometry gives this rectangle no soft edge.
  v[0] = {float(rect.left()), float(rect.top()), 1.f};
  v[1] = {float(rect.right()), float(rect.top()), 1.f};
  v[2] = {float(rect.right()), float(rect.bottom()), 1.f};
  v[3] = {float(rect.left()), float(rect.bottom()), 1.f};
  const quint32 tri[6] = {0, 1, 2, 0, 2, 3};
  std::memcpy(g->indexDataAsUInt(), tri, sizeof(tri));
  markDirty(DirtyGeometry);
}

void GlassNode::preprocess() {
  GlassMaterial* m = glass();
  if (!m->provider) return;
  // The cast gives null for a plain texture or none, which then needs no update.
  if (auto* dynamic = qobject_cast<QSGDynamicTexture*>(m->provider->texture())) {
    dynamic->updateTexture();
  }
}

}  // namespace tw::ui
