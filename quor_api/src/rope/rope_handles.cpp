#include "rope_handles.h"

#include <algorithm>

namespace quor::rope {

RopeObject::RopeObject(Rope rope) : rope_(std::move(rope)) {
  bridge::HandleRegistry<RopeObject>::instance().add(this);
}

RopeObject::~RopeObject() { bridge::HandleRegistry<RopeObject>::instance().remove(this); }

UploadObject::UploadObject(std::uint64_t total) : total_(total) {
  // The total is the caller's word; reserve no more than a sane first piece.
  bytes_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, 64u << 20)));
  bridge::HandleRegistry<UploadObject>::instance().add(this);
}

UploadObject::~UploadObject() { bridge::HandleRegistry<UploadObject>::instance().remove(this); }

void UploadObject::push(const std::uint8_t* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  bytes_.append(reinterpret_cast<const char*>(data), size);
}

std::string UploadObject::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(bytes_, {});
}

}  // namespace quor::rope
