/*
 * Checks the shader packs, picks a build for a set of parts, and hands one loaded program to the
 * panes of a window. A first request queues its owner and posts finish() to the event loop;
 * finish() runs the loader and then calls the waiting callbacks, or records the failure. After a
 * failure, requests return null without loading again until resetForTest() clears the state.
 */
#include "ui/glass/glass_program.h"

#include <QFile>
#include <QMetaObject>
#include <QQuickWindow>
#include <QtDebug>
#include <algorithm>

namespace tw::ui {

namespace {

constexpr auto kVertex = ":/qt/qml/Tarnwick/Ui/shaders/liquid_glass.vert.qsb";
constexpr auto kFragment = ":/qt/qml/Tarnwick/Ui/shaders/liquid_glass.frag.qsb";
// The smaller builds and the parts each keeps.
constexpr std::pair<unsigned, const char*> kBuilds[] = {
    {kGlassGoo | kGlassShine, ":/qt/qml/Tarnwick/Ui/shaders/liquid_glass_lean.frag.qsb"},
    {kGlassShine | kGlassExtras, ":/qt/qml/Tarnwick/Ui/shaders/liquid_glass_rim.frag.qsb"},
    {kGlassShine, ":/qt/qml/Tarnwick/Ui/shaders/liquid_glass_rim_lean.frag.qsb"},
    {kGlassExtras, ":/qt/qml/Tarnwick/Ui/shaders/liquid_glass_box.frag.qsb"},
    {0, ":/qt/qml/Tarnwick/Ui/shaders/liquid_glass_box_lean.frag.qsb"},
};

// A shader pack starts with its compressed length; an empty or truncated file is no program.
std::optional<QString> readShader(const char* path, QString* error) {
  const QString name = QString::fromLatin1(path);
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot open %1").arg(name);
    return std::nullopt;
  }
  if (file.size() < 16) {
    *error = QStringLiteral("%1 is not a shader pack").arg(name);
    return std::nullopt;
  }
  // The path is returned, not the contents; the file is opened just to check that it exists and
  // has a plausible size.
  return name;
}

// What a build's parts cost a pixel, the goo outline most, the shine least.
int glassBuildCost(unsigned parts) {
  // The weights are distinct powers of two, so no two part sets tie, and goo alone (4) costs more
  // than extras and shine together (3).
  return (parts & kGlassGoo ? 4 : 0) + (parts & kGlassExtras ? 2 : 0) +
         (parts & kGlassShine ? 1 : 0);
}

}  // namespace

// Bits outside the known parts are dropped so the mask can index builds. A build qualifies if it
// keeps at least the wanted parts: goo alone takes the goo and shine build (cost 5 against 7),
// while goo with extras falls back to the full one when no smaller build has both.
unsigned GlassShaders::buildParts(unsigned parts) const {
  parts &= kGlassAllParts;
  unsigned best = kGlassAllParts;
  for (unsigned b = 0; b < builds.size(); ++b) {
    if ((b & parts) == parts && !builds[b].isEmpty() && glassBuildCost(b) < glassBuildCost(best))
      best = b;
  }
  return best;
}

const QString& GlassShaders::build(unsigned parts) const {
  const unsigned b = buildParts(parts);
  // The full set is served by `fragment`; loadFromResources leaves its entry in builds empty.
  return b == kGlassAllParts || builds[b].isEmpty() ? fragment : builds[b];
}

GlassProgram::GlassProgram(QQuickWindow* window)
    : QObject(window), loader_(&GlassProgram::loadFromResources) {}

GlassProgram& GlassProgram::of(QQuickWindow& window) {
  if (GlassProgram* program = find(&window)) return *program;
  // The constructor makes the window the parent, which both deletes the program with the window
  // and lets find() return it next time.
  return *new GlassProgram(&window);
}

GlassProgram* GlassProgram::find(const QQuickWindow* window) {
  return window ? window->findChild<GlassProgram*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::optional<GlassShaders> GlassProgram::loadFromResources(QString* error) {
  auto vertex = readShader(kVertex, error);
  if (!vertex) return std::nullopt;
  auto fragment = readShader(kFragment, error);
  if (!fragment) return std::nullopt;
  GlassShaders shaders{*vertex, *fragment};
  // A smaller build that is missing leaves its panes on a larger one.
  for (const auto& [parts, path] : kBuilds) {
    // A smaller build is optional, so its error is dropped rather than reported through the
    // caller's `error`.
    QString ignored;
    if (auto build = readShader(path, &ignored)) shaders.builds[parts] = *build;
  }
  return shaders;
}

const GlassShaders* GlassProgram::request(const void* owner, Ready ready, bool gpuRenderer) {
  // Checked before the renderer flag, so a caller can pass gpuRenderer false to get a loaded
  // program without ever starting a load. The pointer refers to program_ and goes stale when that
  // is reset.
  if (program_) return &*program_;
  if (failed_ || !gpuRenderer) return nullptr;
  const bool known = std::any_of(waiting_.begin(), waiting_.end(),
                                 [owner](const auto& w) { return w.first == owner; });
  // An owner already waiting keeps its first callback; the new one is discarded.
  if (!known) waiting_.emplace_back(owner, std::move(ready));
  if (!loading_) {
    loading_ = true;
    // The load completes on a later turn of the event loop, as it would from an asset store.
    const int generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
          // A call queued before resetForTest() carries an older generation and is ignored, so it
          // cannot finish a load begun after the reset.
          if (generation == generation_) finish();
        },
        Qt::QueuedConnection);
  }
  return nullptr;
}

void GlassProgram::finish() {
  QString error;
  program_ = loader_(&error);
  loading_ = false;
  // The list is moved out first, so a callback that calls forget() does not change the vector
  // being walked. program_ and loading_ are already set by then, so a callback that calls
  // request() gets the program at once. On failure the callbacks are dropped uncalled.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  if (!program_) {
    failed_ = true;
    qCritical().noquote() << "The glass program did not load; glass stays frosted:" << error;
    return;
  }
  for (auto& [owner, ready] : waiting) {
    if (ready) ready();
  }
}

void GlassProgram::forget(const void* owner) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [owner](const auto& w) { return w.first == owner; }),
                 waiting_.end());
}

void GlassProgram::resetForTest(Loader loader) {
  loader_ = std::move(loader);
  program_.reset();
  loading_ = false;
  failed_ = false;
  waiting_.clear();
  ++generation_;
}

}  // namespace tw::ui

#include "moc_glass_program.cpp"
