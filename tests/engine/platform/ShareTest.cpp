/*
 * Checks the Share front end with three kinds of service behind it: LocalShare, which writes a
 * JPEG into the cache folder, the scripted double, and one that throws. Each test installs a
 * service, shares a generated picture and runs frames, because results arrive through the service
 * queue and not inside the call. The recorder callback collects them in the fixture's answers. The
 * files left on disk and the log are then compared with those answers, so a failure has to show in
 * the result and leave no stray output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/platform/LocalShare.h"
#include "engine/platform/ScriptedShare.h"
#include "engine/platform/Share.h"
#include "tests/engine/platform/ServicesFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Answer {
    ShareResult result;
    std::string target;
};

// Bottom half red, top half blue, rows bottom-up as the screen capture gives them.
PixelImage redUnderBlue(int w, int h) {
    PixelImage p = PixelImage::blank(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = p.pixel(x, y);
            // Row 0 is the bottom one. With h = 32, rows 0 to 15 get a full red channel (0) and
            // rows 16 to 31 a full blue one (2).
            px[y < h / 2 ? 0 : 2] = 255;
        }
    return p;
}

std::vector<unsigned char> readBytes(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk. A missing file gives an empty vector, which
    // callers must check before indexing.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShareTest : public test::ServicesFixture {
  protected:
    // The callback holds a pointer to the fixture, so it must not run after the test has ended.
    // Several requests may share one recorder, since answers are appended as they come.
    ShareCallback recorder() {
        return [this](ShareResult r, const std::string& t) { answers.push_back({r, t}); };
    }
    std::vector<Answer> answers;
};

}  // namespace

TEST_F(ShareTest, DesktopWritesATopDownJpegToTheCacheAndAnswersLater) {
    // Made without a clipboard function, so a finished share names "file" as its target.
    Share::install(std::make_unique<LocalShare>());
    Share::share(redUnderBlue(64, 32), "zorvik_share.jpg", "image/jpeg", recorder());
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ShareResult::Completed);
    EXPECT_EQ(answers[0].target, "file");

    const fs::path file = DataPaths::cacheDir() / "share" / "zorvik_share.jpg";
    auto bytes = readBytes(file);
    ASSERT_GE(bytes.size(), 4u);
    // A JPEG stream opens with the marker FF D8 and closes with FF D9. Checking both ends shows
    // that the file was written through to its last byte.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
    EXPECT_TRUE(log.contains(LogLevel::Info, file.string()));

    int w = 0, h = 0, n = 0;
    // The final 3 asks for RGB whatever the file holds, so a pixel takes three bytes in the
    // offsets below. n receives the file's own channel count.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    // Samples column 5 of the third row from the top and of the third from the bottom. With w = 64
    // and h = 32 the offsets are 3 * (2 * 64 + 5) = 399 and 3 * (29 * 64 + 5) = 5583. JPEG is
    // lossy, so the colours are held to loose limits and read well away from the red and blue
    // border.
    const unsigned char* firstRow = pixels + 3 * (2 * w + 5);
    const unsigned char* lastRow = pixels + 3 * ((h - 3) * w + 5);
    EXPECT_GT(firstRow[2], 200) << "the JPEG's first row is the picture's top, blue";
    EXPECT_LT(firstRow[0], 60);
    EXPECT_GT(lastRow[0], 200) << "its last row is the picture's bottom, red";
    EXPECT_LT(lastRow[2], 60);
    stbi_image_free(pixels);
}

TEST_F(ShareTest, EachShareReplacesTheFileUnderItsFixedName) {
    Share::install(std::make_unique<LocalShare>());
    Share::share(redUnderBlue(16, 16), "shot.jpg", "image/jpeg", recorder());
    // Shared again before a frame has run. Both requests get an answer, but the second picture
    // takes the file, and its different size makes it recognisable.
    Share::share(redUnderBlue(40, 8), "shot.jpg", "image/jpeg", recorder());
    frames(1);
    ASSERT_EQ(answers.size(), 2u);
    auto bytes = readBytes(DataPaths::cacheDir() / "share" / "shot.jpg");
    int w = 0, h = 0, n = 0;
    // Reads only the image header, which is enough for the size, and returns 1 on success.
    ASSERT_EQ(stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n), 1);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 8);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(DataPaths::cacheDir() / "share"))
        files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"shot.jpg"}) << "no partial file is left behind";
}

TEST_F(ShareTest, BadNamesAndPicturesAreRefusedAndAnsweredFailed) {
    Share::install(std::make_unique<LocalShare>());
    // A name has to be one plain file name. Separators of either kind, control characters and any
    // ".." are refused, even inside "two..dots.jpg", where it would not climb out of the folder.
    const char* badNames[] = {"",
                              ".",
                              "..",
                              "../escape.jpg",
                              "sub/dir.jpg",
                              "/tmp/abs.jpg",
                              "back\\slash.jpg",
                              "two..dots.jpg",
                              "new\nline.jpg"};
    for (const char* name : badNames) Share::share(redUnderBlue(8, 8), name, "image/jpeg", recorder());
    PixelImage shortBytes = redUnderBlue(8, 8);
    // One byte fewer than the width, height and channels call for. An encoder that relied on those
    // sizes would read past the end.
    shortBytes.bytes.pop_back();
    Share::share(shortBytes, "short.jpg", "image/jpeg", recorder());
    Share::share(PixelImage::blank(0, 0, 3), "empty.jpg", "image/jpeg", recorder());
    // Good in size, but with four channels instead of three.
    Share::share(PixelImage::blank(8, 8, 4), "rgba.jpg", "image/jpeg", recorder());

    // Nine names and three pictures make 12 requests, and each must log exactly one error.
    const size_t requests = std::size(badNames) + 3;
    EXPECT_EQ(log.count(LogLevel::Error), static_cast<int>(requests));
    EXPECT_TRUE(answers.empty());
    frames(1);
    ASSERT_EQ(answers.size(), requests);
    for (const auto& a : answers) {
        EXPECT_EQ(a.result, ShareResult::Failed);
        EXPECT_EQ(a.target, "");
    }
    // The cache folder itself exists, but a refused request must not even create the "share"
    // folder in it.
    EXPECT_TRUE(fs::is_empty(DataPaths::cacheDir()));
    EXPECT_FALSE(fs::exists(dir / "escape.jpg"));
}

TEST_F(ShareTest, UnwritableCacheIsAFailureNotASuccess) {
    Share::install(std::make_unique<LocalShare>());
    // A directory under the partial file's name cannot be opened for writing, so the write fails
    // even for a user whom permission bits would not stop.
    fs::create_directories(DataPaths::cacheDir() / "share" / "blocked.jpg.partial");
    Share::share(redUnderBlue(8, 8), "blocked.jpg", "image/jpeg", recorder());
    frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ShareResult::Failed);
    EXPECT_TRUE(log.contains(LogLevel::Error, "blocked.jpg"));
}

TEST_F(ShareTest, DoubleAnswersAsScriptedOrNotAtAll) {
    auto owned = std::make_unique<ScriptedShare>();
    // Taken before ownership moves to Share. It stays valid only while this service is installed.
    ScriptedShare& share = *owned;
    Share::install(std::move(owned));
    share.setResult(ShareResult::Cancelled);
    Share::share(redUnderBlue(8, 4), "a.jpg", "image/jpeg", recorder());
    // Set after the first request, whose answer is already on its way and still comes. The second
    // is recorded without an answer, and three frames give a wrong one time to show up.
    share.setNeverAnswers(true);
    Share::share(redUnderBlue(8, 4), "b.jpg", "image/jpeg", recorder());
    frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ShareResult::Cancelled);
    EXPECT_EQ(answers[0].target, "") << "only a completed share names a target";
    ASSERT_EQ(share.requests().size(), 2u);
    EXPECT_EQ(share.requests()[1].fileName, "b.jpg");
    EXPECT_EQ(share.requests()[1].width, 8);
}

TEST_F(ShareTest, ThePictureGoesToAnOwnerOnlyShareFolderAndItsPathToTheClipboard) {
    std::vector<std::string> clipboard;
    // A clipboard function that returns true turns the target from "file" into "clipboard". It
    // receives the full path of the picture as text.
    Share::install(std::make_unique<LocalShare>([&](const std::string& text) {
        clipboard.push_back(text);
        return true;
    }));
    const fs::path folder = DataPaths::cacheDir() / "share";
    fs::create_directories(folder);
    // The folder exists beforehand and is open to everybody, so creating it with the right mode is
    // not enough: the share has to tighten a folder it finds.
    fs::permissions(folder, fs::perms::all);
    Share::share(redUnderBlue(8, 8), "Zorvik.jpeg", "image/jpeg", recorder());
    frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ShareResult::Completed);
    EXPECT_EQ(answers[0].target, "clipboard");
    EXPECT_EQ(clipboard, std::vector<std::string>{(folder / "Zorvik.jpeg").string()});
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all)
        << "a folder another user could read is closed again";
    EXPECT_EQ(fs::status(folder / "Zorvik.jpeg").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

// Covers the two things that can stand at the folder's path without being a real folder. Following
// the link would put the picture in "elsewhere", so that folder must stay empty.
TEST_F(ShareTest, SomethingElseInPlaceOfTheShareFolderFailsTheShare) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
    };
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    const Case cases[] = {
        {"a link to another folder", [&](const fs::path& f) { fs::create_directory_symlink(elsewhere, f); }},
        {"a plain file", [](const fs::path& f) { std::ofstream(f) << "x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        const fs::path folder = DataPaths::cacheDir() / "share";
        // On a link, remove_all deletes the link and not the folder it points to, so "elsewhere"
        // lasts through both cases.
        fs::remove_all(folder);
        c.plant(folder);
        Share::install(std::make_unique<LocalShare>());
        Share::share(redUnderBlue(8, 8), "Zorvik.jpeg", "image/jpeg", recorder());
        frames(1);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].result, ShareResult::Failed);
        EXPECT_TRUE(fs::is_empty(elsewhere));
        fs::remove_all(folder);
    }
}

TEST_F(ShareTest, AServiceThatThrowsIsAnsweredFailedForIt) {
    // Never calls the callback it is given, so the Failed answer can only come from Share itself,
    // which also has to keep the exception from reaching the caller.
    struct Throwing : ShareService {
        void share(const PixelImage&, const std::string&, const std::string&, ShareCallback,
                   Handle<Component>) override {
            throw std::runtime_error("sheet crashed");
        }
    };
    Share::install(std::make_unique<Throwing>());
    Share::share(redUnderBlue(8, 8), "Zorvik.jpeg", "image/jpeg", recorder());
    frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ShareResult::Failed);
    EXPECT_TRUE(log.contains(LogLevel::Error, "sheet crashed"));
}
