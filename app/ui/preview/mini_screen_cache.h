// MiniScreenCache: the miniatures painted so far, by everything that decides their pixels (the
// schemes' colours, the look, the size in device pixels). A theme switch repaints each picture
// only once, and a switch back to a look painted before repaints none: the theme page's
// thumbnails then cost a copy of the picture. Holds the most recently used few. Painted items
// paint on a window's render thread: the cache locks.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <functional>
#include <list>
#include <utility>

#include "ui/preview/mini_screen_painter.h"

namespace tw::ui {

class MiniScreenCache {
 public:
  explicit MiniScreenCache(size_t capacity) : capacity_(capacity) {}

  // The key of a look with an optional second scheme at a size in device pixels.
  static QByteArray keyOf(const MiniScreenLook& look, const color::Scheme* second, QSize pixels,
                          double dpr);

  // The picture under `key`, painted by `paint` into a transparent image of `pixels` when the
  // cache has none.
  QImage picture(const QByteArray& key, QSize pixels, double dpr,
                 const std::function<void(QPainter&)>& paint);
  // The picture under `key`, or a null image.
  QImage find(const QByteArray& key);
  // Keeps a picture painted elsewhere (on a worker) under `key`.
  void put(const QByteArray& key, QImage picture);
  // A transparent image of `pixels` painted by `paint`; touches no cache, so any thread may.
  static QImage paintPicture(QSize pixels, double dpr, const std::function<void(QPainter&)>& paint);

  // Drops every picture (the last miniature of the window is gone).
  void clear();
  size_t size() const;
  // Pictures painted so far (each miss paints one).
  int painted() const;

  // The one the miniatures of the window share.
  static MiniScreenCache& shared();

 private:
  mutable QMutex mutex_;
  size_t capacity_;
  std::list<std::pair<QByteArray, QImage>> entries_;  // most recently used first
  int painted_ = 0;
};

}  // namespace tw::ui
