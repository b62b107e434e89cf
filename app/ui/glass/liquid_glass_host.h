// LiquidGlassHost: the one glass compositor of a window. Each frame it gathers the panes below
// it, places a capture region behind each, sorts them into levels, replays what lies behind each
// pane into its region of the level image, and hands every pane its image and floats.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ui/glass/glass_backdrop_walk.h"
#include "ui/glass/glass_placement.h"

namespace tw::ui {

class LiquidGlassEcho;
class LiquidGlassPane;

class LiquidGlassHost : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // Glass is captured only while set; off, every pane below shows the frosted fallback.
  Q_PROPERTY(
      bool glassEnabled READ glassEnabled WRITE setGlassEnabled NOTIFY glassEnabledChanged FINAL)
  // When set, glass refracts only this item and what lies inside it (the host's other children,
  // such as overlays, are left out); otherwise everything the host paints before each pane.
  Q_PROPERTY(QQuickItem* backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged FINAL)
  Q_PROPERTY(int levelCount READ levelCount NOTIFY passed FINAL)
  Q_PROPERTY(int capturedCount READ capturedCount NOTIFY passed FINAL)

 public:
  explicit LiquidGlassHost(QQuickItem* parent = nullptr);
  ~LiquidGlassHost() override;

  bool glassEnabled() const { return enabled_; }
  void setGlassEnabled(bool enabled);
  QQuickItem* backdrop() const { return backdrop_; }
  void setBackdrop(QQuickItem* backdrop);
  int levelCount() const { return static_cast<int>(levels_.size()); }
  int capturedCount() const { return captured_; }

  // Advanced by every pass and every release; a pane shows its capture only for the current one.
  int generation() const { return generation_; }
  // Panes announce themselves to the hosts of their window.
  static void paneAdded(LiquidGlassPane* pane);
  static void paneRemoved(LiquidGlassPane* pane);
  // Asks the host above `item` (if any) for a pass at the next frame.
  static void schedule(QQuickItem* item);

  // Runs one pass now (the frame hook calls it); public for tests.
  Q_INVOKABLE void capture();

 signals:
  void glassEnabledChanged();
  void backdropChanged();
  void passed();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  // One capture region: pieces of backdrop (views of whole subtrees, stand-in fills, echoes),
  // kept between passes so a still backdrop re-renders nothing.
  struct Region {
    QQuickItem* item = nullptr;
    std::vector<QQuickItem*> wholes;  // each shows its part of one of the level's renders
    std::vector<QQuickItem*> fills;
    std::vector<LiquidGlassEcho*> echoes;
    std::vector<QQuickItem*> shapes;
  };
  // A level's image is drawn in three renders: the regions laid out as the image, then each
  // band blurred along x, then along y. All three re-render only when what they show changed.
  struct Level {
    QQuickItem* composite = nullptr;  // the regions, laid out as the level image
    QQuickItem* raw = nullptr;        // the composite's texture
    QQuickItem* across = nullptr;     // the bands blurred along x
    QQuickItem* acrossImage = nullptr;
    QQuickItem* down = nullptr;   // ... and then along y
    QQuickItem* image = nullptr;  // the level image the panes read
    std::vector<QQuickItem*> acrossBands;
    std::vector<QQuickItem*> downBands;
    std::vector<Region> regions;
    // Renders of whole subtrees, each shared by the regions near each other that show it, and
    // what each renders (in the subtree's own units).
    std::vector<QQuickItem*> renders;
    std::vector<QRectF> renderRects;
    int divisor = 1;  // texels of the image per texel drawn (see levelDivisor)
  };
  void attachWindow(QQuickWindow* window);
  void release();
  bool gpu() const;
  QQuickItem* makeSource(const QByteArray& qml, QQuickItem* parent);
  Level& levelAt(size_t k);
  void trimLevels(size_t count);
  // For each region's pieces, the level render that shows it (-1 for none).
  std::vector<std::vector<int>> shareRenders(Level& level, const std::vector<Backdrop>& behind,
                                             const std::vector<GlassPlacement>& placements);
  void drawRegion(Level& level, Region& region, const std::vector<BackdropPiece>& pieces,
                  const std::vector<int>& renderOf, const GlassPlacement& placement);
  void blurBands(Level& level, const BandLayout& layout);

  bool enabled_ = true;
  QPointer<QQuickItem> backdrop_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection frameHook_;
  std::vector<Level> levels_;
  std::vector<QPointer<LiquidGlassPane>> gathered_;
  int captured_ = 0;
  int generation_ = 0;
  bool scheduled_ = false;
};

}  // namespace tw::ui
