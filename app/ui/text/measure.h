// Measure: lays text out off screen at the client's text scale, so rows and chips can size
// themselves before layout; results are cached (512 entries per cache, then emptied).
#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <unordered_map>

#include "ui/text/app_text_style.h"

namespace tw::ui {

// A text to measure: its string, style, line limit and direction (LTR when absent).
struct TextSpec {
  QString text;
  TextStyle style;
  std::optional<int> maxLines;
  std::optional<Qt::LayoutDirection> direction;
  bool operator==(const TextSpec&) const = default;
};

class Measure : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The theme manager creates the measure")
  Q_PROPERTY(double textScale READ textScale CONSTANT FINAL)
  Q_PROPERTY(double listTitleHeight READ listTitleHeight CONSTANT FINAL)
  Q_PROPERTY(double listSubtitleHeight READ listSubtitleHeight CONSTANT FINAL)
  Q_PROPERTY(double listTwoLineRowHeight READ listTwoLineRowHeight CONSTANT FINAL)
  Q_PROPERTY(double listRowHeight READ listRowHeight CONSTANT FINAL)
  Q_PROPERTY(double cardHeaderHeight READ cardHeaderHeight CONSTANT FINAL)

 public:
  static constexpr size_t kCacheLimit = 512;

  Measure(TextTheme textTheme, double textScale, QLocale locale, QObject* parent = nullptr);

  double textScale() const { return textScale_; }
  QSizeF computeTextSize(const TextSpec& spec);
  bool computeTextIsOverflow(const TextSpec& spec, double maxWidth);
  double textHeight(AppTextStyle role);

  double listTitleHeight() { return textHeight(AppTextStyle::body); }
  double listSubtitleHeight() { return textHeight(AppTextStyle::subheadline); }
  double listTwoLineRowHeight();
  double listRowHeight();
  double cardHeaderHeight() { return textHeight(AppTextStyle::headline); }

  // From QML: a role of the ramp instead of a style.
  Q_INVOKABLE QSizeF sizeOf(const QString& text, int role, bool emphasized = false,
                            int maxLines = 0);
  Q_INVOKABLE bool overflows(const QString& text, int role, double maxWidth, int maxLines = 1);
  Q_INVOKABLE double heightOf(int role) { return textHeight(appTextStyleFrom(role)); }

  const TextTheme& textTheme() const { return textTheme_; }
  const QLocale& locale() const { return locale_; }
  // Layouts run so far, for tests of the caches.
  int layoutCount() const { return layouts_; }

 private:
  struct Key {
    TextSpec spec;
    std::optional<double> maxWidth;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  template <typename V, typename F>
  V cached(std::unordered_map<Key, V, KeyHash>& cache, const Key& key, F compute);
  struct Layout {
    QSizeF size;
    bool exceeded;
  };
  Layout layOut(const TextSpec& spec, std::optional<double> maxWidth);

  TextTheme textTheme_;
  double textScale_;
  QLocale locale_;
  std::unordered_map<Key, QSizeF, KeyHash> sizes_;
  std::unordered_map<Key, bool, KeyHash> overflows_;
  QHash<int, double> heights_;
  int layouts_ = 0;
};

}  // namespace tw::ui
