// C face of the editor area: the rope and upload function ids, and their handles' reference counts.
#pragma once

// Offsets, lengths and line numbers are sizes (u64) counting Unicode scalars; a handle
// in a reply is its address (u64) then a size hint (i32). EditorOpenError travels as
// its kind (i32: notFound 0, notUtf8 1, unreadable 2) then its message (text).

#include <stdint.h>

#include "quor_api/bridge.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  QUOR_FN_ROPE_CACHED_LINES_RANGE = 5,  // sync: that, start, end -> list<text>
  QUOR_FN_ROPE_CHAR_TO_LINE = 6,        // sync: that, char -> size
  QUOR_FN_ROPE_CREATE = 7,              // sync: text -> RopeBridge
  QUOR_FN_ROPE_FROM_UTF8 = 8,           // async: bytes -> RopeBridge | EditorOpenError
  QUOR_FN_ROPE_GET_TEXT = 9,            // sync: that -> text
  QUOR_FN_ROPE_INSERT = 10,             // sync: that, char, text -> nothing
  QUOR_FN_ROPE_LEN_CHARS = 11,          // sync: that -> size
  QUOR_FN_ROPE_LEN_LINES = 12,          // sync: that -> size
  QUOR_FN_ROPE_LINE = 13,               // sync: that, line -> text
  QUOR_FN_ROPE_LINE_TO_CHAR = 14,       // sync: that, line -> size
  QUOR_FN_ROPE_OPEN_FILE = 15,          // async: path text -> RopeBridge | EditorOpenError
  QUOR_FN_ROPE_REMOVE = 16,             // sync: that, start, end -> nothing
  QUOR_FN_ROPE_SAME_TEXT = 17,   // sync: that, other, spliceStart, spliceLength, spliceText -> bool
  QUOR_FN_ROPE_SLICE = 18,       // sync: that, start, end -> text
  QUOR_FN_ROPE_SNAPSHOT = 19,    // sync: that -> RopeBridge
  QUOR_FN_ROPE_UTF8_BYTES = 20,  // async: that -> bytes
  QUOR_FN_ROPE_UPLOAD_FINISH = 21,      // async: upload -> RopeBridge | EditorOpenError
  QUOR_FN_ROPE_UPLOAD_NEW = 22,         // sync: total size -> RopeUpload
  QUOR_FN_ROPE_UPLOAD_PUSH = 23,        // async: upload, bytes -> nothing
  QUOR_FN_FOLDS_COMPUTE_ALL = 25,       // async: rope, tabSize -> list<QuorFoldRange>
  QUOR_FN_FOLDS_MATCHING_BRACKET = 26,  // sync: rope, char -> opt<size>
  QUOR_FN_GUIDES_VIEWPORT = 27,  // sync: rope, firstLine, lastLine, tabSize -> list<GuideBlock>
  QUOR_FN_WORDS_EXTRACT = 31,    // async: rope -> list<text>
};

QUOR_API_EXPORT void nbgen_quor_api_increment_strong_count_RopeBridge(const void* handle);
QUOR_API_EXPORT void nbgen_quor_api_decrement_strong_count_RopeBridge(const void* handle);
QUOR_API_EXPORT void nbgen_quor_api_increment_strong_count_RopeUpload(const void* handle);
QUOR_API_EXPORT void nbgen_quor_api_decrement_strong_count_RopeUpload(const void* handle);

#ifdef __cplusplus
}
#endif

#define QUOR_API_ROPE_SIGNATURES                                                     \
  "5:RopeBridgeImpl.cachedLinesRange:sync(handle,size,size)->list<text>;"            \
  "6:RopeBridgeImpl.charToLine:sync(handle,size)->size;"                             \
  "7:RopeBridge.create:sync(text)->handle/RopeBridge;"                               \
  "8:RopeBridge.fromUtf8:async(bytes)->handle/RopeBridge|EditorOpenError;"           \
  "9:RopeBridgeImpl.getText:sync(handle)->text;"                                     \
  "10:RopeBridgeImpl.insert:sync(handle,size,text)->unit;"                           \
  "11:RopeBridgeImpl.lenChars:sync(handle)->size;"                                   \
  "12:RopeBridgeImpl.lenLines:sync(handle)->size;"                                   \
  "13:RopeBridgeImpl.line:sync(handle,size)->text;"                                  \
  "14:RopeBridgeImpl.lineToChar:sync(handle,size)->size;"                            \
  "15:RopeBridge.openFile:async(text)->handle/RopeBridge|EditorOpenError;"           \
  "16:RopeBridgeImpl.remove:sync(handle,size,size)->unit;"                           \
  "17:RopeBridgeImpl.sameText:sync(handle,handle,size,size,text)->bool;"             \
  "18:RopeBridgeImpl.slice:sync(handle,size,size)->text;"                            \
  "19:RopeBridgeImpl.snapshot:sync(handle)->handle/RopeBridge;"                      \
  "20:RopeBridgeImpl.utf8Bytes:async(handle)->bytes;"                                \
  "21:RopeUploadImpl.finish:async(handle)->handle/RopeBridge|EditorOpenError;"       \
  "22:RopeUpload.new:sync(size)->handle/RopeUpload;"                                 \
  "23:RopeUploadImpl.push:async(handle,bytes)->unit;"                                \
  "25:foldsComputeAll:async(handle,size)->list<QuorFoldRange>;"                      \
  "26:foldsFindMatchingBracket:sync(handle,size)->opt<size>;"                        \
  "27:guidesComputeViewport:sync(handle,size,size,size)->list<GuideBlock>;"          \
  "31:wordsExtract:async(handle)->list<text>;"                                       \
  "EditorOpenError{kind:i32,message:text};QuorFoldRange{startLine:i32,endLine:i32};" \
  "GuideBlock{startLine:i32,endLine:i32,indentLevel:i32,leadingColumns:i32};"
