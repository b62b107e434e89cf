/*
 * Owns one native rope handle and passes edits and queries to it, converting between QString and
 * the library's UTF-8 strings. Building from held bytes picks a single call or a chunked upload by
 * size, while opening a path leaves the reading to the library. Both are coroutines that translate
 * library errors into the editor's own types and wrap the resulting handle in a Rope. Length and
 * line count are fetched on first use and dropped by insert and remove. Disposal ends the object's
 * use and lowers a process-wide count.
 */
#include "penwright/rope.h"

#include <QStringView>
#include <algorithm>
#include <atomic>
#include <string>

#include "penwright/errors.h"
#include "penwright/text_offsets.h"
#include "penwright/thresholds.h"
#include "quor_api/binding/rope_bridge.h"

namespace tw::penwright {

namespace {

constexpr qsizetype kInsertPiece = qsizetype{1} << 20;  // UTF-16 units

std::string std8(const QString& text) { return text.toStdString(); }
QString fromStd(const std::string& text) { return QString::fromStdString(text); }

std::shared_ptr<Rope> wrapRope(std::shared_ptr<quor::RopeBridgeImpl> bridge) {
  return std::make_shared<Rope>(std::move(bridge));
}

// UTF-8 bytes and what keeps them alive until the rope is built.
struct HeldBytes {
  std::shared_ptr<const void> owner;
  const std::uint8_t* data;
  std::size_t size;
};

// Builds the rope by a chunked upload; the upload handle is released on every road.
async::Future<std::shared_ptr<quor::RopeBridgeImpl>> uploadRope(HeldBytes bytes) {
  auto handle = quor::RopeUpload::newUpload(bytes.size);
  try {
    for (const auto& [offset, size] : uploadPlan(bytes.size)) {
      // Each push is awaited before the next begins, so the slices arrive in plan order with one
      // in flight at a time.
      auto pushed = handle->push(bytes.data + offset, size);
      co_await pushed;
    }
    auto finished = handle->finish();
    auto rope = co_await finished;
    handle->dispose();
    co_return rope;
  } catch (...) {
    // The error is rethrown unchanged after the release, so ropeFromBytes can still turn a library
    // error into FormatError.
    handle->dispose();
    throw;
  }
}

// Takes the bytes by value: the coroutine frame then holds the owner across each await, and the
// raw data pointer stays readable until the rope is built.
async::Future<std::shared_ptr<Rope>> ropeFromBytes(HeldBytes bytes) {
  try {
    if (bytes.size <= kSingleCallBytes) {
      auto built = quor::RopeBridge::fromUtf8(bytes.data, bytes.size);
      auto rope = co_await built;
      co_return wrapRope(std::move(rope));
    }
    auto built = uploadRope(bytes);
    auto rope = co_await built;
    co_return wrapRope(std::move(rope));
  } catch (const quor::EditorOpenError& e) {
    throw FormatError(e.message());
  }
}

// The path is a copy because the caller's string may be gone when the coroutine resumes, and the
// catch block still needs it for the error.
async::Future<std::shared_ptr<Rope>> openRope(QString path) {
  try {
    auto opened = quor::RopeBridge::openFile(std8(path));
    auto rope = co_await opened;
    co_return wrapRope(std::move(rope));
  } catch (const quor::EditorOpenError& e) {
    switch (e.kind) {
      case quor::EditorOpenErrorKind::notFound:
        throw PathNotFoundError(path, e.message());
      case quor::EditorOpenErrorKind::notUtf8:
        throw FormatError(e.message());
      case quor::EditorOpenErrorKind::unreadable:
        break;
    }
    throw FileSystemError(e.message(), path);
  }
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> uploadPlan(std::size_t total) {
  std::vector<std::pair<std::size_t, std::size_t>> plan;
  if (total <= kSingleCallBytes) return plan;
  // The last slice takes what is left: a total of two and a half chunks, if above the single-call
  // limit, gives three slices.
  for (std::size_t at = 0; at < total; at += kUploadChunkBytes)
    plan.emplace_back(at, std::min(kUploadChunkBytes, total - at));
  return plan;
}

namespace {
std::atomic<int> liveRopes{0};
}

Rope::Rope(std::shared_ptr<quor::RopeBridgeImpl> bridge) : bridge_(std::move(bridge)) {
  // A Rope made without a handle is not counted, which matches dispose(): it returns early in that
  // case and lowers nothing.
  if (bridge_) ++liveRopes;
}

int Rope::liveCount() { return liveRopes.load(); }

Rope::~Rope() { dispose(); }

std::shared_ptr<Rope> Rope::create(const QString& text) {
  return wrapRope(quor::RopeBridge::create(std8(text)));
}

async::Future<std::shared_ptr<Rope>> Rope::fromHeldUtf8(std::shared_ptr<const void> owner,
                                                        const std::uint8_t* data,
                                                        std::size_t size) {
  return ropeFromBytes({std::move(owner), data, size});
}

async::Future<std::shared_ptr<Rope>> Rope::openFile(const QString& path) { return openRope(path); }

int Rope::length() const {
  if (!length_) length_ = static_cast<int>(bridge_->lenChars());
  return *length_;
}

int Rope::lineCount() const {
  if (!lineCount_) lineCount_ = static_cast<int>(bridge_->lenLines());
  return *lineCount_;
}

void Rope::insert(int offset, const QString& text) {
  // A large text (a paste) goes in a piece at a time, so its UTF-8 form and the call's copy of it
  // are never the whole text at once beside the text itself.
  std::uint64_t at = static_cast<std::uint64_t>(offset);
  for (qsizetype from = 0; from < text.size();) {
    qsizetype n = std::min(kInsertPiece, text.size() - from);
    // A piece never ends between the halves of a surrogate pair.
    if (from + n < text.size() && text[from + n - 1].isHighSurrogate()) ++n;
    const QStringView piece = QStringView(text).mid(from, n);
    const QByteArray utf8 = piece.toUtf8();
    bridge_->insert(at, std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // The rope counts scalars, the loop UTF-16 units: for a piece of "a" and one surrogate pair,
    // `at` moves by 2 and `from` by 3.
    at += static_cast<std::uint64_t>(TextOffsets::scalarLength(piece));
    from += n;
  }
  length_.reset();
  lineCount_.reset();
}

void Rope::remove(int start, int end) {
  bridge_->remove(static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(end));
  length_.reset();
  lineCount_.reset();
}

QString Rope::substring(int start, int end) const {
  // A negative end means up to the end of the text: in a rope of 10 scalars, substring(4) reads
  // from 4 to 10.
  const int stop = end < 0 ? length() : end;
  if (stop <= start) return {};
  return fromStd(
      bridge_->slice(static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(stop)));
}

std::string Rope::substringUtf8(int start, int end) const {
  // No such shorthand here: with a start of 0 or more, a negative end gives an empty string,
  // unlike in substring().
  if (end <= start) return {};
  return bridge_->slice(static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(end));
}

QString Rope::getText() const { return fromStd(bridge_->getText()); }

QString Rope::getLineText(int line) const {
  return fromStd(bridge_->line(static_cast<std::uint64_t>(line)));
}

int Rope::getLineStartOffset(int line) const {
  return static_cast<int>(bridge_->lineToChar(static_cast<std::uint64_t>(line)));
}

int Rope::getLineAtOffset(int offset) const {
  return static_cast<int>(bridge_->charToLine(static_cast<std::uint64_t>(offset)));
}

QStringList Rope::cachedLinesRange(int startLine, int endLine) const {
  QStringList out;
  if (endLine <= startLine) return out;
  const auto lines = bridge_->cachedLinesRange(static_cast<std::uint64_t>(startLine),
                                               static_cast<std::uint64_t>(endLine));
  out.reserve(static_cast<qsizetype>(lines.size()));
  for (const auto& l : lines) out.push_back(fromStd(l));
  return out;
}

// The snapshot is a Rope of its own, with empty caches, its own place in liveCount() and its own
// disposal.
std::shared_ptr<Rope> Rope::snapshot() const { return wrapRope(bridge_->snapshot()); }

async::Future<std::vector<std::uint8_t>> Rope::utf8Bytes() const { return bridge_->utf8Bytes(); }

bool Rope::sameText(const Rope& other, int spliceStart, int spliceLength,
                    const QString& spliceText) const {
  return bridge_->sameText(*other.bridge_, static_cast<std::uint64_t>(spliceStart),
                           static_cast<std::uint64_t>(spliceLength), std8(spliceText));
}

void Rope::dispose() {
  // Lets an explicit dispose() be followed by the destructor's: the handle is released and the
  // count lowered once.
  if (!bridge_) return;
  bridge_->dispose();
  bridge_.reset();
  --liveRopes;
}

}  // namespace tw::penwright
