#include "platform/common/bounded_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Text = platform::common::BoundedText<8>;

// What a text of eight bytes at most holds after a series of appends, and whether it was cut.
TEST(BoundedText, KeepsWhatFitsAndSaysWhenCut) {
  struct Case {
    std::vector<const char*> appends;
    const char* held;
    bool cut;
  };
  const Case cases[] = {
      {{}, "", false},
      {{"C:"}, "C:", false},
      {{"/home", "/ab"}, "/home/ab", false},   // exactly full
      {{"/home", "/abc"}, "/home/ab", true},   // one byte over: the fitting part stays
      {{"/home/abc", "d"}, "/home/ab", true},  // still cut after more is refused
      {{"123456789"}, "12345678", true},
  };
  for (const Case& c : cases) {
    Text text;
    for (const char* piece : c.appends) text += piece;
    EXPECT_EQ(std::string(text.c_str()), c.held) << c.held;
    EXPECT_EQ(text.size(), strlen(c.held)) << c.held;
    EXPECT_EQ(text.cut(), c.cut) << c.held;
  }
}

TEST(BoundedText, AssignAndClearForgetACut) {
  Text text("123456789");
  ASSERT_TRUE(text.cut());
  text = "ab";
  EXPECT_FALSE(text.cut());
  EXPECT_EQ(text.view(), "ab");
  text.append("1234567");
  text.clear();
  EXPECT_FALSE(text.cut());
  EXPECT_TRUE(text.empty());
  EXPECT_STREQ(text.c_str(), "");
}

// A copy into a smaller text keeps the cut of either side.
TEST(BoundedText, CopiesCarryTheTextAndTheCut) {
  platform::common::BoundedText<16> wide("/home/user/docs");
  const Text narrow(wide);
  EXPECT_EQ(narrow.view(), "/home/us");
  EXPECT_TRUE(narrow.cut());
  Text copy = narrow;
  EXPECT_EQ(copy, narrow);
  EXPECT_TRUE(copy.cut());
}

TEST(BoundedText, FindsAndTruncates) {
  Text text("/a/bc");
  EXPECT_EQ(text.find('/'), 0u);
  EXPECT_EQ(text.find('/', 1), 2u);
  EXPECT_EQ(text.rfind('/'), 2u);
  EXPECT_EQ(text.find('x'), Text::npos);
  text.truncate(2);
  EXPECT_EQ(text.view(), "/a");
  text.truncate(7);
  EXPECT_EQ(text.view(), "/a");
  EXPECT_EQ(text.back(), 'a');
}

}  // namespace
