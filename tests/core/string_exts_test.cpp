/*
 * Tests text helpers that count characters rather than bytes, and the conversion between Base64
 * and raw or UTF-16 text.
 */
#include "core/string_exts.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace Brimvale {
namespace {

TEST(Strings, CutsBetweenCharacters) {
  EXPECT_EQ(Truncate("aж€😀z", 3), "aж€");
  EXPECT_EQ(Truncate("aж", 9), "aж");
  // The count is how many characters stay at the end.
  EXPECT_EQ(TrimStringFromStart("aж€😀z", 2), "😀z");
  EXPECT_EQ(TrimStringFromStart("aж", 9), "aж");
  EXPECT_EQ(TrimStringFromStart("aж", 0), "");
  EXPECT_THROW(Truncate("a", -1), ArgumentError);
  EXPECT_TRUE(IsNullOrEmpty(" \t "));
  EXPECT_FALSE(IsNullOrEmpty(" ", false));
}

TEST(Strings, DecodesBase64OfUtf16) {
  // The line break is skipped.
  EXPECT_EQ(ConvertFromURL("YQA2BKwg\nPdgA3g=="), "aж€😀");
  // A lone surrogate and an odd last byte both become the replacement character.
  EXPECT_EQ(ConvertFromURL("PdhhAGI="), "\uFFFDa\uFFFD");
  for (const char* flawed : {"YQA", "Y===", "YQ=A", "YQ-A"}) EXPECT_THROW(ConvertFromURL(flawed), ArgumentError);
}

TEST(Strings, EncodesBase64ThatDecodesBack) {
  EXPECT_EQ(EncodeBase64(""), "");
  EXPECT_EQ(EncodeBase64("f"), "Zg==");
  EXPECT_EQ(EncodeBase64("fo"), "Zm8=");
  EXPECT_EQ(EncodeBase64("foobar"), "Zm9vYmFy");
  // The explicit length keeps the leading zero byte from ending the string.
  const std::string bytes("\0\xff\x80 z", 5);
  EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
}

}  // namespace
}  // namespace Brimvale
