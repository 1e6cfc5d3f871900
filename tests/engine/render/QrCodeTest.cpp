// The QR code of a text: a reader gets the text back from its picture, and what cannot be encoded
// gives no code.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/QrCode.h"
#include "tests/support/QrReader.h"

using engine::Color;
using engine::QrCode;

TEST(QrCode, AReaderGetsTheTextBackFromThePicture) {
    // The texts range from one character to 600, so codes of clearly different sizes are read
    // back.
    const std::string texts[] = {"https://store.example/developer/pindle", "https://store.example/cn/developer/pindle",
                                 "x", std::string(600, 'z')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const QrCode code = QrCode::encode(text);
        ASSERT_FALSE(code.empty());
        EXPECT_EQ((code.size() - 17) % 4, 0) << "a QR code is 21, 25, 29 ... modules a side";
        int side = 0;
        const auto rgba = code.rgba(4, 4, Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, &side);
        // The picture adds a light margin of 4 modules on both sides and draws each module 4
        // pixels wide: a code of 21 gives (21 + 8) * 4 = 116.
        EXPECT_EQ(side, (code.size() + 8) * 4);
        const auto read = test::ReadQrCodes(test::Grey(rgba.data(), side, side, 4), side, side);
        EXPECT_EQ(read, std::vector<std::string>{text});
    }
}

TEST(QrCode, TextThatCannotBeEncodedGivesNoCode) {
    // 8000 characters exceed what the largest QR code can hold in any mode.
    const std::string cases[] = {"", std::string(8000, 'a')};
    for (const std::string& text : cases) {
        const QrCode code = QrCode::encode(text);
        EXPECT_TRUE(code.empty());
        // Starting from -1 shows that rgba() writes the 0 itself, even when it returns no pixels.
        int side = -1;
        EXPECT_TRUE(code.rgba(4, 4, Color{}, Color{}, &side).empty());
        EXPECT_EQ(side, 0);
        // Asking an empty code for a module answers false instead of reading outside its data.
        EXPECT_FALSE(code.dark(0, 0));
    }
}
