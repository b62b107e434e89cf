// DocumentLines: a lazy read-only view of a controller's lines for completion sources, kept in
// chunks of 256 lines as they are first read; a chunk shows the document as it was then. A
// walk that goes on in one direction reads ever longer spans (up to 64 chunks) in one call
// each, as one text, so passing over a long list costs a few native calls, not one per line.
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "penwright/controller.h"
#include "penwright/thresholds.h"

namespace tw::penwright {

class DocumentLines {
 public:
  static constexpr int kMaxSpanChunks = 64;

  explicit DocumentLines(const PenwrightController& controller)
      : controller_(controller), length_(controller.lineCount()) {}

  int length() const { return length_; }
  // Throws std::out_of_range outside [0, length).
  QStringView view(int index) {
    const Chunk& c = chunkOf(index);
    const int k = index - c.first;
    const int begin = std::min(c.starts[k], static_cast<int>(c.text.size()));
    return QStringView(c.text).mid(begin, std::max(0, c.starts[k + 1] - 1 - begin));
  }
  // The same line as a string of its own, made on first asking.
  const QString& operator[](int index) {
    const QStringView line = view(index);
    auto it = strings_.find(index);
    if (it == strings_.end()) it = strings_.emplace(index, line.toString()).first;
    return it->second;
  }
  // Native reads so far, each one span of whole chunks.
  int fetchedChunks() const { return reads_; }

 private:
  struct Chunk {
    int first = 0;
    QString text;             // the span's text, shared by its chunks
    std::vector<int> starts;  // per line of the chunk, its start in text; one more at the end
  };

  const Chunk& chunkOf(int index) {
    if (index < 0 || index >= length_)
      throw std::out_of_range("line " + std::to_string(index) + " of " + std::to_string(length_));
    const int chunk = index / kLinesChunk;
    if (auto it = chunks_.find(chunk); it != chunks_.end()) return it->second;
    fetchAround(chunk);
    return chunks_.at(chunk);
  }

  // Reads the missing chunk and, when the walk is going on past a fetched neighbour, more of
  // the chunks ahead of it, doubling the span each time.
  void fetchAround(int chunk) {
    const int lastChunk = (length_ - 1) / kLinesChunk;
    const bool down = chunks_.count(chunk - 1) > 0;
    const bool up = !down && chunks_.count(chunk + 1) > 0;
    int from = chunk, to = chunk;  // chunks, both included
    if (down || up) {
      run_ = std::min(run_ * 2, kMaxSpanChunks);
      for (int n = 1; n < run_; ++n) {
        const int next = down ? to + 1 : from - 1;
        if (next < 0 || next > lastChunk || chunks_.count(next)) break;
        (down ? to : from) = next;
      }
    } else {
      run_ = 1;
    }
    const int firstLine = from * kLinesChunk;
    const int endLine = std::min((to + 1) * kLinesChunk, length_);
    const int start = controller_.getLineStartOffset(firstLine);
    const int end =
        endLine < length_ ? controller_.getLineStartOffset(endLine) - 1 : controller_.length();
    const QString text = controller_.documentSubstring(start, end);
    ++reads_;
    int at = 0;
    for (int c = from; c <= to; ++c) {
      Chunk& out = chunks_[c];
      out.first = c * kLinesChunk;
      out.text = text;
      const int lines = std::min(kLinesChunk, length_ - out.first);
      out.starts.reserve(static_cast<std::size_t>(lines) + 1);
      for (int l = 0; l < lines; ++l) {
        out.starts.push_back(at);
        const auto feed = text.indexOf(u'\n', at);
        at = feed < 0 ? static_cast<int>(text.size()) + 1 : static_cast<int>(feed) + 1;
      }
      out.starts.push_back(at);
    }
  }

  const PenwrightController& controller_;
  int length_;
  int run_ = 1;
  int reads_ = 0;
  std::unordered_map<int, Chunk> chunks_;
  std::unordered_map<int, QString> strings_;
};

}  // namespace tw::penwright
