// Steps of a test through the seam's file services, shared by the suites that read and write
// files through them: a pattern of bytes that tells every position apart, and a write, a read
// and the position of a handle, each checked to succeed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/file_services.h"

namespace file_steps {

// count bytes of a pattern that tells every position apart.
inline std::string pattern(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// What the write took.
inline uint16_t write(platform::FileHandle handle, const std::string& bytes) {
  uint16_t written = 0;
  EXPECT_EQ(
      platform::writeFile(handle, bytes.data(), static_cast<uint16_t>(bytes.size()), written), 0);
  return written;
}

// Up to count bytes from the handle's position.
inline std::string read(platform::FileHandle handle, uint16_t count) {
  std::string bytes(count, '\0');
  uint16_t got = 0;
  EXPECT_EQ(platform::readFile(handle, bytes.data(), count, got), 0);
  bytes.resize(got);
  return bytes;
}

inline uint64_t position(platform::FileHandle handle) {
  uint64_t at = 0;
  EXPECT_EQ(platform::seekFile(handle, 0, platform::SeekOrigin::current, at), 0);
  return at;
}

}  // namespace file_steps
