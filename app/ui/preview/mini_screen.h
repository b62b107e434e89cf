// MiniScreen: the painted miniature of the client as a QML item; with a second scheme it is the
// light/dark split (the second drawn right of a diagonal from 70 % of the top edge to 30 % of
// the bottom edge). Repaints only when an input changes, and then copies a picture of the same
// look painted before where there is one; the pictures go with the last miniature. A new look is
// painted on a worker while the miniature keeps showing the one before (a theme switch repaints
// a dozen at once, too long for one frame); only the first picture is painted in the frame. A
// miniature scrolled out of sight (outside every clipping parent, or the window) keeps its change
// for the frame it comes back into view.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/theme/color_scheme_object.h"

namespace tw::ui {

class MiniScreen : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ColorSchemeObject* scheme READ scheme WRITE setScheme NOTIFY lookChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* secondScheme READ secondScheme WRITE setSecondScheme NOTIFY
                 lookChanged FINAL)
  Q_PROPERTY(bool floating READ floating WRITE setFloating NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool glass READ glass WRITE setGlass NOTIFY lookChanged FINAL)
  Q_PROPERTY(int page READ page WRITE setPage NOTIFY lookChanged FINAL)
  // -1: no switch runs.
  Q_PROPERTY(int previousPage READ previousPage WRITE setPreviousPage NOTIFY lookChanged FINAL)
  Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool fade READ fade WRITE setFade NOTIFY lookChanged FINAL)
  // The navigation bar's rectangle in this item, for the live preview's tap regions.
  Q_PROPERTY(QRectF barRect READ barRect NOTIFY barRectChanged FINAL)
  Q_PROPERTY(int paints READ paints NOTIFY painted FINAL)
  // Rounded corners, anti-aliased, of `cornerRect` (the whole item when empty): the part a
  // scaled thumbnail shows keeps its own corners.
  Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged FINAL)
  Q_PROPERTY(QRectF cornerRect READ cornerRect WRITE setCornerRect NOTIFY lookChanged FINAL)

 public:
  explicit MiniScreen(QQuickItem* parent = nullptr);
  ~MiniScreen() override;

  ColorSchemeObject* scheme() const { return scheme_; }
  void setScheme(ColorSchemeObject* scheme);
  ColorSchemeObject* secondScheme() const { return second_; }
  void setSecondScheme(ColorSchemeObject* scheme);
  bool floating() const { return floating_; }
  void setFloating(bool on);
  bool glass() const { return glass_; }
  void setGlass(bool on);
  int page() const { return page_; }
  void setPage(int page);
  int previousPage() const { return previousPage_; }
  void setPreviousPage(int page);
  double progress() const { return progress_; }
  void setProgress(double progress);
  bool fade() const { return fade_; }
  void setFade(bool on);
  QRectF barRect() const;
  int paints() const { return paints_; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { set(cornerRadius_, radius); }
  QRectF cornerRect() const { return cornerRect_; }
  void setCornerRect(QRectF rect) { set(cornerRect_, rect); }

  void paint(QPainter* painter) override;
  // Whether any of it shows: visible, inside the window and every clipping parent.
  bool inView() const;

 signals:
  void lookChanged();
  void barRectChanged();
  void painted();

 protected:
  void geometryChange(const QRectF& now, const QRectF& before) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  template <class T>
  void set(T& field, T value) {
    if (field == value) return;
    field = value;
    emit lookChanged();
    repaint();
  }
  // update() now when it shows, else on the first frame it does.
  void repaint();
  void checkView();
  // Paints the look now set on a worker, and update()s once it is there; false when the frame
  // must paint it (no worker, no picture shown yet, or the look painted before).
  bool paintAhead();
  struct PictureOrder;
  PictureOrder orderNow(double dpr) const;

  QPointer<ColorSchemeObject> scheme_, second_;
  bool floating_ = true;
  bool glass_ = false;
  int page_ = 0;
  int previousPage_ = -1;
  double progress_ = 1;
  bool fade_ = false;
  double cornerRadius_ = 0;
  QRectF cornerRect_;
  int paints_ = 0;
  bool stale_ = false;
  QMetaObject::Connection frames_;
  // The picture drawn last, shown until the one painted on a worker (key `awaited_`) is there;
  // pictures are ordered in turn, and `shown_` is the newest drawn. All change only on the UI
  // thread or in the frame's sync, which holds the UI thread.
  QImage shown_;
  QByteArray awaited_;
  int ordered_ = 0;
  int shownOrder_ = 0;
  QPainter::RenderHints hints_ = QPainter::Antialiasing | QPainter::TextAntialiasing;
};

}  // namespace tw::ui
