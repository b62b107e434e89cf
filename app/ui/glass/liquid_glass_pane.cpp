/*
 * Paints one glass surface by picking, on each paint, between the refracted glass, a frost of what
 * already lies underneath and a self-contained frost picture. Property setters funnel into
 * changed(), which tells listeners, marks the item for painting and asks the host for a new pass.
 * That pass answers through setCapture(), and updatePaintNode() then draws from the stored capture
 * for as long as its generation matches the host's. Suppression, by a global count or by marked
 * subtrees, overrides all of this and leaves the pane without a node.
 */
#include "ui/glass/liquid_glass_pane.h"

#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QtQml/qqml.h>

#include "ui/glass/frosted_capture_node.h"
#include "ui/glass/glass_material.h"
#include "ui/glass/liquid_glass_host.h"
#include "ui/glass/liquid_glass_scope.h"
#include "ui/layout/theme_scope.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

// Depth of nested withoutPanes() calls; panes paint nothing while it is above zero.
int g_suppressed = 0;

// Suppression count per subtree root. The keys are raw pointers, so an entry has to go when its
// item is destroyed.
QHash<QQuickItem*, int>& suppressedRoots() {
  static QHash<QQuickItem*, int> roots;
  return roots;
}

// Includes `root` itself. A pane rereads its suppression state only when it paints, so each change
// of that state has to mark the panes for painting.
void updatePanesWithin(QQuickItem* root) {
  if (root->inherits("tw::ui::LiquidGlassPane")) root->update();
  for (QQuickItem* child : root->childItems()) updatePanesWithin(child);
}

// `tint` matters to Tinted alone. The preset is a plain int property, so out-of-range values land
// in the default and look regular.
LiquidGlassStyle presetStyle(int preset, const color::Scheme& scheme, const QColor& tint) {
  switch (preset) {
    case LiquidGlassPane::Pill:
      return LiquidGlassStyle::pill(scheme);
    case LiquidGlassPane::Menu:
      return LiquidGlassStyle::menu(scheme);
    case LiquidGlassPane::Alert:
      return LiquidGlassStyle::alert(scheme);
    case LiquidGlassPane::Lens:
      return LiquidGlassStyle::lens(scheme);
    case LiquidGlassPane::LensContent:
      return LiquidGlassStyle::lensContent(scheme);
    case LiquidGlassPane::Tinted:
      return LiquidGlassStyle::tinted(scheme, GlassColor::fromQColor(tint));
    default:
      return LiquidGlassStyle::regular(scheme);
  }
}

// The node under a pane: empty, the frost picture, the frosted capture or the glass geometry.
class PaneRoot : public QSGNode {
 public:
  QSGImageNode* frost = nullptr;
  FrostedCaptureNode* capture = nullptr;
  GlassNode* glass = nullptr;

  // Nulls the pointer as well, because updatePaintNode() takes a null child as the cue to build it
  // again.
  template <typename Node>
  void drop(Node*& node) {
    if (!node) return;
    removeChildNode(node);
    delete node;
    node = nullptr;
  }
};

bool isGpu(QQuickWindow* window) {
  return window && window->rendererInterface() &&
         window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
}

}  // namespace

LiquidGlassPane::LiquidGlassPane(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
}

LiquidGlassPane::~LiquidGlassPane() {
  if (GlassProgram* program = GlassProgram::find(window())) program->forget(this);
  LiquidGlassHost::paneRemoved(this);
}

void LiquidGlassPane::componentComplete() {
  QQuickItem::componentComplete();
  watchTheme();
  requestProgram();
}

// Keeps the attached object it found, so a second call does not connect the signal twice.
void LiquidGlassPane::watchTheme() {
  if (themeWatch_) return;
  if (auto* attached = qobject_cast<ThemeAttached*>(qmlAttachedPropertiesObject<Theme>(this))) {
    themeWatch_ = attached;
    connect(attached, &ThemeAttached::themeChanged, this, &LiquidGlassPane::changed);
  }
}

void LiquidGlassPane::setTintColor(const QColor& c) {
  if (c == tintColor_) return;
  tintColor_ = c;
  changed();
}

void LiquidGlassPane::setPress(double p) {
  if (p == press_) return;
  press_ = p;
  // A finished press forgets its pointer; the next one glows from the centre until a new pointer
  // is set.
  if (p == 0) pointer_.reset();
  changed();
}

// A NaN in either coordinate means no pointer. At press 0 the default glow has strength 0, so the
// new position is stored without a repaint and shows with the next press.
void LiquidGlassPane::setPointer(const QPointF& p) {
  const std::optional<QPointF> next =
      std::isnan(p.x()) || std::isnan(p.y()) ? std::nullopt : std::optional<QPointF>(p);
  if (next == pointer_) return;
  pointer_ = next;
  if (press_ > 0) changed();
}

void LiquidGlassPane::setHoldFrost(double f) {
  // NaN stands for unset and never equals itself; without the second test, setting NaN again would
  // repaint every time.
  if (f == holdFrost_ || (std::isnan(f) && std::isnan(holdFrost_))) return;
  holdFrost_ = f;
  changed();
}

void LiquidGlassPane::setStyle(std::optional<LiquidGlassStyle> style) {
  if (style == style_) return;
  style_ = std::move(style);
  changed();
}

// Does not compare with the old goo, so each call repaints and schedules a pass, even with an
// equal value.
void LiquidGlassPane::setGoo(std::optional<LiquidGlassGoo> goo) {
  goo_ = std::move(goo);
  changed();
}

// A style set from C++ is returned as it is: neither the blend nor the strength touches it. A
// negative blendPreset_ means no blend.
LiquidGlassStyle LiquidGlassPane::style() const {
  if (style_) return *style_;
  const color::Scheme& scheme = Theme::of(const_cast<LiquidGlassPane*>(this))->theme().scheme;
  LiquidGlassStyle s = presetStyle(preset_, scheme, tintColor_);
  if (blendPreset_ >= 0) {
    s = LiquidGlassStyle::lerp(s, presetStyle(blendPreset_, scheme, tintColor_), blend_);
  }
  return strength_ == 1 ? s : s.scale(strength_);
}

// An explicit glow wins. Otherwise it follows the press: at height 40 and press 1 the radius is
// 40/√2, about 28.3, and the strength 0.16. While fading, at press 0.5, k is 1.5, so the radius
// grows to about 70.7 as the strength falls to 0.08.
LiquidGlassGlow LiquidGlassPane::effectiveGlow() const {
  if (hasGlow_) return glow_;
  LiquidGlassGlow g;
  g.center = pointer_.value_or(QPointF(width() / 2, height() / 2));
  const double k = fading_ ? 3 * (1 - press_) : 0;
  g.radius = height() / std::sqrt(2.0) * (1 + k);
  g.strength = 0.16 * press_;
  return g;
}

std::optional<LiquidGlassRim> LiquidGlassPane::rim() const {
  if (!hasRim_) return std::nullopt;
  return LiquidGlassRim{rim_.x(), rim_.y(), rim_.z(), rim_.w()};
}

// Goo brings its own outline, so the corner radii stay empty with it.
CornerRadii LiquidGlassPane::corners() const {
  if (goo_) return {};
  return limitCorners(CornerRadii::all(radius_), size());
}

std::optional<QRectF> LiquidGlassPane::holdRect() const {
  return hold_.isValid() && !hold_.isEmpty() ? std::optional<QRectF>(hold_) : std::nullopt;
}

std::optional<double> LiquidGlassPane::holdFrostValue() const {
  return std::isnan(holdFrost_) ? std::nullopt : std::optional<double>(holdFrost_);
}

PaneLook LiquidGlassPane::look() const {
  PaneLook l;
  l.rect = QRectF(QPointF(0, 0), size());
  l.radius = corners();
  l.goo = goo();
  l.style = style();
  l.glow = effectiveGlow();
  l.rim = rim();
  // Mirroring flips the corners and the glow together: at width 100, a glow centred at x 30 moves
  // to 70.
  if (mirrored_) {
    l.radius = l.radius.mirrored();
    l.glow.center.setX(width() - l.glow.center.x());
  }
  return l;
}

FrostShape LiquidGlassPane::frostShape() const {
  const PaneLook l = look();
  FrostShape f;
  f.rect = l.rect;
  f.radius = l.radius;
  if (goo_) f.outline = goo_->outline;
  f.style = l.style;
  f.rim = l.rim;
  return f;
}

// Returns the last block drawn as glass, even after the pane has gone back to frost.
QVariantList LiquidGlassPane::floatBlock() const {
  QVariantList out;
  if (!hasBlock_) return out;
  out.reserve(static_cast<int>(kGlassFloatCount));
  for (double v : lastBlock_) out.append(v);
  return out;
}

void LiquidGlassPane::changed() {
  emit lookChanged();
  repaint();
  LiquidGlassHost::schedule(this);
}

// Kept apart from changed() because captures arrive here too: scheduling from this path would make
// a host's pass ask for another pass.
void LiquidGlassPane::repaint() {
  update();
  emit glassChanged();
}

void LiquidGlassPane::setCapture(const PaneCapture& capture) {
  // The generation moves every pass; a still pane over a still backdrop repaints nothing.
  const bool same = capture_.host == capture.host && capture_.image == capture.image &&
                    capture_.imageSize == capture.imageSize && capture_.floats == capture.floats &&
                    capture_.level == capture.level;
  // Stored even when nothing visible differs, since isCaptured() compares the generation and a
  // stale one would turn the pane back to frost.
  capture_ = capture;
  if (!same) repaint();
}

void LiquidGlassPane::dropCapture() {
  // A generation of -1 with no image is the dropped state already, so repeated drops repaint
  // nothing.
  if (capture_.generation < 0 && !capture_.image) return;
  capture_ = PaneCapture{};
  repaint();
}

// Host and image are guarded pointers, so the destruction of either ends the capture, as does a
// pass that skips this pane.
bool LiquidGlassPane::isCaptured() const {
  return capture_.host && capture_.image && capture_.generation == capture_.host->generation();
}

bool LiquidGlassPane::hasProgram() const {
  GlassProgram* program = GlassProgram::find(window());
  return program && program->request(this, nullptr, false) != nullptr;
}

void LiquidGlassPane::requestProgram() {
  QQuickWindow* win = window();
  if (!win) return;  // asked again once the pane is in a window
  // The callback may run after the pane is gone, so it holds a guarded pointer instead of `this`.
  QPointer<LiquidGlassPane> self(this);
  GlassProgram::of(*win).request(
      this,
      [self] {
        if (self) self->changed();
      },
      isGpu(window()));
}

// The count is restored on an exception too; otherwise panes would stay hidden for good.
void LiquidGlassPane::withoutPanes(const std::function<void()>& run) {
  ++g_suppressed;
  try {
    run();
  } catch (...) {
    --g_suppressed;
    throw;
  }
  --g_suppressed;
}

int LiquidGlassPane::suppressed() { return g_suppressed; }

void LiquidGlassPane::suppressWithin(QQuickItem* root) {
  if (!root) return;
  if (!suppressedRoots().contains(root)) {
    // Drops the entry with its item, or a later item allocated at the same address would count as
    // suppressed.
    QObject::connect(root, &QObject::destroyed, [root] { suppressedRoots().remove(root); });
  }
  ++suppressedRoots()[root];
  updatePanesWithin(root);
}

// Only the last release lifts the suppression: after two suppressWithin() calls, one release
// leaves the count at 1. A release without an entry does nothing.
void LiquidGlassPane::releaseWithin(QQuickItem* root) {
  auto it = suppressedRoots().find(root);
  if (it == suppressedRoots().end()) return;
  if (--it.value() <= 0) suppressedRoots().erase(it);
  updatePanesWithin(root);
}

bool LiquidGlassPane::suppressedHere() const {
  if (suppressedRoots().isEmpty()) return false;
  for (const QQuickItem* i = this; i; i = i->parentItem()) {
    if (suppressedRoots().contains(const_cast<QQuickItem*>(i))) return true;
  }
  return false;
}

// The nearest host decides: a disabled one ends the search even if an enabled one sits further up.
LiquidGlassHost* LiquidGlassPane::enabledHost() const {
  for (QQuickItem* i = parentItem(); i; i = i->parentItem()) {
    if (auto* host = qobject_cast<LiquidGlassHost*>(i))
      return host->glassEnabled() ? host : nullptr;
  }
  return nullptr;
}

void LiquidGlassPane::setMode(int mode, bool frostedCapture) {
  if (mode == mode_ && frostedCapture == frostedCapture_) return;
  mode_ = mode;
  frostedCapture_ = frostedCapture;
  // Painting runs on the render thread; the notification belongs to the item's thread.
  QMetaObject::invokeMethod(this, &LiquidGlassPane::modeChanged, Qt::QueuedConnection);
}

// A pure move leaves the look alone but puts other backdrop behind the pane, so it needs only a
// new pass.
void LiquidGlassPane::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickItem::geometryChange(now, before);
  if (now.size() != before.size())
    changed();
  else
    LiquidGlassHost::schedule(this);
}

void LiquidGlassPane::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) {
    // Leaves the old window's hosts before joining the new one's. The program is requested again
    // because an earlier request without a window returned at once.
    LiquidGlassHost::paneRemoved(this);
    if (data.window) {
      LiquidGlassHost::paneAdded(this);
      requestProgram();
    }
  }
}

bool LiquidGlassPane::glassInto(GlassNode* node, GlassFloatBlock* out) const {
  if (!isCaptured() || !isGpu(window())) return false;
  const PaneLook l = look();
  const GlassFloatBlock block = glassFloatBlock(capture_.imageSize, l.rect, capture_.floats, l);
  GlassMaterial* m = node->glass();
  QSGTextureProvider* provider = capture_.image->textureProvider();
  bool dirty = m->provider != provider;
  m->provider = provider;
  for (size_t i = 0; i < kGlassFloatCount; ++i) {
    // Compared after narrowing to float, the precision the material stores, so smaller differences
    // do not dirty it.
    const auto f = static_cast<float>(block[i]);
    if (m->floats[i] != f) {
      m->floats[i] = f;
      dirty = true;
    }
  }
  if (l.goo)
    node->setBounds(l.rect);
  else
    node->setOutline(roundedSuperellipse(l.rect, l.radius), capture_.floats[8]);
  if (dirty) node->markDirty(QSGNode::DirtyMaterial);
  if (out) *out = block;
  return true;
}

QSGNode* LiquidGlassPane::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* root = static_cast<PaneRoot*>(old);
  // Deleting the root and returning null is how an item gives up its node in the scene graph.
  if (width() <= 0 || height() <= 0 || g_suppressed > 0 || suppressedHere()) {
    delete root;
    setMode(Hidden);
    return nullptr;
  }
  if (!root) root = new PaneRoot;
  QQuickWindow* win = window();
  const GlassProgram::Ready noop;
  GlassProgram* shared = GlassProgram::find(win);
  const GlassShaders* program = shared ? shared->request(this, noop, false) : nullptr;
  // Glass needs all three: a current capture, a GPU renderer and a ready program. Missing one
  // falls through to the frost below.
  const bool captured = isCaptured() && isGpu(win) && program;

  if (captured) {
    root->drop(root->frost);
    root->drop(root->capture);
    // The key describes the picture held by the frost node, so it goes with that node.
    frostKey_.reset();
    if (!root->glass) {
      root->glass = new GlassNode(*program);
      root->appendChildNode(root->glass);
    }
    GlassFloatBlock block{};
    if (glassInto(root->glass, &block)) {
      lastBlock_ = block;
      hasBlock_ = true;
    }
    setMode(Glass);
    return root;
  }

  root->drop(root->glass);
  const FrostShape shape = frostShape();
  // The software renderer keeps no layer images for a host to replay, but it has painted what
  // lies under the pane by the time the pane draws: the capture frosts that.
  LiquidGlassHost* host = isGpu(win) ? nullptr : enabledHost();
  if (host && win) {
    if (root->frost) {
      // A fresh root rather than swapping children: the software renderer trips over a render
      // node swapped with an image node in place.
      delete root;
      root = new PaneRoot;
      frostKey_.reset();
    }
    if (!root->capture) {
      root->capture = new FrostedCaptureNode(win);
      root->appendChildNode(root->capture);
    }
    bool ok = false;
    const QTransform t = itemTransform(host, &ok);
    // If the transform to the host cannot be determined, the scale falls back to 1.
    root->capture->setLook(shape, captureStyle(shape.style, LiquidGlassScope::qualityOf(this),
                                               steadyFrost_, ok ? paneScale(t) : 1.0));
    setMode(Frost, true);
    return root;
  }
  if (root->capture) {
    delete root;
    root = new PaneRoot;
  }
  const double dpr = win ? win->effectiveDevicePixelRatio() : 1.0;
  // The picture is painted again only when the shape, which includes the size, or the pixel ratio
  // changes. Pixel sizes round up: 33.5 wide at ratio 1.5 gives 50.25, so 51 pixels.
  if (!root->frost || !frostKey_ || !(*frostKey_ == shape) || frostDpr_ != dpr) {
    const QSize pixels(std::max(1, int(std::ceil(width() * dpr))),
                       std::max(1, int(std::ceil(height() * dpr))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.scale(dpr, dpr);
      paintFrostedFallback(painter, shape);
    }
    if (!root->frost) {
      root->frost = win->createImageNode();
      // With ownership, the node deletes the previous texture when a new one is set; without it
      // every repaint would leak one.
      root->frost->setOwnsTexture(true);
      root->appendChildNode(root->frost);
    }
    root->frost->setTexture(win->createTextureFromImage(image));
    root->frost->setFiltering(QSGTexture::Linear);
    frostKey_ = shape;
    frostDpr_ = dpr;
  }
  root->frost->setRect(QRectF(QPointF(0, 0), size()));
  setMode(Frost);
  return root;
}

}  // namespace tw::ui

#include "moc_liquid_glass_pane.cpp"
