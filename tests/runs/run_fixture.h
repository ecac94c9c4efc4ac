// Whole runs of the program inside the test process, against the in-memory host: the set-up and
// the readings that the insertion, import and export runs share.
#pragma once
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/fake_host.h"

namespace runs {

namespace host = platform::fake;

inline const std::string banner = "MorBEL Version 1.30. Random taglines for your messages.";
inline const std::string prefix = "MorBEL 1.30 - ";

// A 64-byte tag record: the bytes of the text padded with spaces.
inline std::string record(std::string_view text) {
  std::string bytes(text);
  bytes.resize(64, ' ');
  return bytes;
}

inline std::string records(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += record(text);
  return bytes;
}

// Each line followed by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Each line followed by LF.
inline std::string lf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  return bytes;
}

inline std::string summary(int count) { return std::to_string(count) + " taglines processed."; }

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override { host::reset(); }

  // The screen's lines after the last banner's line: what the last run wrote after its banner.
  static std::vector<std::string> lines() {
    const std::vector<std::string> all = host::transcript();
    for (size_t i = all.size(); i-- > 0;) {
      if (all[i] == banner) return std::vector<std::string>(all.begin() + static_cast<long>(i) + 1, all.end());
    }
    ADD_FAILURE() << "no banner on the screen";
    return all;
  }

  // True when standard output holds the failure report with the code and nothing else:
  // "Runtime error NNN at XXXX:XXXX." and CR LF, the place in upper-case hexadecimal.
  static bool reportsFailure(int code) {
    char head[32];
    snprintf(head, sizeof head, "Runtime error %03d at ", code);
    const std::string& out = host::standardOutput();
    const std::string start(head);
    if (out.size() != start.size() + 12 || out.compare(0, start.size(), start) != 0) return false;
    const std::string place = out.substr(start.size(), 9);
    for (size_t i = 0; i < place.size(); ++i) {
      const bool hex = (place[i] >= '0' && place[i] <= '9') || (place[i] >= 'A' && place[i] <= 'F');
      if (i == 4 ? place[i] != ':' : !hex) return false;
    }
    return out.compare(start.size() + 9, 3, ".\r\n") == 0;
  }
};

}  // namespace runs
