// The rules of the text inputs: input formatters, the input dialog's first action, the search
// field's trailing slot and the text loupe's placement; for QML through the InputRules singleton.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tw::ui {

// Caller formatters run first, then the length limit (in characters, surrogate pairs kept whole).
struct InputFormat {
  bool digitsOnly = false;
  std::optional<int> maxLength;
};
QString applyInputFormat(const QString& text, const InputFormat& format);
inline constexpr int kSearchLimit = 256;

// Reset while a reset value is given and the text differs from it; Cancel otherwise.
enum class InputDialogFirstAction { cancel, reset };
InputDialogFirstAction inputDialogFirstAction(const QString& text,
                                              const std::optional<QString>& resetValue);

struct SearchTrailing {
  bool clearButton = false;  // 49 wide
  double gap = 0;            // 8 after a trailing control while empty
  double endInset = 12;      // the content's end inset when the slot is empty
};
SearchTrailing searchTrailing(bool empty, bool hasTrailing);

struct LoupePlacement {
  QPointF topLeft;
  double focalShift = 0;  // from the loupe's reference line to the caret's centre
};
inline constexpr double kLoupeWidth = 80;
inline constexpr double kLoupeHeight = 47.5;
inline constexpr double kLoupeLift = 26;
LoupePlacement loupePlacement(const QRectF& caret, QPointF gesture, double screenWidth);

class InputRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The search field's default height: that of the bar-sized tonal buttons beside it.
  Q_PROPERTY(double barHeight READ barHeight CONSTANT FINAL)

 public:
  using QObject::QObject;
  double barHeight() const;
  // maxLength below 0: no limit.
  Q_INVOKABLE QString format(const QString& text, bool digitsOnly, int maxLength) const;
  Q_INVOKABLE bool offersReset(const QString& text, bool hasResetValue,
                               const QString& resetValue) const;
  Q_INVOKABLE QPointF loupeTopLeft(const QRectF& caret, const QPointF& gesture,
                                   double screenWidth) const {
    return loupePlacement(caret, gesture, screenWidth).topLeft;
  }
  Q_INVOKABLE double loupeFocalShift(const QRectF& caret, const QPointF& gesture,
                                     double screenWidth) const {
    return loupePlacement(caret, gesture, screenWidth).focalShift;
  }
};

}  // namespace tw::ui
