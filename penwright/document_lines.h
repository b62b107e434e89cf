// DocumentLines: a lazy read-only view of a controller's lines for completion sources, fetched
// 256 lines at a time as they are first read; a chunk shows the document as it was then.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "penwright/controller.h"
#include "penwright/thresholds.h"

namespace tw::penwright {

class DocumentLines {
 public:
  explicit DocumentLines(const PenwrightController& controller)
      : controller_(controller), length_(controller.lineCount()) {}

  int length() const { return length_; }
  // Throws std::out_of_range outside [0, length).
  const QString& operator[](int index) {
    if (index < 0 || index >= length_)
      throw std::out_of_range("line " + std::to_string(index) + " of " + std::to_string(length_));
    const int chunk = index / kLinesChunk;
    auto it = chunks_.find(chunk);
    if (it == chunks_.end()) {
      const int start = chunk * kLinesChunk;
      it = chunks_
               .emplace(chunk,
                        controller_.getLinesRange(start, std::min(start + kLinesChunk, length_)))
               .first;
    }
    return it->second[index % kLinesChunk];
  }
  int fetchedChunks() const { return static_cast<int>(chunks_.size()); }

 private:
  const PenwrightController& controller_;
  int length_;
  std::unordered_map<int, QStringList> chunks_;
};

}  // namespace tw::penwright
