#include "ui/glass/liquid_glass_host.h"

#include <QGuiApplication>
#include <QMatrix4x4>
#include <QVector2D>
#include <QVector4D>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "ui/glass/glass_backdrop_walk.h"
#include "ui/glass/glass_blur_taps.h"
#include "ui/glass/liquid_glass_echo.h"
#include "ui/glass/liquid_glass_pane.h"
#include "ui/glass/liquid_glass_scope.h"
#include "ui/glass/liquid_glass_veil.h"
#include "ui/kit/direct_child.h"

namespace tw::ui {

namespace {

// The glass panes and hosts of one window; the window keeps it as its child, so it goes with the
// window.
class GlassWindowRoster final : public QObject {
 public:
  static GlassWindowRoster* find(const QObject* window) {
    return directChild<GlassWindowRoster>(window);
  }
  static GlassWindowRoster& of(QQuickWindow* window) {
    if (GlassWindowRoster* roster = find(window)) return *roster;
    return *new GlassWindowRoster(window);
  }

  QList<QPointer<LiquidGlassPane>> panes;
  QList<QPointer<LiquidGlassHost>> hosts;

 private:
  explicit GlassWindowRoster(QQuickWindow* window) : QObject(window) {}
};

QList<QPointer<LiquidGlassPane>> panesOf(const QQuickWindow* window) {
  const GlassWindowRoster* roster = GlassWindowRoster::find(window);
  return roster ? roster->panes : QList<QPointer<LiquidGlassPane>>();
}

// Paint order below `top`: the child indices from `top` down to the item.
std::vector<int> pathOf(QQuickItem* item, QQuickItem* top) {
  std::vector<int> path;
  for (QQuickItem* i = item; i && i != top; i = i->parentItem()) {
    QQuickItem* parent = i->parentItem();
    path.push_back(parent ? static_cast<int>(parent->childItems().indexOf(i)) : 0);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

bool shown(QQuickItem* item, QQuickItem* top) {
  for (QQuickItem* i = item; i && i != top; i = i->parentItem()) {
    if (!i->isVisible() || i->opacity() <= 0) return false;
  }
  return true;
}

// A region of the level image: its pieces of backdrop, cut to the slot.
constexpr char kRegionQml[] = "import QtQuick\nItem { clip: true }\n";
// One render of a whole subtree, shared by the regions that show parts of it.
constexpr char kBackdropRenderQml[] =
    "import QtQuick\n"
    "ShaderEffectSource { live: true; smooth: true; recursive: false;"
    " width: 1; height: 1; opacity: 0 }\n";
// A region's part of a render: the render laid in place under the subtree's own transform, cut
// to the part.
constexpr char kBackdropViewQml[] =
    "import QtQuick\n"
    "Item { clip: true; property alias source: view.source;"
    " property alias viewWidth: view.width; property alias viewHeight: view.height;"
    " property alias matrix: place.matrix;"
    " ShaderEffect { id: view; property variant source; transform: Matrix4x4 { id: place } } }\n";
constexpr char kFillQml[] =
    "import QtQuick\n"
    "Item { clip: true; property alias color: fill.color; property alias radius: fill.radius;"
    " property alias fillX: fill.x; property alias fillY: fill.y;"
    " property alias fillWidth: fill.width; property alias fillHeight: fill.height;"
    " Rectangle { id: fill; antialiasing: true } }\n";
// A stand-in for a childless rectangle of the backdrop, cut to the clips above it.
constexpr char kShapeQml[] =
    "import QtQuick\n"
    "Item { id: cut; clip: true; property alias color: shape.color;"
    " property alias radius: shape.radius; property alias shapeWidth: shape.width;"
    " property alias shapeHeight: shape.height; property real borderWidth: 0;"
    " property color borderColor: 'transparent'; property alias matrix: place.matrix;"
    " Rectangle { id: shape; antialiasing: true; border.width: cut.borderWidth;"
    " border.color: cut.borderColor; transform: Matrix4x4 { id: place } } }\n";
// One render of the level: the composite, or one blur pass.
constexpr char kImageQml[] =
    "import QtQuick\n"
    "ShaderEffectSource { live: true; smooth: true; hideSource: true;"
    " width: 1; height: 1; opacity: 0 }\n";
constexpr char kBlurQml[] =
    "import QtQuick\n"
    "ShaderEffect { property variant source; property vector4d band; property vector2d texel;"
    " property vector2d texelY;"
    " property vector2d origin; property vector2d extent; property real center;"
    " property vector4d reads0; property vector4d reads1; property vector4d reads2;"
    " property vector4d reads3; property vector4d reads4; property vector4d reads5;"
    " blending: false }\n";

// A level whose every band is blurred by about two texels or more (a texel blur of 2 after a
// downsampling's half texel leaves a band sigma of 1.94) is drawn at half its texel grid: the
// blur leaves nothing finer than two texels, so a quarter of the pixels carry the same picture,
// and the blur reads a quarter as much. The glass addresses the image in fractions of its size,
// so it reads the same place either way.
int levelDivisor(const BandLayout& layout) {
  if (layout.bands.empty()) return 1;
  for (const auto& band : layout.bands) {
    if (band.sigma < 1.9) return 1;
  }
  return 2;
}

QSize drawnSize(const QSize& texels, int divisor) {
  return QSize(std::max(1, (texels.width() + divisor - 1) / divisor),
               std::max(1, (texels.height() + divisor - 1) / divisor));
}

// Whole subtrees seen by regions near each other share one render when that costs less: a render
// costs a software rasteriser about as much as this many texels beyond its area. With llvmpipe a
// render of a subtree that moves costs about 1.5 ms however small it is, a texel about 5 ns.
constexpr double kBackdropRenderCost = 262144;

// A render keeps its texture while what it shows wobbles by a few texels (a moving pane widens
// and narrows the part every frame): a new size is a new texture and target, which a software
// rasteriser allocates and clears anew. The render then covers a little more than it must.
int steadyExtent(int need, int have) {
  const int slack = std::max(8, need / 8);
  if (have >= need && have <= need + 2 * slack) return have;
  return need + slack;
}

// Writes a property only when its value differs: a QML-declared property (a var above all)
// notifies on every write, and a notified effect renders its layer again.
void assign(QObject* object, const char* name, const QVariant& value) {
  if (object->property(name) != value) object->setProperty(name, value);
}

// The longest reach blurred along both axes in one render (the builds go this far): its
// (reach + 1)^2 reads a texel cost a software rasteriser less than a render of its own, which
// costs about 1.5 ms with llvmpipe however small it is.
constexpr int kJointReach = 6;

// The build of the blur program that reads as far as `taps` does, along one axis or both, and
// its reads.
void assignTaps(QQuickItem* band, const BlurTaps& taps, bool joint) {
  const QUrl shader(
      QStringLiteral("qrc:/qt/qml/Tarnwick/Ui/shaders/glass_blur%1_%2.frag.qsb")
          .arg(joint ? QStringLiteral("2d") : QString(), QString::number(blurReach(taps))));
  if (band->property("fragmentShader").toUrl() != shader)
    band->setProperty("fragmentShader", shader);
  assign(band, "center", taps.centerWeight);
  static constexpr const char* kReads[] = {"reads0", "reads1", "reads2",
                                           "reads3", "reads4", "reads5"};
  for (int i = 0; i < BlurTaps::kMaxReads / 2; ++i) {
    assign(band, kReads[i],
           QVector4D(taps.offset[2 * i], taps.weight[2 * i], taps.offset[2 * i + 1],
                     taps.weight[2 * i + 1]));
  }
}

struct PaneRecord {
  LiquidGlassPane* pane;
  QTransform transform;
  LiquidGlassStyle style;
  GlassPlacement main;
  std::optional<GlassPlacement> halo;
  PlacedCapture placed;
};

}  // namespace

LiquidGlassHost::LiquidGlassHost(QQuickItem* parent) : QQuickItem(parent) {}

LiquidGlassHost::~LiquidGlassHost() {
  if (GlassWindowRoster* roster = GlassWindowRoster::find(window_)) roster->hosts.removeAll(this);
  release();
}

void LiquidGlassHost::paneAdded(LiquidGlassPane* pane) {
  if (!pane->window()) return;
  auto& list = GlassWindowRoster::of(pane->window()).panes;
  if (!list.contains(pane)) list.append(pane);
  schedule(pane);
}

void LiquidGlassHost::paneRemoved(LiquidGlassPane* pane) {
  // The pane may have left its window already: every window lets it go.
  for (QWindow* window : QGuiApplication::allWindows()) {
    if (GlassWindowRoster* roster = GlassWindowRoster::find(window)) {
      roster->panes.removeAll(pane);
      roster->panes.removeAll(nullptr);
    }
  }
}

void LiquidGlassHost::schedule(QQuickItem* item) {
  const GlassWindowRoster* roster = GlassWindowRoster::find(item->window());
  if (!roster) return;
  for (const auto& host : roster->hosts) {
    if (host && host->window_ && host->window_ == item->window() && !host->scheduled_) {
      host->scheduled_ = true;
      host->window_->update();
    }
  }
}

void LiquidGlassHost::setGlassEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) release();
  emit glassEnabledChanged();
  schedule(this);
  for (const auto& pane : panesOf(window())) {
    if (pane) pane->update();
  }
}

void LiquidGlassHost::setBackdrop(QQuickItem* backdrop) {
  if (backdrop == backdrop_) return;
  backdrop_ = backdrop;
  emit backdropChanged();
  schedule(this);
}

void LiquidGlassHost::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) attachWindow(data.window);
}

void LiquidGlassHost::attachWindow(QQuickWindow* window) {
  if (frameHook_) disconnect(frameHook_);
  release();
  if (GlassWindowRoster* roster = GlassWindowRoster::find(window_)) roster->hosts.removeAll(this);
  window_ = window;
  if (!window) return;
  GlassWindowRoster::of(window).hosts.append(this);
  // Once per frame, after animations moved things and before the scene is synchronised.
  frameHook_ = connect(window, &QQuickWindow::afterAnimating, this, &LiquidGlassHost::capture);
  scheduled_ = true;
  window->update();
}

bool LiquidGlassHost::gpu() const {
  return window_ && window_->rendererInterface() &&
         window_->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
}

void LiquidGlassHost::release() {
  const bool had = !levels_.empty() || !gathered_.empty();
  trimLevels(0);
  for (const auto& pane : gathered_) {
    if (pane) pane->dropCapture();
  }
  gathered_.clear();
  captured_ = 0;
  if (had) ++generation_;
}

QQuickItem* LiquidGlassHost::makeSource(const QByteArray& qml, QQuickItem* parent) {
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return nullptr;
  QQmlComponent component(engine);
  component.setData(qml, QUrl());
  auto* item = qobject_cast<QQuickItem*>(component.create(qmlContext(this)));
  if (!item) return nullptr;
  item->setParent(parent);
  item->setParentItem(parent);
  return item;
}

LiquidGlassHost::Level& LiquidGlassHost::levelAt(size_t k) {
  while (levels_.size() <= k) {
    Level level;
    level.composite = new QQuickItem(this);
    level.composite->setEnabled(false);
    level.raw = makeSource(kImageQml, this);
    level.across = new QQuickItem(this);
    level.across->setEnabled(false);
    level.acrossImage = makeSource(kImageQml, this);
    level.down = new QQuickItem(this);
    level.down->setEnabled(false);
    level.image = makeSource(kImageQml, this);
    if (level.raw && level.acrossImage && level.image) {
      level.raw->setProperty("sourceItem", QVariant::fromValue(level.composite));
      level.acrossImage->setProperty("sourceItem", QVariant::fromValue(level.across));
      level.image->setProperty("sourceItem", QVariant::fromValue(level.down));
    } else {
      delete level.raw;
      delete level.acrossImage;
      delete level.image;
      level.raw = level.acrossImage = level.image = nullptr;
    }
    levels_.push_back(level);
  }
  return levels_[k];
}

void LiquidGlassHost::trimLevels(size_t count) {
  while (levels_.size() > count) {
    Level level = levels_.back();
    levels_.pop_back();
    delete level.image;
    delete level.acrossImage;
    delete level.raw;
    delete level.down;       // its bands with it
    delete level.across;     // its bands with it
    delete level.composite;  // its regions with it
  }
}

void LiquidGlassHost::capture() {
  scheduled_ = false;
  ++generation_;
  const QList<QPointer<LiquidGlassPane>> panes = panesOf(window());
  const bool active = enabled_ && gpu() && qmlEngine(this);

  // Gather: panes below this host, shown, in paint order.
  std::vector<std::pair<std::vector<int>, LiquidGlassPane*>> order;
  for (const auto& pane : panes) {
    if (!pane || !isAncestorOf(pane)) continue;
    pane->requestProgram();
    if (!active || !shown(pane, this)) continue;
    order.emplace_back(pathOf(pane, this), pane);
  }
  std::sort(order.begin(), order.end());

  for (const auto& old : gathered_) {
    if (old && std::none_of(order.begin(), order.end(),
                            [&](const auto& o) { return o.second == old.data(); })) {
      old->dropCapture();
    }
  }
  gathered_.clear();

  const QRectF bounds(QPointF(0, 0), size());
  const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const auto quality = LiquidGlassScope::qualityOf(this);

  std::vector<PaneRecord> records;
  for (const auto& [path, pane] : order) {
    gathered_.push_back(pane);
    bool ok = false;
    const QTransform t = pane->itemTransform(this, &ok);
    CaptureRequest q;
    q.rect = QRectF(QPointF(0, 0), pane->size());
    q.transform = t;
    q.style = captureStyle(pane->style(), quality, pane->steadyFrost(), paneScale(t));
    q.hold = pane->holdRect();
    q.holdFrost = pane->holdFrostValue();
    q.hasProgram = pane->hasProgram();
    const auto placed = ok ? placeCapture(q, bounds, dpr, pane->placementCache()) : std::nullopt;
    if (!placed) {
      pane->placementCache().reset();
      pane->dropCapture();
      continue;
    }
    pane->placementCache() =
        q.hold ? std::optional<GlassPlacement>(placed->placement) : std::nullopt;
    PaneRecord r{pane, t, q.style, placed->placement, std::nullopt, *placed};
    if (q.style.haloWeight > 0) {
      CaptureRequest h = q;
      h.isHalo = true;
      if (auto halo = placeCapture(h, bounds, dpr, std::nullopt)) r.halo = halo->placement;
    }
    records.push_back(std::move(r));
  }

  std::vector<LevelInput> inputs;
  for (const PaneRecord& r : records) inputs.push_back({r.placed.device, r.placed.reach, nullptr});
  const std::vector<int> levels = assignLevels(inputs);
  const int levelCount = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end()) + 1;

  // Which glass each subtree holds: a region never shows glass of its own level or above (that
  // glass samples the image being drawn), so the walk goes around it.
  std::unordered_map<const QQuickItem*, int> glassBelow;
  std::unordered_map<const QQuickItem*, int> levelOf;
  for (size_t i = 0; i < records.size(); ++i) {
    levelOf[records[i].pane] = levels[i];
    for (QQuickItem* it = records[i].pane; it && it != this; it = it->parentItem()) {
      auto [slot, fresh] = glassBelow.emplace(it, levels[i]);
      if (!fresh) slot->second = std::max(slot->second, levels[i]);
    }
  }
  std::unordered_set<const QQuickItem*> own;
  auto ownLevel = [&own](const Level& level) {
    for (const QQuickItem* item :
         {level.composite, level.raw, level.across, level.acrossImage, level.down, level.image})
      own.insert(item);
  };
  for (const Level& level : levels_) ownLevel(level);
  BackdropWalk walk;
  walk.host = this;
  walk.backdrop = backdrop_;
  walk.internal = [&](QQuickItem* item) { return own.count(item) > 0; };
  walk.glassLevelBelow = [&](QQuickItem* item) {
    auto it = glassBelow.find(item);
    return it == glassBelow.end() ? -1 : it->second;
  };
  int currentLevel = 0;
  walk.lowerGlass = [&](QQuickItem* item) {
    auto it = levelOf.find(item);
    return it != levelOf.end() && it->second < currentLevel;
  };

  for (int k = 0; k < levelCount; ++k) {
    currentLevel = k;
    std::vector<size_t> members;
    std::vector<GlassPlacement> placements;
    std::vector<LiquidGlassPane*> owners;
    for (size_t i = 0; i < records.size(); ++i) {
      if (levels[i] != k) continue;
      members.push_back(i);
      placements.push_back(records[i].main);
      owners.push_back(records[i].pane);
      if (records[i].halo) {
        placements.push_back(*records[i].halo);
        owners.push_back(records[i].pane);
      }
    }
    const BandLayout layout = layoutBands(placements);
    Level& level = levelAt(static_cast<size_t>(k));
    if (!level.image) continue;
    ownLevel(level);
    level.divisor = levelDivisor(layout);
    level.composite->setSize(layout.image);
    assign(level.raw, "textureSize", drawnSize(layout.image, level.divisor));
    blurBands(level, layout);
    while (level.regions.size() < placements.size()) {
      Region region;
      region.item = makeSource(kRegionQml, level.composite);
      level.regions.push_back(std::move(region));
    }
    while (level.regions.size() > placements.size()) {
      delete level.regions.back().item;  // its pieces with it
      level.regions.pop_back();
    }
    std::vector<GlassColor> veils(placements.size());
    std::vector<Backdrop> behind(placements.size());
    for (size_t j = 0; j < placements.size(); ++j) {
      walk.region = placements[j].region;
      behind[j] = backdropOf(walk, owners[j], k);
      veils[j] = behind[j].veil;
    }
    const std::vector<std::vector<int>> renderOf = shareRenders(level, behind, placements);
    for (size_t j = 0; j < placements.size(); ++j) {
      Region& region = level.regions[j];
      if (!region.item) continue;
      const QRect& slot = layout.slotRects[j];
      region.item->setPosition(slot.topLeft());
      region.item->setSize(slot.size());
      drawRegion(level, region, behind[j].pieces, renderOf[j], placements[j]);
    }
    size_t slotIndex = 0;
    for (size_t i : members) {
      PaneRecord& r = records[i];
      const QRectF paneRect(QPointF(0, 0), r.pane->size());
      const GlassColor veil = veils[slotIndex];
      const auto main =
          samplingFloats(r.main, layout.slotRects[slotIndex++], paneRect, r.transform);
      std::optional<std::array<double, 8>> halo;
      if (r.halo)
        halo = samplingFloats(*r.halo, layout.slotRects[slotIndex++], paneRect, r.transform);
      PaneCapture c;
      c.host = this;
      c.generation = generation_;
      c.image = level.image;
      c.imageSize = layout.image;
      c.floats = captureFloats(main, dpr, paneScale(r.transform), r.main.texelBlur, halo,
                               r.style.haloWeight, veil);
      c.level = k;
      r.pane->setCapture(c);
    }
  }
  trimLevels(static_cast<size_t>(levelCount));
  // Panes this pass could not capture show the frost from now on.
  for (const auto& pane : panes) {
    if (pane && isAncestorOf(pane) &&
        std::none_of(records.begin(), records.end(),
                     [&](const PaneRecord& r) { return r.pane == pane.data(); })) {
      pane->dropCapture();
    }
  }
  captured_ = static_cast<int>(records.size());
  emit passed();
}

std::vector<std::vector<int>> LiquidGlassHost::shareRenders(
    Level& level, const std::vector<Backdrop>& behind,
    const std::vector<GlassPlacement>& placements) {
  // Whole pieces of one subtree at one texel scale; `rect` in the subtree's own units.
  struct Cluster {
    QQuickItem* item;
    double scale, sx, sy;  // texels of the level image per unit of the subtree, per axis
    QRectF rect;
    std::vector<std::pair<size_t, size_t>> members;  // (region, piece)
  };
  const double d = level.divisor;
  auto cost = [d](const Cluster& c, const QRectF& r) {
    return r.width() * c.sx / d * (r.height() * c.sy / d) + kBackdropRenderCost;
  };
  std::vector<std::vector<int>> renderOf(behind.size());
  std::vector<Cluster> clusters;
  for (size_t j = 0; j < behind.size(); ++j) {
    renderOf[j].assign(behind[j].pieces.size(), -1);
    for (size_t i = 0; i < behind[j].pieces.size(); ++i) {
      const BackdropPiece& p = behind[j].pieces[i];
      if (p.kind != BackdropPiece::Whole || !p.item) continue;
      bool ok = false;
      const QTransform t = p.item->itemTransform(this, &ok);
      const double a = placements[j].scale;
      const double sx = std::hypot(t.m11(), t.m12()) * a, sy = std::hypot(t.m21(), t.m22()) * a;
      if (!ok || !(sx > 0) || !(sy > 0)) continue;
      clusters.push_back({p.item, a, sx, sy, p.item->mapRectFromItem(this, p.area), {{j, i}}});
    }
  }
  // Join the pair whose shared render saves the most, until no join saves anything.
  for (;;) {
    double best = 0;
    size_t keep = 0, gone = 0;
    for (size_t x = 0; x < clusters.size(); ++x) {
      for (size_t y = x + 1; y < clusters.size(); ++y) {
        const Cluster &u = clusters[x], &v = clusters[y];
        if (u.item != v.item || u.scale != v.scale) continue;
        const double saving = cost(u, u.rect) + cost(v, v.rect) - cost(u, u.rect | v.rect);
        if (saving > best) {
          best = saving;
          keep = x;
          gone = y;
        }
      }
    }
    if (best <= 0) break;
    clusters[keep].rect |= clusters[gone].rect;
    clusters[keep].members.insert(clusters[keep].members.end(), clusters[gone].members.begin(),
                                  clusters[gone].members.end());
    clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(gone));
  }
  level.renderRects.assign(clusters.size(), QRectF());
  for (size_t k = 0; k < clusters.size(); ++k) {
    if (k == level.renders.size())
      level.renders.push_back(makeSource(kBackdropRenderQml, level.composite));
    QQuickItem* render = level.renders[k];
    if (!render) continue;
    const Cluster& c = clusters[k];
    QRectF from = c.rect;
    bool ok = false;
    const QTransform t = c.item->itemTransform(this, &ok);
    if (ok && t.m12() == 0 && t.m21() == 0 && t.m11() > 0 && t.m22() > 0) {
      // Unrotated: start on a whole texel, so sharp content stays sharp in the capture.
      const double x = std::floor((t.m11() * from.left() + t.dx()) * c.scale / d) * d / c.scale;
      const double y = std::floor((t.m22() * from.top() + t.dy()) * c.scale / d) * d / c.scale;
      from.setTopLeft(QPointF((x - t.dx()) / t.m11(), (y - t.dy()) / t.m22()));
    }
    // Whole texels of the level's grid, so the render's texels land on the image's own.
    const QSize need(std::max(1, int(std::ceil(from.width() * c.sx / d - 1e-6))),
                     std::max(1, int(std::ceil(from.height() * c.sy / d - 1e-6))));
    const QSize have = render->property("textureSize").toSize();
    const QSize texture(steadyExtent(need.width(), have.width()),
                        steadyExtent(need.height(), have.height()));
    const QRectF rect(from.topLeft(),
                      QSizeF(texture.width() * d / c.sx, texture.height() * d / c.sy));
    if (render->property("sourceItem").value<QQuickItem*>() != c.item)
      render->setProperty("sourceItem", QVariant::fromValue(c.item));
    assign(render, "sourceRect", rect);
    assign(render, "textureSize", texture);
    level.renderRects[k] = rect;
    for (const auto& [j, i] : c.members) renderOf[j][i] = static_cast<int>(k);
  }
  // Renders left over from a busier frame stay, without a source, for the next.
  for (size_t k = clusters.size(); k < level.renders.size(); ++k) {
    if (level.renders[k] && level.renders[k]->property("sourceItem").value<QQuickItem*>())
      level.renders[k]->setProperty("sourceItem", QVariant::fromValue<QQuickItem*>(nullptr));
  }
  return renderOf;
}

void LiquidGlassHost::drawRegion(Level& level, Region& region,
                                 const std::vector<BackdropPiece>& pieces,
                                 const std::vector<int>& renderOf,
                                 const GlassPlacement& placement) {
  const double a = placement.scale;
  const QPointF origin = placement.region.topLeft();
  auto texels = [&](const QRectF& r) { return QRectF((r.topLeft() - origin) * a, r.size() * a); };
  size_t wholes = 0, fills = 0, echoes = 0, shapes = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const BackdropPiece& p = pieces[i];
    const QRectF area = texels(p.area);
    QQuickItem* item = nullptr;
    if (p.kind == BackdropPiece::Whole) {
      const int k = i < renderOf.size() ? renderOf[i] : -1;
      if (k < 0 || !level.renders[k]) continue;
      bool ok = false;
      const QTransform toHost = p.item->itemTransform(this, &ok);
      if (!ok) continue;
      if (wholes == region.wholes.size())
        region.wholes.push_back(makeSource(kBackdropViewQml, region.item));
      item = region.wholes[wholes++];
      if (!item) continue;
      // The render's own units to the view's: under the subtree's transform into host space
      // (rotated subtrees stay rotated), then texels.
      const QRectF& rect = level.renderRects[k];
      const QTransform place = QTransform::fromTranslate(rect.x(), rect.y()) * toHost *
                               QTransform::fromTranslate(-origin.x(), -origin.y()) *
                               QTransform::fromScale(a, a) *
                               QTransform::fromTranslate(-area.x(), -area.y());
      if (item->property("source").value<QObject*>() != level.renders[k])
        item->setProperty("source", QVariant::fromValue<QObject*>(level.renders[k]));
      assign(item, "viewWidth", rect.width());
      assign(item, "viewHeight", rect.height());
      assign(item, "matrix", QMatrix4x4(place));
    } else if (p.kind == BackdropPiece::Glass) {
      if (echoes == region.echoes.size()) region.echoes.push_back(new LiquidGlassEcho(region.item));
      auto* echo = region.echoes[echoes++];
      const QRectF rect = texels(p.fillRect);
      echo->setSource(static_cast<LiquidGlassPane*>(p.item));
      echo->setPosition(rect.topLeft());
      echo->setScale(p.item->width() > 0 ? rect.width() / p.item->width() : a);
      echo->setOpacity(p.opacity);
      echo->setZ(static_cast<double>(i));
      echo->setVisible(true);
      continue;
    } else if (p.kind == BackdropPiece::Shape) {
      if (shapes == region.shapes.size())
        region.shapes.push_back(makeSource(kShapeQml, region.item));
      item = region.shapes[shapes++];
      if (!item) continue;
      // The rectangle's own coordinates to the stand-in's: into host space, then texels.
      const QTransform place = p.transform * QTransform::fromTranslate(-origin.x(), -origin.y()) *
                               QTransform::fromScale(a, a) *
                               QTransform::fromTranslate(-area.x(), -area.y());
      assign(item, "color", p.color);
      assign(item, "radius", p.radius);
      assign(item, "shapeWidth", p.fillRect.width());
      assign(item, "shapeHeight", p.fillRect.height());
      assign(item, "borderWidth", p.borderWidth);
      assign(item, "borderColor", p.borderWidth > 0 ? p.borderColor : QColor(Qt::transparent));
      assign(item, "matrix", QMatrix4x4(place));
    } else {
      if (fills == region.fills.size()) region.fills.push_back(makeSource(kFillQml, region.item));
      item = region.fills[fills++];
      if (!item) continue;
      const QRectF rect = texels(p.fillRect);
      assign(item, "color", p.color);
      assign(item, "radius", p.radius * a);
      assign(item, "fillX", rect.x() - area.x());
      assign(item, "fillY", rect.y() - area.y());
      assign(item, "fillWidth", rect.width());
      assign(item, "fillHeight", rect.height());
    }
    item->setPosition(area.topLeft());
    item->setSize(area.size());
    item->setOpacity(p.opacity);
    item->setZ(static_cast<double>(i));
    item->setVisible(true);
  }
  // Pieces left over from a busier frame stay, hidden and without a source, for the next.
  for (size_t i = wholes; i < region.wholes.size(); ++i) {
    if (!region.wholes[i]) continue;
    region.wholes[i]->setVisible(false);
    if (region.wholes[i]->property("source").value<QObject*>())
      region.wholes[i]->setProperty("source", QVariant::fromValue<QObject*>(nullptr));
  }
  for (size_t i = fills; i < region.fills.size(); ++i) {
    if (region.fills[i]) region.fills[i]->setVisible(false);
  }
  for (size_t i = shapes; i < region.shapes.size(); ++i) {
    if (region.shapes[i]) region.shapes[i]->setVisible(false);
  }
  for (size_t i = echoes; i < region.echoes.size(); ++i) {
    region.echoes[i]->setVisible(false);
    region.echoes[i]->setSource(nullptr);
  }
}

void LiquidGlassHost::blurBands(Level& level, const BandLayout& layout) {
  const QSize image = layout.image;
  const int d = level.divisor;
  const double w = std::max(1, image.width()), h = std::max(1, image.height());
  std::vector<BlurTaps> taps;
  taps.reserve(layout.bands.size());
  bool joint = true;
  for (const auto& band : layout.bands) {
    taps.push_back(blurTaps(band.sigma / d));
    joint = joint && blurReach(taps.back()) <= kJointReach;
  }
  auto pass = [&](QQuickItem* into, std::vector<QQuickItem*>& bands, size_t count, QQuickItem* from,
                  QQuickItem* out, const QVector2D& texel, const QVector2D& texelY) {
    into->setSize(image);
    assign(out, "textureSize", drawnSize(image, d));
    while (bands.size() < count) bands.push_back(makeSource(kBlurQml, into));
    while (bands.size() > count) {
      delete bands.back();
      bands.pop_back();
    }
    for (size_t j = 0; j < bands.size(); ++j) {
      QQuickItem* band = bands[j];
      if (!band) continue;
      if (band->property("source").value<QObject*>() != from)
        band->setProperty("source", QVariant::fromValue<QObject*>(from));
      const QRect& r = layout.bands[j].rect;
      band->setPosition(r.topLeft());
      band->setSize(r.size());
      assign(band, "origin", QVector2D(r.x() / w, r.y() / h));
      assign(band, "extent", QVector2D(r.width() / w, r.height() / h));
      // Reads are held half a texel inside the band: its edges are clamped, as the blur of an
      // image of the band alone would be.
      const double half = d / 2.0;
      assign(band, "band",
             QVector4D((r.x() + half) / w, (r.y() + half) / h, (r.x() + r.width() - half) / w,
                       (r.y() + r.height() - half) / h));
      assign(band, "texel", texel);
      assign(band, "texelY", texelY);
      assignTaps(band, taps[j], joint);
    }
  };
  const QVector2D alongX(d / w, 0), alongY(0, d / h);
  if (joint) {
    // One render reads the composite along both axes; the x pass's image goes unused, and an
    // unused render is never drawn.
    pass(level.across, level.acrossBands, 0, level.raw, level.acrossImage, alongX, alongY);
    pass(level.down, level.downBands, layout.bands.size(), level.raw, level.image, alongX, alongY);
    return;
  }
  pass(level.across, level.acrossBands, layout.bands.size(), level.raw, level.acrossImage, alongX,
       QVector2D());
  pass(level.down, level.downBands, layout.bands.size(), level.acrossImage, level.image, alongY,
       QVector2D());
}

}  // namespace tw::ui

#include "moc_liquid_glass_host.cpp"
