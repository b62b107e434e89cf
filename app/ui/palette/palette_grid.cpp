/*
 * Paints the colour table and writes the picked cell's colour to the holder. Painting and picking
 * divide the box the same way over the same table, so the colour under the pointer is the one
 * stored; the holder's change then triggers the repaint that moves the ring.
 */
#include "ui/palette/palette_grid.h"

#include <QPainter>

#include "ui/shape/superellipse.h"

namespace tw::ui {

void PaletteGrid::pick(double x, double y, double w, double h) {
  const palette::GridCell cell = palette::gridCellAt(x, y, w, h);
  // Needs a holder; pickAt() checks for one before it calls this.
  holder_->setArgb(palette::gridRows()[cell.row][cell.column]);
}

void PaletteGrid::paint(QPainter* p) {
  const auto& rows = palette::gridRows();
  const double w = width(), h = height();
  const double cw = w / static_cast<double>(rows.front().size()), ch = h / rows.size();
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setClipPath(roundedSuperellipse(QRectF(0, 0, w, h), CornerRadii::all(8)));
  p->setRenderHint(QPainter::Antialiasing, false);
  // Each cell reaches half a unit into its neighbours so that fractional cell sizes leave no gaps;
  // the clip cuts the overhang at the outer edge.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      p->fillRect(QRectF(c * cw, r * ch, cw + 0.5, ch + 0.5), QColor::fromRgba(rows[r][c]));
  p->restore();
  if (!holder_) return;
  const auto current = static_cast<color::Argb>(holder_->argb());
  if (const auto cell = palette::markedCell(current)) {
    // The inset is half the pen's width of 3, which keeps the whole ring inside its cell.
    const QRectF box =
        QRectF(cell->column * cw, cell->row * ch, cw, ch).adjusted(1.5, 1.5, -1.5, -1.5);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(palette::isLight(current) ? Qt::black : Qt::white, 3));
    p->setBrush(Qt::NoBrush);
    p->drawPath(roundedSuperellipse(box, CornerRadii::all(4)));
  }
}

}  // namespace tw::ui

#include "moc_palette_grid.cpp"
