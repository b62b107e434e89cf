// SlideOnMove: the root of an animated list's row that, after each change of the list, compares
// where the row stood in the content with where it stands now and slides a row that moved by a
// pixel or more from its old place to its new one over 300 ms (ease-out cubic).
// The list sets `generation` before a change and `placed` once it has laid the change out.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace tw::ui {

class Ticker;

namespace rowSlide {
// The start of a slide: where the row was drawn minus where it now stands; none below a pixel.
std::optional<double> startOf(double before, double now, double currentTranslation);
// The shift at progress t of a slide from `from`; none (drawn in place) below half a pixel.
double translationAt(double from, double t);
}  // namespace rowSlide

class SlideOnMove : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int generation READ generation WRITE setGeneration NOTIFY generationChanged FINAL)
  // The generation the list has laid out: a row still waiting for it did not move.
  Q_PROPERTY(int placed READ placed WRITE setPlaced NOTIFY placedChanged FINAL)
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
  // The vertical shift to draw the row with (bind a Translate to it).
  Q_PROPERTY(double translation READ translation NOTIFY translationChanged FINAL)

 public:
  explicit SlideOnMove(QQuickItem* parent = nullptr);
  ~SlideOnMove() override;

  int generation() const { return generation_; }
  void setGeneration(int g);
  int placed() const { return placed_; }
  void setPlaced(int g);
  int duration() const { return durationMs_; }
  void setDuration(int ms);
  double translation() const;
  // Forgets where the row stood and stops its slide: a row taken up again for another entry
  // (delegate reuse) starts where it is put.
  Q_INVOKABLE void forget();

 signals:
  void generationChanged();
  void placedChanged();
  void durationChanged();
  void translationChanged();

 protected:
  void geometryChange(const QRectF& next, const QRectF& old) override;

 private:
  void settlePending();
  void tick(std::int64_t elapsedUs);

  std::unique_ptr<Ticker> ticker_;
  std::optional<double> pendingFrom_;
  double from_ = 0;
  double t_ = 1;
  int generation_ = 0;
  int placed_ = 0;
  int durationMs_ = 300;
};

}  // namespace tw::ui
