// releaseOffThread: lets go of the values a list replaced without the GUI thread paying for
// freeing them: plain data (text, numbers, maps and lists of them) is freed on a pool thread,
// anything else (script values, handles of objects, pixmaps) comes back to the GUI thread.
#pragma once

#include <QVariant>
#include <QVariantList>
#include <vector>

namespace tw::ui {

// True when freeing `value` touches only data that any thread may free.
bool freesOnAnyThread(const QVariant& value);

// Takes the values and returns at once. Without an application they are freed here and now.
void releaseOffThread(std::vector<QVariant> values);
// The same for a list whose values others may hold too: losing a reference still touches each
// value, a cache miss per row of a long list.
void releaseOffThread(QVariantList values);

}  // namespace tw::ui
