/*
 * Asks the library for folds, bracket partners, indent guides and words of a rope, sending the
 * rope's handle instead of its text. Folds and words, which cover the whole text, return futures
 * and report early errors through guarded; the other two block and throw to the caller.
 */
#include "rope_editor.h"

#include "quor_api/rope.h"
#include "rope_bridge_internal.h"

namespace tw::quor {

using namespace rope_detail;

async::Future<std::vector<QuorFoldRange>> foldsComputeAll(RopeBridgeImpl& rope,
                                                          std::uint64_t tabSize) {
  return guarded<std::vector<QuorFoldRange>>([&] {
    return handler().callAsync<std::vector<QuorFoldRange>>(
        QUOR_FN_FOLDS_COMPUTE_ALL,
        [&](ArgWriter& w, LibraryBufferSink& s) {
          rope.encodeArgument(w, s);
          w.size(tabSize);
        },
        [](ReplyReader& r) {
          // A count, then two integers per range: the reply 1, 4, 9 becomes one fold with
          // startLine 4 and endLine 9. Each field is read in its own statement because the reads
          // must happen in wire order.
          std::vector<QuorFoldRange> out(r.count());
          for (auto& f : out) {
            f.startLine = r.i32();
            f.endLine = r.i32();
          }
          return out;
        });
  });
}

std::optional<std::uint64_t> foldsFindMatchingBracket(const RopeBridgeImpl& rope,
                                                      std::uint64_t offset) {
  return handler().callSync(
      QUOR_FN_FOLDS_MATCHING_BRACKET,
      [&](ArgWriter& w, LibraryBufferSink& s) {
        rope.encodeArgument(w, s);
        w.size(offset);
      },
      [](ReplyReader& r) { return r.optional([&] { return r.size(); }); });
}

std::vector<GuideBlock> guidesComputeViewport(const RopeBridgeImpl& rope, std::uint64_t firstLine,
                                              std::uint64_t lastLine, std::uint64_t tabSize) {
  return handler().callSync(
      QUOR_FN_GUIDES_VIEWPORT,
      [&](ArgWriter& w, LibraryBufferSink& s) {
        rope.encodeArgument(w, s);
        w.size(firstLine);
        w.size(lastLine);
        w.size(tabSize);
      },
      [](ReplyReader& r) {
        std::vector<GuideBlock> out(r.count());
        for (auto& g : out) {
          // Four integers per block in exactly this order; all have the same type, so a swapped
          // pair would compile and quietly mix up lines and columns.
          g.startLine = r.i32();
          g.endLine = r.i32();
          g.indentLevel = r.i32();
          g.leadingColumns = r.i32();
        }
        return out;
      });
}

async::Future<std::vector<std::string>> wordsExtract(const RopeBridgeImpl& rope) {
  return guarded<std::vector<std::string>>([&] {
    return handler().callAsync<std::vector<std::string>>(QUOR_FN_WORDS_EXTRACT, handleArg(rope),
                                                         readTextList);
  });
}

}  // namespace tw::quor
