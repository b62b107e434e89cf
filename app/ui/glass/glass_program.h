// GlassProgram: one window's glass fragment program, loaded at most once on first request by a
// pane of that window on the GPU renderer and shared by its panes; after a failure its glass
// stays frosted.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QQuickWindow;

namespace tw::ui {

// The parts of the program a pane may need (a mask); each pane runs the cheapest build that
// keeps the parts it uses.
enum GlassPart : unsigned {
  kGlassGoo = 1,     // the goo outline, cut by the program
  kGlassShine = 2,   // the rim shine
  kGlassExtras = 4,  // halo, spread, dispersion, warp and glow
};
inline constexpr unsigned kGlassAllParts = kGlassGoo | kGlassShine | kGlassExtras;

// The compiled shader packs of the program, as resource paths the material shader reads.
struct GlassShaders {
  QString vertex;
  QString fragment;  // the build with every part
  // Smaller builds, by the parts they keep; empty where none was built.
  std::array<QString, kGlassAllParts + 1> builds{};
  // The build for `parts`: the cheapest one that keeps them all, else `fragment`.
  const QString& build(unsigned parts) const;
  // The parts of the build that `build(parts)` returns.
  unsigned buildParts(unsigned parts) const;
};

class GlassProgram : public QObject {
  Q_OBJECT

 public:
  using Ready = std::function<void()>;
  using Loader = std::function<std::optional<GlassShaders>(QString* error)>;

  // The window's program, made on the first call and owned by the window. UI thread.
  static GlassProgram& of(QQuickWindow& window);
  // The window's program when one was made, else none; also read during the scene graph's
  // sync, while the UI thread waits.
  static GlassProgram* find(const QQuickWindow* window);

  // The program when loaded; otherwise none, and `ready` (keyed by `owner`, registered once) is
  // called when the load completes. Without the GPU renderer nothing is loaded.
  const GlassShaders* request(const void* owner, Ready ready, bool gpuRenderer);
  // Withdraws a waiting owner's callback (a pane that goes while the load is pending).
  void forget(const void* owner);

  bool failed() const { return failed_; }
  bool loading() const { return loading_; }
  size_t waiting() const { return waiting_.size(); }

  // Tests swap the loader and start over.
  void resetForTest(Loader loader);
  // Reads the compiled shaders from the module's resources.
  static std::optional<GlassShaders> loadFromResources(QString* error);

 private:
  explicit GlassProgram(QQuickWindow* window);
  void finish();

  Loader loader_;
  std::optional<GlassShaders> program_;
  bool loading_ = false;
  bool failed_ = false;
  std::vector<std::pair<const void*, Ready>> waiting_;
  int generation_ = 0;
};

}  // namespace tw::ui
