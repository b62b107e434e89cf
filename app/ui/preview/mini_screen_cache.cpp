/*
 * Keeps painted pictures in a list ordered by last use, under keys made of the raw bytes of the
 * values that go into them. A hit moves its entry to the front, and additions drop entries from
 * the back beyond the capacity. The list and the counter are guarded by one mutex, while keyOf()
 * and paintPicture() touch neither and need no lock.
 */
#include "ui/preview/mini_screen_cache.h"

#include <QPainter>

namespace tw::ui {

namespace {

template <class T>
void append(QByteArray& key, const T& value) {
  // Copies the value's bytes as they lie in memory, so it suits plain values without padding or
  // pointers; structures are appended field by field.
  key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

void appendScheme(QByteArray& key, const color::Scheme* scheme) {
  append(key, scheme != nullptr);
  if (!scheme) return;
  append(key, scheme->dark);
  for (const auto& role : scheme->roles) {
    // The flag tells a missing role from one whose colour is 0, as both append 0 next.
    append(key, role.has_value());
    append(key, role.value_or(0));
  }
}

}  // namespace

QByteArray MiniScreenCache::keyOf(const MiniScreenLook& look, const color::Scheme* second,
                                  QSize pixels, double dpr) {
  QByteArray key;
  key.reserve(1024);
  appendScheme(key, look.scheme);
  appendScheme(key, second);
  append(key, look.floating);
  append(key, look.glass);
  append(key, look.page);
  append(key, look.previousPage);
  append(key, look.progress);
  append(key, look.fade);
  append(key, pixels.width());
  append(key, pixels.height());
  append(key, dpr);
  return key;
}

QImage MiniScreenCache::paintPicture(QSize pixels, double dpr,
                                     const std::function<void(QPainter&)>& paint) {
  QImage image(pixels.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
  // Set before painting, so `paint` works in logical units and must not scale by the ratio itself.
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is returned.
    QPainter p(&image);
    paint(p);
  }
  return image;
}

QImage MiniScreenCache::picture(const QByteArray& key, QSize pixels, double dpr,
                                const std::function<void(QPainter&)>& paint) {
  QMutexLocker lock(&mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first != key) continue;
    // splice() relinks the node without copying the key or the picture.
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().second;
  }
  ++painted_;
  // Painted with the mutex held: a second thread asking for the same key waits, then finds the
  // picture.
  entries_.emplace_front(key, paintPicture(pixels, dpr, paint));
  while (entries_.size() > capacity_) entries_.pop_back();
  return entries_.front().second;
}

QImage MiniScreenCache::find(const QByteArray& key) {
  QMutexLocker lock(&mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first != key) continue;
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().second;
  }
  return {};
}

void MiniScreenCache::put(const QByteArray& key, QImage picture) {
  QMutexLocker lock(&mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first != key) continue;
    // The old entry goes first, so a key stays in the list once.
    entries_.erase(it);
    break;
  }
  ++painted_;
  entries_.emplace_front(key, std::move(picture));
  while (entries_.size() > capacity_) entries_.pop_back();
}

void MiniScreenCache::clear() {
  QMutexLocker lock(&mutex_);
  entries_.clear();
}

size_t MiniScreenCache::size() const {
  QMutexLocker lock(&mutex_);
  return entries_.size();
}

int MiniScreenCache::painted() const {
  QMutexLocker lock(&mutex_);
  return painted_;
}

MiniScreenCache& MiniScreenCache::shared() {
  // The theme page shows about a dozen miniatures; room for each in two looks.
  static MiniScreenCache cache(32);
  return cache;
}

}  // namespace tw::ui
