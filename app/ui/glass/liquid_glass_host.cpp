#include "ui/glass/liquid_glass_host.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <unordered_map>

#include "ui/glass/liquid_glass_pane.h"
#include "ui/glass/liquid_glass_scope.h"
#include "ui/glass/liquid_glass_veil.h"

namespace tw::ui {

namespace {

QHash<QQuickWindow*, QList<QPointer<LiquidGlassPane>>>& panesByWindow() {
  static QHash<QQuickWindow*, QList<QPointer<LiquidGlassPane>>> panes;
  return panes;
}

QList<QPointer<LiquidGlassHost>>& hosts() {
  static QList<QPointer<LiquidGlassHost>> list;
  return list;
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

constexpr char kRegionQml[] =
    "import QtQuick\nShaderEffectSource { live: true; smooth: true; recursive: false }\n";
constexpr char kImageQml[] =
    "import QtQuick\n"
    "ShaderEffectSource { live: true; smooth: false; hideSource: true; width: 1; height: 1;"
    " opacity: 0 }\n";

double opacityUpTo(QQuickItem* item, QQuickItem* top) {
  double o = 1;
  for (QQuickItem* i = item; i && i != top; i = i->parentItem()) o *= i->opacity();
  return o;
}

struct Record {
  LiquidGlassPane* pane;
  QTransform transform;
  LiquidGlassStyle style;
  GlassPlacement main;
  std::optional<GlassPlacement> halo;
  PlacedCapture placed;
};

}  // namespace

LiquidGlassHost::LiquidGlassHost(QQuickItem* parent) : QQuickItem(parent) { hosts().append(this); }

LiquidGlassHost::~LiquidGlassHost() {
  hosts().removeAll(this);
  release();
}

void LiquidGlassHost::paneAdded(LiquidGlassPane* pane) {
  if (!pane->window()) return;
  auto& list = panesByWindow()[pane->window()];
  if (!list.contains(pane)) list.append(pane);
  schedule(pane);
}

void LiquidGlassHost::paneRemoved(LiquidGlassPane* pane) {
  for (auto it = panesByWindow().begin(); it != panesByWindow().end();) {
    it->removeAll(pane);
    it->removeAll(nullptr);
    it = it->isEmpty() ? panesByWindow().erase(it) : std::next(it);
  }
}

void LiquidGlassHost::schedule(QQuickItem* item) {
  for (const auto& host : hosts()) {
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
  for (const auto& pane : panesByWindow().value(window())) {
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
  window_ = window;
  if (!window) return;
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
    level.image = makeSource(kImageQml, this);
    if (level.image) level.image->setProperty("sourceItem", QVariant::fromValue(level.composite));
    levels_.push_back(level);
  }
  return levels_[k];
}

void LiquidGlassHost::trimLevels(size_t count) {
  while (levels_.size() > count) {
    Level level = levels_.back();
    levels_.pop_back();
    delete level.image;
    delete level.composite;  // its region sources with it
  }
}

void LiquidGlassHost::capture() {
  scheduled_ = false;
  ++generation_;
  const QList<QPointer<LiquidGlassPane>> panes = panesByWindow().value(window());
  const bool active = enabled_ && gpu() && backdrop_ && qmlEngine(this);

  // Gather: panes below this host, shown, outside the backdrop, in paint order.
  std::vector<std::pair<std::vector<int>, LiquidGlassPane*>> order;
  for (const auto& pane : panes) {
    if (!pane || !isAncestorOf(pane)) continue;
    pane->requestProgram();
    if (!active || !shown(pane, this) || pane == backdrop_ || backdrop_->isAncestorOf(pane)) {
      continue;
    }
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
  // Veils between the backdrop and the panes: the capture does not hold them, so a pane that a
  // veil covers evenly gets its colour folded in.
  std::vector<VeilLayer> veils;
  if (active) {
    for (LiquidGlassVeil* veil : LiquidGlassVeil::veilsOf(window())) {
      if (!isAncestorOf(veil) || !veil->painted() || !shown(veil, this) || veil == backdrop_ ||
          backdrop_->isAncestorOf(veil)) {
        continue;
      }
      GlassColor c = GlassColor::fromQColor(veil->color());
      c.a *= opacityUpTo(veil, this);
      veils.push_back(
          {pathOf(veil, this), veil->mapRectToItem(this, QRectF(QPointF(0, 0), veil->size())), c});
    }
  }
  std::sort(veils.begin(), veils.end(),
            [](const VeilLayer& a, const VeilLayer& b) { return a.path < b.path; });
  std::unordered_map<const LiquidGlassPane*, std::vector<int>> paths;
  for (const auto& [path, pane] : order) paths[pane] = path;

  std::vector<Record> records;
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
    Record r{pane, t, q.style, placed->placement, std::nullopt, *placed};
    if (q.style.haloWeight > 0) {
      CaptureRequest h = q;
      h.isHalo = true;
      if (auto halo = placeCapture(h, bounds, dpr, std::nullopt)) r.halo = halo->placement;
    }
    records.push_back(std::move(r));
  }

  std::vector<LevelInput> inputs;
  for (const Record& r : records) inputs.push_back({r.placed.device, r.placed.reach, nullptr});
  const std::vector<int> levels = assignLevels(inputs);
  const int levelCount = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end()) + 1;

  for (int k = 0; k < levelCount; ++k) {
    std::vector<size_t> members;
    std::vector<GlassPlacement> placements;
    for (size_t i = 0; i < records.size(); ++i) {
      if (levels[i] != k) continue;
      members.push_back(i);
      placements.push_back(records[i].main);
      if (records[i].halo) placements.push_back(*records[i].halo);
    }
    const BandLayout layout = layoutBands(placements);
    Level& level = levelAt(static_cast<size_t>(k));
    if (!level.image) continue;
    level.composite->setSize(layout.image);
    level.image->setProperty("textureSize", layout.image);
    while (level.regions.size() < placements.size()) {
      level.regions.push_back(makeSource(kRegionQml, level.composite));
      level.regions.back()->setProperty("sourceItem", QVariant::fromValue(backdrop_.data()));
    }
    while (level.regions.size() > placements.size()) {
      delete level.regions.back();
      level.regions.pop_back();
    }
    for (size_t j = 0; j < placements.size(); ++j) {
      QQuickItem* region = level.regions[j];
      const QRect& slot = layout.slotRects[j];
      region->setPosition(slot.topLeft());
      region->setSize(slot.size());
      region->setProperty("textureSize", slot.size());
      region->setProperty("sourceRect", backdrop_->mapRectFromItem(this, placements[j].region));
    }
    size_t slotIndex = 0;
    for (size_t i : members) {
      Record& r = records[i];
      const QRectF paneRect(QPointF(0, 0), r.pane->size());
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
      const GlassColor veil = foldVeils(veils, paths[r.pane], r.main.region);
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
                     [&](const Record& r) { return r.pane == pane.data(); })) {
      pane->dropCapture();
    }
  }
  captured_ = static_cast<int>(records.size());
  emit passed();
}

}  // namespace tw::ui
