// A region of memory handed out as a stack, for the Linux program's allocation functions
// (allocation_linux.cc): blocks one after another, each aligned for any object and headed by
// its size. A block given back returns its room when it is the latest handed out (a temporary
// string is); the room of any other stays taken. Shared by the Linux files of the host seam;
// never included above it.
#pragma once
#include <stddef.h>
#include <string.h>

namespace platform::linux_host {

class AllocationRegion {
 public:
  static constexpr size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

  constexpr AllocationRegion(unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}

  // A block of size bytes, or nullptr when the region has no room for it. A block of no bytes
  // takes room as one of a byte does, so that it lies inside the region like any other.
  void* allocate(size_t size) {
    if (size > size_ - used_) return nullptr;
    const size_t needed = alignment + (size + (size == 0) + alignment - 1) / alignment * alignment;
    if (needed > size_ - used_) return nullptr;
    unsigned char* block = bytes_ + used_;
    memcpy(block, &needed, sizeof needed);
    used_ += needed;
    return block + alignment;
  }

  // True for a block this region handed out.
  bool holds(const void* memory) const {
    const auto* byte = static_cast<const unsigned char*>(memory);
    return byte >= bytes_ && byte < bytes_ + size_;
  }

  // Gives a block of this region back.
  void release(void* memory) {
    unsigned char* block = static_cast<unsigned char*>(memory) - alignment;
    size_t size = 0;
    memcpy(&size, block, sizeof size);
    // The first test follows from the second; it tells the compiler too that the room in use
    // never drops below none.
    if (size <= used_ && block + size == bytes_ + used_) used_ -= size;
  }

  size_t used() const { return used_; }

 private:
  unsigned char* bytes_;
  size_t size_;
  size_t used_ = 0;
};

}  // namespace platform::linux_host
