// The storage of the record file's cached bytes (its run block and its file image): a run of
// bytes that starts on a page boundary. The kernel copies a pread into a page-aligned buffer faster
// than into one that starts 16 bytes past a page, where a large std::string's storage starts (1.4
// to 4 times, by machine), and that copy is most of what a scan of a cached file costs.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace recordia {

class ReadAheadBlock {
 public:
  static constexpr std::size_t kAlignment = 4096;
  static constexpr std::size_t kHugePage = 2 * 1024 * 1024;

  char* data() { return storage_.get(); }
  const char* data() const { return storage_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {storage_.get(), size_}; }

  // Makes the size 0; the storage is kept for the next block.
  void clear() { size_ = 0; }
  // Makes the size 0 and gives the storage back.
  void release() {
    storage_.reset();
    size_ = capacity_ = 0;
  }

  // Makes the size n. Growing past the storage allocates new page-aligned storage (whole
  // pages) and keeps the bytes held so far; the bytes past the old size are whatever the
  // storage held, for the caller to fill. Throws std::bad_alloc.
  void resize(std::size_t n) {
    if (n > capacity_) {
      // Storage of a few megabytes (a file image) starts on a huge page and asks the kernel
      // for huge pages: the first reading into it then costs a few page faults, not one for
      // every 4 KB.
      const std::size_t alignment = n >= kHugePage ? kHugePage : kAlignment;
      const std::size_t capacity = (n + alignment - 1) / alignment * alignment;
      Storage grown(static_cast<char*>(std::aligned_alloc(alignment, capacity)));
      if (!grown) throw std::bad_alloc();
      if (alignment == kHugePage) ::madvise(grown.get(), capacity, MADV_HUGEPAGE);
      if (size_ > 0) std::memcpy(grown.get(), storage_.get(), size_);
      storage_ = std::move(grown);
      capacity_ = capacity;
    }
    size_ = n;
  }

 private:
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  using Storage = std::unique_ptr<char[], Free>;

  Storage storage_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace recordia
