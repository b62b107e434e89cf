#include "viewkit/target_icon_image.h"

#include <QPainter>
#include <QPointer>
#include <QtGlobal>

#include <list>
#include <optional>
#include <unordered_map>

#include "base/common_print.h"
#include "base/text_ext.h"
#include "common/icons/group_monogram.h"
#include "common/icons/icon_text.h"
#include "platform/async/task_pool.h"
#include "platform/async/worker_pool.h"
#include "providers/icons/target_icons.h"
#include "ui/layout/scope_node.h"
#include "viewkit/container_scope.h"
#include "viewkit/target_icon_decode.h"

namespace tw::ui {

namespace {

// Decoded pictures by icon text, kept while their bytes are the same instance, so an unchanged
// re-download is not decoded again. 64 pictures of at most 192 × 192 are under 10 MiB.
class DecodedIcons {
 public:
  static DecodedIcons& instance() {
    static DecodedIcons cache;
    return cache;
  }
  const QImage* find(const std::string& text, const QByteArray& bytes) {
    const auto it = index_.find(text);
    if (it == index_.end() || it->second->bytes.constData() != bytes.constData()) return nullptr;
    entries_.splice(entries_.end(), entries_, it->second);
    return &it->second->image;
  }
  void store(const std::string& text, const QByteArray& bytes, QImage image) {
    if (const auto it = index_.find(text); it != index_.end()) {
      entries_.erase(it->second);
      index_.erase(it);
    }
    entries_.push_back({text, bytes, std::move(image)});
    index_[text] = std::prev(entries_.end());
    if (entries_.size() > kMax) {
      index_.erase(entries_.front().text);
      entries_.pop_front();
    }
  }

 private:
  static constexpr std::size_t kMax = 64;
  struct Entry {
    std::string text;
    QByteArray bytes;
    QImage image;
  };
  std::list<Entry> entries_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

std::shared_ptr<TargetIconStore> storeOf(state::Container* container) {
  if (!container) return nullptr;
  try {
    return container->read(targetIconStoreProvider);
  } catch (const std::exception& e) {
    // A missing binding is a build fault: said once, then every icon draws its fallback.
    static bool said = false;
    if (!said)
      commonPrint().log(std::string("Target icons are not available: ") + e.what(),
                        LogLevel::warning);
    said = true;
    return nullptr;
  }
}

// A vector icon within its bounds may still take tens of megabytes while it is parsed and
// drawn: they are decoded one at a time, so a page of them costs one, whatever the icons.
async::TaskPool& svgDecodes() {
  static async::TaskPool pool(1);
  return pool;
}

async::Future<QImage> decodeAsync(const std::string& text, const QByteArray& bytes) {
  if (const QImage* held = DecodedIcons::instance().find(text, bytes))
    return async::makeReadyFuture(QImage(*held));
  const bool svg = isSvg(text);
  // Named or not, a vector text waits its turn.
  const bool vector = svg || bytes.left(4096).contains("<svg");
  auto decode = [bytes, svg] {
    return async::WorkerPool::shared().run([bytes, svg] { return decodeIconImage(bytes, svg); });
  };
  return (vector ? svgDecodes().run(decode) : decode()).then([text, bytes](const QImage& image) {
    if (!image.isNull()) DecodedIcons::instance().store(text, bytes, image);
    return image;
  });
}

}  // namespace

TargetIconImage::TargetIconImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

TargetIconImage::~TargetIconImage() = default;

void TargetIconImage::setIcon(const QString& icon) {
  if (icon == icon_) return;
  icon_ = icon;
  emit iconChanged();
  if (complete_) load();
}

void TargetIconImage::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  emit nameChanged();
}

QString TargetIconImage::monogram() const { return groupMonogram(name_); }

void TargetIconImage::setContainer(state::Container* container) {
  container_ = container;
  complete_ = true;
  load();
}

void TargetIconImage::componentComplete() {
  QQuickPaintedItem::componentComplete();
  complete_ = true;
  if (container_) {
    load();
    return;
  }
  if (ScopedContainer* scope = ContainerScope::at(this)) {
    container_ = &scope->container();
    load();
    return;
  }
  // Not in its tree yet (a delegate being made): the fallback until it lands under a scope.
  load();
  ScopeNode* node = ScopeNode::of(this);
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(node, &ScopeNode::changed, this, [this, connection](ScopeKey key) {
    if (key != ScopeKey::container) return;
    if (ScopedContainer* scope = ContainerScope::at(this)) {
      disconnect(*connection);
      container_ = &scope->container();
      load();
    }
  });
}

void TargetIconImage::load() {
  load_ = std::make_shared<int>(0);  // earlier loads see theirs expire
  image_ = QImage();
  gotBytes_ = false;
  const std::string text = icon_.toStdString();
  const IconTextKind kind = iconTextKind(text);
  auto store = kind == IconTextKind::embedded || kind == IconTextKind::remote ? storeOf(container_)
                                                                              : nullptr;
  if (!store) {
    setStatus(Status::Fallback);
    update();
    return;
  }
  setStatus(Status::Loading);
  std::weak_ptr<int> current = load_;
  QPointer<TargetIconImage> self(this);
  if (kind == IconTextKind::embedded) {
    // Decoded on a worker: a data URI may be megabytes of text.
    store->embedded(text)
        .then([self, current](const std::optional<QByteArray>& bytes) {
          if (!self || current.expired()) return;
          if (!bytes) {
            self->setStatus(Status::Fallback);
            return;
          }
          self->show(*bytes, false);
        })
        .ignore();
    return;
  }
  if (const auto held = store->heldRemote(text)) show(*held, true);
  store->loadRemote(
      text,
      [self, current](const QByteArray& bytes) {
        if (!self || current.expired()) return;
        self->show(bytes, true);
      },
      [self, current] {
        if (!self || current.expired()) return;
        if (!self->gotBytes_) self->setStatus(Status::Fallback);
      });
}

void TargetIconImage::show(const QByteArray& bytes, bool remote) {
  gotBytes_ = true;
  const std::string text = icon_.toStdString();
  std::weak_ptr<int> current = load_;
  QPointer<TargetIconImage> self(this);
  decodeAsync(text, bytes)
      .then([self, current, text, remote](const QImage& image) {
        if (!self || current.expired()) return;
        if (image.isNull()) {
          // Bytes that do not draw are dropped, so the next showing fetches them again.
          if (remote)
            if (auto store = storeOf(self->container_)) store->forgetRemote(text);
          if (self->image_.isNull()) self->setStatus(Status::Fallback);
          return;
        }
        self->image_ = image;  // gapless: the previous picture stays until this one is ready
        self->setStatus(Status::Ready);
        self->update();
      })
      .ignore();
}

void TargetIconImage::setStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  emit statusChanged();
  update();
}

void TargetIconImage::paint(QPainter* painter) {
  if (status_ != Status::Ready || image_.isNull()) return;
  const QSizeF box = size();
  const QSizeF drawn = QSizeF(image_.size()).scaled(box, Qt::KeepAspectRatio);
  const QRectF target((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2,
                      drawn.width(), drawn.height());
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->drawImage(target, image_);
}

void precacheTargetIcons(state::Container& container, const std::vector<std::string>& texts) {
  auto store = storeOf(&container);
  if (!store) return;
  store
      ->precache(texts,
                 [](const std::string& url, QByteArray bytes) {
                   return decodeAsync(url, bytes).then([](const QImage&) {});
                 })
      .ignore();
}

}  // namespace tw::ui

#include "moc_target_icon_image.cpp"
