#include "rope.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace quor::rope {

namespace {

constexpr std::uint32_t kNoLead = UINT32_MAX;

bool isIndentByte(char c) { return c == ' ' || c == '\t'; }
bool isSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The leading white space of the lines a stretch of text holds, so a search for a line indented
// less than some width skips a subtree whose lines all reach it. Counts are spaces and tabs (a
// carriage return is white space of no width); a line that is only white space is blank and has
// none.
struct Lead {
  bool feed = false;            // the stretch holds a line feed
  bool allSpace = true;         // no feed: nothing but white space
  std::uint32_t head = 0;       // spaces and tabs before the first other byte or the first feed
  bool headBlank = false;       // feed: the first feed comes before any other byte
  std::uint32_t min = kNoLead;  // least count of a line that starts after a feed here, non-blank
                                // by a byte here
  std::uint32_t tail = 0;       // feed: spaces and tabs after the last feed
  bool tailOpen = false;        // feed: only white space after the last feed

  bool operator==(const Lead&) const = default;
};

// Counts spaces and tabs from `at`; `at` ends on the first byte that is no white space.
std::uint32_t spaceRun(std::string_view t, std::size_t& at) {
  std::uint32_t count = 0;
  for (; at < t.size() && isSpaceByte(t[at]); ++at) count += isIndentByte(t[at]);
  return count;
}

Lead leadOf(std::string_view t) {
  Lead l;
  std::size_t i = 0;
  l.head = spaceRun(t, i);
  if (i == t.size()) return l;
  if (t[i] != '\n') {
    l.allSpace = false;
    i = t.find('\n', i);
    if (i == std::string_view::npos) return l;
  } else {
    l.headBlank = true;
  }
  l.feed = true;
  l.allSpace = false;
  for (;;) {  // t[i] is a feed
    std::size_t j = i + 1;
    const std::uint32_t count = spaceRun(t, j);
    if (j == t.size()) {
      l.tail = count;
      l.tailOpen = true;
      return l;
    }
    if (t[j] != '\n') {
      l.min = std::min(l.min, count);
      j = t.find('\n', j);
      if (j == std::string_view::npos) return l;
    }
    i = j;
  }
}

Lead joinLead(const Lead& a, const Lead& b) {
  if (!a.feed && !b.feed) {
    Lead r;
    r.allSpace = a.allSpace && b.allSpace;
    r.head = a.allSpace ? a.head + b.head : a.head;
    return r;
  }
  if (!a.feed) {
    Lead r = b;
    if (a.allSpace) {
      r.head = a.head + b.head;
    } else {
      r.head = a.head;
      r.headBlank = false;
    }
    return r;
  }
  Lead r = a;
  if (!b.feed) {
    if (a.tailOpen && b.allSpace) {
      r.tail += b.head;
    } else if (a.tailOpen) {
      r.min = std::min(r.min, a.tail + b.head);
      r.tail = 0;
      r.tailOpen = false;
    }
    return r;
  }
  r.min = std::min(a.min, b.min);
  if (a.tailOpen && !b.headBlank) r.min = std::min(r.min, a.tail + b.head);
  r.tail = b.tail;
  r.tailOpen = b.tailOpen;
  return r;
}

std::atomic<void (*)()> largeReleaseHook{nullptr};

// The text freed by the outermost node release running on this thread, and how deep in it.
thread_local std::size_t freeingText = 0;
thread_local int freeingDepth = 0;

}  // namespace

void Rope::setLargeReleaseHook(void (*hook)()) { largeReleaseHook.store(hook); }

struct Node {
  Node() = default;
  Node(const Node&) = default;
  Node& operator=(const Node&) = default;
  ~Node() {
    ++freeingDepth;
    freeingText += text.capacity();
    kids.clear();  // the subtree only this node held goes before the count is read
    if (--freeingDepth > 0) return;
    const std::size_t freed = std::exchange(freeingText, 0);
    if (freed < Rope::kLargeReleaseBytes) return;
    if (auto* hook = largeReleaseHook.load()) hook();
  }

  Metrics m;
  Lead lead;
  std::uint32_t height = 0;   // 0 for a leaf
  std::string text;           // leaves only
  std::vector<NodePtr> kids;  // inner nodes only

  bool isLeaf() const { return height == 0; }
  void remeasure() {
    if (isLeaf()) {
      m = measure(text);
      lead = leadOf(text);
      return;
    }
    m = {};
    lead = kids.front()->lead;
    for (std::size_t i = 0; i < kids.size(); ++i) {
      m += kids[i]->m;
      if (i > 0) lead = joinLead(lead, kids[i]->lead);
    }
  }
};

namespace {

NodePtr makeLeaf(std::string text) {
  auto n = std::make_shared<Node>();
  n->text = std::move(text);
  n->remeasure();
  return n;
}

NodePtr makeInner(std::vector<NodePtr> kids) {
  auto n = std::make_shared<Node>();
  n->height = kids.front()->height + 1;
  n->kids = std::move(kids);
  n->remeasure();
  return n;
}

// Cuts valid UTF-8 into pieces of at most maxLeaf bytes (at least one scalar each),
// after the last line feed of the upper half of a piece when there is one.
std::vector<std::string> cutText(std::string_view text, std::size_t maxLeaf) {
  std::vector<std::string> pieces;
  while (text.size() > maxLeaf) {
    std::size_t cut = maxLeaf;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    if (cut == 0) cut = scalarLength(static_cast<unsigned char>(text[0]));
    const std::size_t feed = text.substr(0, cut).rfind('\n');
    if (feed != std::string_view::npos && feed + 1 >= maxLeaf / 2) cut = feed + 1;
    pieces.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  if (!text.empty()) pieces.emplace_back(text);
  return pieces;
}

// Groups nodes of one height under parents of kMinChildren..kMaxChildren kids (fewer
// only when there are fewer nodes), spread evenly.
std::vector<NodePtr> groupNodes(std::vector<NodePtr> nodes) {
  const std::size_t n = nodes.size();
  const std::size_t groups = (n + Rope::kMaxChildren - 1) / Rope::kMaxChildren;
  std::vector<NodePtr> parents;
  parents.reserve(groups);
  std::size_t at = 0;
  for (std::size_t g = 0; g < groups; ++g) {
    const std::size_t size = n / groups + (g < n % groups ? 1 : 0);
    std::vector<NodePtr> kids(std::make_move_iterator(nodes.begin() + at),
                              std::make_move_iterator(nodes.begin() + at + size));
    at += size;
    parents.push_back(makeInner(std::move(kids)));
  }
  return parents;
}

NodePtr joinRoot(std::vector<NodePtr> nodes) {
  if (nodes.empty()) return makeLeaf({});
  while (nodes.size() > 1) nodes = groupNodes(std::move(nodes));
  NodePtr root = std::move(nodes.front());
  while (!root->isLeaf() && root->kids.size() == 1) root = root->kids.front();
  return root;
}

// The node to write: itself when only the caller's slot holds it, else a copy.
Node& writable(NodePtr& node) {
  if (node.use_count() != 1)
    node = std::make_shared<Node>(*node);
  else
    std::atomic_thread_fence(std::memory_order_acquire);  // a reader elsewhere may just have let go
  return *node;
}

bool underfull(const Node& n, std::size_t maxLeaf) {
  return n.isLeaf() ? n.text.size() < maxLeaf / 2 : n.kids.size() < Rope::kMinChildren;
}

// Merges neighbours where one is underfull and both fit in one node.
void mergeSmall(std::vector<NodePtr>& kids, std::size_t maxLeaf) {
  for (std::size_t i = 0; i + 1 < kids.size();) {
    const Node& a = *kids[i];
    const Node& b = *kids[i + 1];
    const bool fits = a.isLeaf() ? a.text.size() + b.text.size() <= maxLeaf
                                 : a.kids.size() + b.kids.size() <= Rope::kMaxChildren;
    if (fits && (underfull(a, maxLeaf) || underfull(b, maxLeaf))) {
      Node& w = writable(kids[i]);
      if (w.isLeaf())
        w.text += b.text;
      else
        w.kids.insert(w.kids.end(), b.kids.begin(), b.kids.end());
      w.remeasure();
      kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
}

// Replaces chars [start, end) of the subtree by text; returns the nodes, all of the
// subtree's height, that take its place (none when it became empty).
std::vector<NodePtr> edit(NodePtr node, std::uint64_t start, std::uint64_t end,
                          std::string_view text, std::size_t maxLeaf) {
  if (node->isLeaf()) {
    const std::string_view old = node->text;
    const auto b0 = prefixReaching(old, Unit::Chars, start).bytes;
    const auto b1 = prefixReaching(old, Unit::Chars, end).bytes;
    Node& w = writable(node);
    w.text.replace(b0, b1 - b0, text);
    if (w.text.empty()) return {};
    if (w.text.size() <= maxLeaf) {
      w.remeasure();
      return {std::move(node)};
    }
    std::vector<NodePtr> leaves;
    for (auto& piece : cutText(w.text, maxLeaf)) leaves.push_back(makeLeaf(std::move(piece)));
    return leaves;
  }

  Node& w = writable(node);
  // First kid the range starts in (an insertion at a boundary goes to the left kid),
  // and the last kid it reaches into.
  std::size_t first = 0;
  std::uint64_t firstAt = 0;
  while (first + 1 < w.kids.size() && start > firstAt + w.kids[first]->m.chars)
    firstAt += w.kids[first++]->m.chars;
  std::size_t last = first;
  std::uint64_t lastAt = firstAt;
  while (last + 1 < w.kids.size() && end > lastAt + w.kids[last]->m.chars) {
    lastAt += w.kids[last++]->m.chars;
  }
  std::vector<NodePtr> replaced;
  {
    const std::uint64_t firstEnd = std::min(end, firstAt + w.kids[first]->m.chars) - firstAt;
    auto head = edit(std::move(w.kids[first]), start - firstAt, firstEnd, text, maxLeaf);
    replaced.insert(replaced.end(), std::make_move_iterator(head.begin()),
                    std::make_move_iterator(head.end()));
  }
  if (last > first) {
    auto tail = edit(std::move(w.kids[last]), 0, end - lastAt, {}, maxLeaf);
    replaced.insert(replaced.end(), std::make_move_iterator(tail.begin()),
                    std::make_move_iterator(tail.end()));
  }
  std::vector<NodePtr> kids;
  kids.reserve(w.kids.size() + replaced.size());
  kids.insert(kids.end(), std::make_move_iterator(w.kids.begin()),
              std::make_move_iterator(w.kids.begin() + static_cast<std::ptrdiff_t>(first)));
  kids.insert(kids.end(), std::make_move_iterator(replaced.begin()),
              std::make_move_iterator(replaced.end()));
  kids.insert(kids.end(),
              std::make_move_iterator(w.kids.begin() + static_cast<std::ptrdiff_t>(last) + 1),
              std::make_move_iterator(w.kids.end()));
  mergeSmall(kids, maxLeaf);
  if (kids.empty()) return {};
  if (kids.size() <= Rope::kMaxChildren) {
    w.kids = std::move(kids);
    w.remeasure();
    return {std::move(node)};
  }
  return groupNodes(std::move(kids));
}

void dumpNode(const Node& n, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  if (n.isLeaf()) {
    out += '"';
    for (const char c : n.text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    out += "\"\n";
    return;
  }
  out += "node b" + std::to_string(n.m.bytes) + " c" + std::to_string(n.m.chars) + " u" +
         std::to_string(n.m.utf16) + " l" + std::to_string(n.m.lines) + "\n";
  for (const auto& k : n.kids) dumpNode(*k, depth + 1, out);
}

void checkNode(const Node& n, bool isRoot, std::size_t maxLeaf) {
  const auto fail = [](const std::string& what) {
    throw std::logic_error("rope invariant: " + what);
  };
  if (n.isLeaf()) {
    if (n.m != measure(n.text)) fail("leaf metrics");
    if (!(n.lead == leadOf(n.text))) fail("leaf lead");
    if (n.text.empty() && !isRoot) fail("empty leaf below the root");
    if (n.text.size() > maxLeaf && n.m.chars > 1) fail("leaf over its size");
    return;
  }
  if (n.kids.empty() || n.kids.size() > Rope::kMaxChildren || (isRoot && n.kids.size() < 2))
    fail("child count " + std::to_string(n.kids.size()));
  Metrics sum;
  Lead lead = n.kids.front()->lead;
  for (std::size_t i = 0; i < n.kids.size(); ++i) {
    const auto& k = n.kids[i];
    if (k->height + 1 != n.height) fail("uneven height");
    checkNode(*k, false, maxLeaf);
    sum += k->m;
    if (i > 0) lead = joinLead(lead, k->lead);
  }
  if (sum != n.m) fail("inner metrics");
  if (!(lead == n.lead)) fail("inner lead");
}

}  // namespace

Rope::Rope(std::size_t maxLeaf)
    : root_(makeLeaf({})), maxLeaf_(std::max<std::size_t>(maxLeaf, 1)) {}

Rope Rope::fromText(std::string_view text, std::size_t maxLeaf) {
  Rope rope(maxLeaf);
  std::vector<NodePtr> leaves;
  for (auto& piece : cutText(text, rope.maxLeaf_)) leaves.push_back(makeLeaf(std::move(piece)));
  rope.root_ = joinRoot(std::move(leaves));
  return rope;
}

const Metrics& Rope::metrics() const { return root_->m; }

Metrics Rope::pointAt(Unit unit, std::uint64_t value) const {
  value = std::min(value, root_->m.get(unit));
  Metrics before;
  const Node* n = root_.get();
  while (!n->isLeaf()) {
    std::size_t i = 0;
    while (i + 1 < n->kids.size() && before.get(unit) + n->kids[i]->m.get(unit) < value)
      before += n->kids[i++]->m;
    n = n->kids[i].get();
  }
  before += prefixReaching(n->text, unit, value - before.get(unit));
  return before;
}

std::pair<std::uint64_t, std::uint64_t> Rope::lineBytes(std::uint64_t l) const {
  const std::uint64_t breaks = root_->m.lines;
  if (l > breaks) return {root_->m.bytes, root_->m.bytes};
  const std::uint64_t start = pointAt(Unit::Lines, l).bytes;
  const std::uint64_t end = l < breaks ? pointAt(Unit::Lines, l + 1).bytes - 1 : root_->m.bytes;
  return {start, end};
}

namespace {

using Accept = std::function<bool(std::uint64_t)>;

// Where each kid of an inner node starts, in lines (feeds before it).
std::vector<std::uint64_t> kidLines(const Node& n, std::uint64_t lineAt) {
  std::vector<std::uint64_t> at(n.kids.size());
  for (std::size_t i = 0; i < n.kids.size(); ++i) {
    at[i] = lineAt;
    lineAt += n.kids[i]->m.lines;
  }
  return at;
}

// The count of the line that starts in kid i's open tail, when a later kid of the same node
// decides it non-blank; none when it is blank or still open at the node's end.
std::optional<std::uint32_t> tailLineLead(const Node& n, std::size_t i) {
  Lead lead = n.kids[i]->lead;
  for (std::size_t j = i + 1; j < n.kids.size(); ++j) {
    const Lead& next = n.kids[j]->lead;
    if (next.feed) {
      if (next.headBlank) return std::nullopt;
      return lead.tail + next.head;
    }
    if (!next.allSpace) return lead.tail + next.head;
    lead.tail += next.head;
  }
  return std::nullopt;
}

// Leaf lines: the count after the k-th feed of the text when a byte of the text decides it
// non-blank.
std::optional<std::uint32_t> leafLineLead(std::string_view t, std::size_t feedAt) {
  std::size_t j = feedAt + 1;
  const std::uint32_t count = spaceRun(t, j);
  if (j == t.size() || t[j] == '\n') return std::nullopt;
  return count;
}

// Lines that start after a feed inside the subtree (line lineAt + k for its k-th feed) and are
// decided there, or in an open tail decided by a later kid, below `before`, nearest first.
std::optional<std::uint64_t> searchBackward(const Node& n, std::uint64_t lineAt,
                                            std::uint64_t before, std::uint32_t below,
                                            const Accept& accept) {
  if (lineAt + 1 >= before) return std::nullopt;
  if (n.isLeaf()) {
    const std::string_view t = n.text;
    std::vector<std::size_t> feeds;
    for (std::size_t p = t.find('\n'); p != std::string_view::npos; p = t.find('\n', p + 1))
      feeds.push_back(p);
    for (std::size_t k = feeds.size(); k-- > 0;) {
      const std::uint64_t line = lineAt + k + 1;
      if (line >= before) continue;
      const auto lead = leafLineLead(t, feeds[k]);
      if (lead && *lead < below && accept(line)) return line;
    }
    return std::nullopt;
  }
  const auto at = kidLines(n, lineAt);
  for (std::size_t i = n.kids.size(); i-- > 0;) {
    const Node& kid = *n.kids[i];
    if (kid.lead.feed && kid.lead.tailOpen) {
      const std::uint64_t line = at[i] + kid.m.lines;
      if (line < before) {
        const auto lead = tailLineLead(n, i);
        if (lead && *lead < below && accept(line)) return line;
      }
    }
    if (kid.lead.min < below)
      if (auto found = searchBackward(kid, at[i], before, below, accept)) return found;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> searchForward(const Node& n, std::uint64_t lineAt, std::uint64_t after,
                                           std::uint32_t below, const Accept& accept) {
  if (lineAt + n.m.lines <= after) return std::nullopt;
  if (n.isLeaf()) {
    const std::string_view t = n.text;
    std::uint64_t line = lineAt;
    for (std::size_t p = t.find('\n'); p != std::string_view::npos; p = t.find('\n', p + 1)) {
      ++line;
      if (line <= after) continue;
      const auto lead = leafLineLead(t, p);
      if (lead && *lead < below && accept(line)) return line;
    }
    return std::nullopt;
  }
  const auto at = kidLines(n, lineAt);
  for (std::size_t i = 0; i < n.kids.size(); ++i) {
    const Node& kid = *n.kids[i];
    if (kid.lead.min < below)
      if (auto found = searchForward(kid, at[i], after, below, accept)) return found;
    if (kid.lead.feed && kid.lead.tailOpen) {
      const std::uint64_t line = at[i] + kid.m.lines;
      if (line > after) {
        const auto lead = tailLineLead(n, i);
        if (lead && *lead < below && accept(line)) return line;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> Rope::findLineBefore(std::uint64_t line, std::uint32_t below,
                                                  const Accept& accept) const {
  if (line == 0) return std::nullopt;
  if (auto found = searchBackward(*root_, 0, line, below, accept)) return found;
  return accept(0) ? std::optional<std::uint64_t>(0) : std::nullopt;
}

std::optional<std::uint64_t> Rope::findLineAfter(std::uint64_t line, std::uint32_t below,
                                                 const Accept& accept) const {
  return searchForward(*root_, 0, line, below, accept);
}

void Rope::forEachChunk(std::uint64_t start, std::uint64_t end,
                        const std::function<bool(std::string_view)>& f) const {
  end = std::min(end, root_->m.bytes);
  if (start >= end) return;
  // Depth-first with an explicit stack of (node, its first byte).
  std::vector<std::pair<const Node*, std::uint64_t>> stack{{root_.get(), 0}};
  while (!stack.empty()) {
    auto [n, at] = stack.back();
    stack.pop_back();
    if (at >= end || at + n->m.bytes <= start) continue;
    if (n->isLeaf()) {
      const std::uint64_t from = std::max(start, at) - at;
      const std::uint64_t to = std::min(end, at + n->m.bytes) - at;
      if (!f(std::string_view(n->text).substr(from, to - from))) return;
      continue;
    }
    std::uint64_t kidAt = at + n->m.bytes;
    for (auto it = n->kids.rbegin(); it != n->kids.rend(); ++it) {
      kidAt -= (*it)->m.bytes;
      stack.emplace_back(it->get(), kidAt);
    }
  }
}

void Rope::forEachChunkBackward(std::uint64_t start, std::uint64_t end,
                                const std::function<bool(std::string_view)>& f) const {
  end = std::min(end, root_->m.bytes);
  if (start >= end) return;
  std::vector<std::pair<const Node*, std::uint64_t>> stack{{root_.get(), 0}};
  while (!stack.empty()) {
    auto [n, at] = stack.back();
    stack.pop_back();
    if (at >= end || at + n->m.bytes <= start) continue;
    if (n->isLeaf()) {
      const std::uint64_t from = std::max(start, at) - at;
      const std::uint64_t to = std::min(end, at + n->m.bytes) - at;
      if (!f(std::string_view(n->text).substr(from, to - from))) return;
      continue;
    }
    std::uint64_t kidAt = at;
    for (const auto& k : n->kids) {
      stack.emplace_back(k.get(), kidAt);
      kidAt += k->m.bytes;
    }
  }
}

std::string Rope::sliceBytes(std::uint64_t start, std::uint64_t end) const {
  std::string out;
  if (end > start) out.reserve(std::min(end, root_->m.bytes) - std::min(start, end));
  forEachChunk(start, end, [&](std::string_view chunk) {
    out += chunk;
    return true;
  });
  return out;
}

std::string Rope::text() const { return sliceBytes(0, root_->m.bytes); }

std::string Rope::slice(std::uint64_t startChar, std::uint64_t endChar) const {
  if (endChar <= startChar) return {};
  return sliceBytes(charToByte(startChar), charToByte(endChar));
}

std::string Rope::line(std::uint64_t l) const {
  const auto [start, end] = lineBytes(l);
  return sliceBytes(start, end);
}

std::vector<std::string> Rope::lines(std::uint64_t start, std::uint64_t end) const {
  std::vector<std::string> out;
  end = std::min(end, lenLines());
  if (start >= end) return out;
  // One pass over the bytes of the whole range, cut at line feeds.
  const std::uint64_t from = lineBytes(start).first;
  const std::uint64_t to = lineBytes(end - 1).second;
  out.reserve(end - start);
  out.emplace_back();
  forEachChunk(from, to, [&](std::string_view chunk) {
    for (std::size_t feed; (feed = chunk.find('\n')) != std::string_view::npos;) {
      out.back() += chunk.substr(0, feed);
      out.emplace_back();
      chunk.remove_prefix(feed + 1);
    }
    out.back() += chunk;
    return true;
  });
  return out;
}

void Rope::replace(std::uint64_t startChar, std::uint64_t endChar, std::string_view text) {
  const std::uint64_t len = root_->m.chars;
  startChar = std::min(startChar, len);
  endChar = std::clamp(endChar, startChar, len);
  if (startChar == endChar && text.empty()) return;
  NodePtr root = std::move(root_);
  root_ = joinRoot(edit(std::move(root), startChar, endChar, text, maxLeaf_));
}

bool Rope::sameText(const Rope& other, std::uint64_t spliceStart, std::uint64_t spliceLength,
                    std::string_view spliceText) const {
  const std::uint64_t len = root_->m.chars;
  spliceStart = std::min(spliceStart, len);
  const std::uint64_t spliceEnd = std::min(len, spliceStart + std::min(spliceLength, len));
  if (spliceStart == spliceEnd && spliceText.empty() && root_ == other.root_) return true;
  const std::uint64_t b0 = charToByte(spliceStart);
  const std::uint64_t b1 = charToByte(spliceEnd);
  if (root_->m.bytes - (b1 - b0) + spliceText.size() != other.root_->m.bytes) return false;
  // This rope's bytes [from, to) against other's from otherAt on.
  const auto samePart = [&](std::uint64_t from, std::uint64_t to, std::uint64_t otherAt) {
    bool same = true;
    forEachChunk(from, to, [&](std::string_view chunk) {
      other.forEachChunk(otherAt, otherAt + chunk.size(), [&](std::string_view theirs) {
        same = chunk.substr(0, theirs.size()) == theirs;
        chunk.remove_prefix(theirs.size());
        otherAt += theirs.size();
        return same;
      });
      return same;
    });
    return same;
  };
  if (!samePart(0, b0, 0) || other.sliceBytes(b0, b0 + spliceText.size()) != spliceText)
    return false;
  return samePart(b1, root_->m.bytes, b0 + spliceText.size());
}

std::string Rope::dump() const {
  std::string out;
  dumpNode(*root_, 0, out);
  return out;
}

void Rope::checkInvariants() const { checkNode(*root_, true, maxLeaf_); }

}  // namespace quor::rope
