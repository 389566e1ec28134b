#include "engine/support/text/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zividadaz {
namespace base64_test {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(encodeBase64(bytesOf(plain)), encoded);
    EXPECT_EQ(decodeBase64(encoded), bytesOf(plain));
  }
  const std::vector<std::uint8_t> every = [] {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    return bytes;
  }();
  const std::string text = encodeBase64(every);
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(decodeBase64(text), every);
}

TEST(Base64Test, RefusesTextThatIsNotStrictBase64) {
  const char* const invalid[] = {
      "Zg", "Zg=", "Zm9v\n", "Zm 9", "Z===", "====", "Zg==Zg==", "Zm-v", "Zm_v", "Zm9v=", "=Zm9", "Zm=v"};
  for (const char* text : invalid) {
    EXPECT_FALSE(decodeBase64(text).has_value()) << text;
  }
}

}  // namespace base64_test
}  // namespace zividadaz
