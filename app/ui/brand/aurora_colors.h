// The brand's aurora colours, shared by every aurora decoration and the wordmark.
#pragma once

#include <QColor>

namespace tw::ui::aurora {

inline QColor green() { return QColor::fromRgba(0xFF5EE0B9); }
inline QColor deepGreen() { return QColor::fromRgba(0xFF12876C); }
inline QColor gold() { return QColor::fromRgba(0xFFD9B25F); }

}  // namespace tw::ui::aurora
