/*
 * Drives DeepLinks through its three ways in: the launch URL from a flag or the environment, a
 * call to activate, and a polled file. The text is cleaned before it is handed on, and activated
 * links reach listeners in a later frame, not inside the call. The fixture collects them in
 * received, so a test feeds a link, runs frames and then compares the list. The base fixture
 * supplies the frames, the log capture and a folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DeepLinks.h"
#include "tests/engine/platform/ServicesFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DeepLinksTest : public test::ServicesFixture {
  protected:
    DeepLinksTest() {
        // The environment belongs to the process and resetStatics does not touch it, so it is
        // cleared before and after each test.
        unsetenv(DeepLinks::environmentVariable);
        DeepLinks::activated().listen([this](const std::string& url) { received.push_back(url); });
    }
    ~DeepLinksTest() override { unsetenv(DeepLinks::environmentVariable); }
    void write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    std::vector<std::string> received;
};

}  // namespace

TEST_F(DeepLinksTest, SanitiseStripsControlsTrimsAndCapsWithoutSplittingCharacters) {
    const std::string longAscii(3000, 'a');
    // The two bytes of the last character before "tail" straddle the length cap. A plain byte cut
    // would leave half of it, so the whole character has to go and 2047 bytes remain.
    const std::string nearCap = std::string(2047, 'b') + "\xC3\xA9" + "tail";
    // Control bytes are removed and not replaced, also in the middle: "a\tb" becomes "ab". Of an
    // escape sequence just the escape byte goes, so "[31m" stays. The string with a zero byte is
    // built with its length, since a plain literal would end at the zero.
    const std::pair<std::string, std::string> cases[] = {
        {"zorvik://garage?car=7", "zorvik://garage?car=7"},
        {"  zorvik://a\tb\r\n ", "zorvik://ab"},
        {"zor\x01vik\x7f://x\x1b[31m", "zorvik://x[31m"},
        {std::string("a\0b", 3), "ab"},
        {"", ""},
        {" \n\t ", ""},
        {"zorvik://caf\xC3\xA9", "zorvik://caf\xC3\xA9"},
        {longAscii, std::string(DeepLinks::maxLength, 'a')},
        {nearCap, std::string(2047, 'b')},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DeepLinks::sanitise(in), out) << in.substr(0, 40);
}

TEST_F(DeepLinksTest, LaunchUrlComesFromTheFlagElseTheEnvironmentElseNothing) {
    EXPECT_EQ(DeepLinks::launchUrl(), "");
    setenv(DeepLinks::environmentVariable, " zorvik://from-env\n", 1);
    EXPECT_EQ(DeepLinks::launchUrl(), "zorvik://from-env");
    DeepLinks::setLaunchUrl("zorvik://from-flag\x07");
    EXPECT_EQ(DeepLinks::launchUrl(), "zorvik://from-flag");
    // The reset drops the flag but not the environment variable, so the lookup falls back to it.
    resetStatics();
    EXPECT_EQ(DeepLinks::launchUrl(), "zorvik://from-env");
}

TEST_F(DeepLinksTest, OverlongLaunchUrlIsCutWithAWarning) {
    DeepLinks::setLaunchUrl("zorvik://" + std::string(5000, 'x'));
    EXPECT_EQ(DeepLinks::launchUrl().size(), DeepLinks::maxLength);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "was cut"));
}

TEST_F(DeepLinksTest, ActivationIsRaisedOnTheMainLoopInALaterFrame) {
    DeepLinks::activate("zorvik://shop\n");
    // Both bytes are controls, so cleaning leaves an empty string, which must not reach listeners.
    DeepLinks::activate("\x01\x02");  // nothing left: not raised
    EXPECT_TRUE(received.empty());
    frames(1);
    EXPECT_EQ(received, std::vector<std::string>{"zorvik://shop"});
}

TEST_F(DeepLinksTest, WatchedFileIsPolledOnceARealSecondReadDeletedAndEachLineRaised) {
    const fs::path file = DataPaths::dataDir() / DeepLinks::watchedFileName;
    // Covers CRLF endings, a blank line, padding and a control byte in one read; two links must
    // come out, in file order.
    write(file, "zorvik://one\r\n\n  zorvik://two\x1b  \n");
    DeepLinks::watchFile();
    frames(1, 0.25);  // first poll
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(received.empty()) << "raised the frame after the poll";
    // The poll hands its links over like activate does, so they need one more frame to arrive.
    frames(1, 0.25);
    EXPECT_EQ(received, (std::vector<std::string>{"zorvik://one", "zorvik://two"}));

    write(file, "zorvik://three");
    frames(2, 0.25);  // 0.75 s after the first poll
    EXPECT_TRUE(fs::exists(file));
    // The fourth frame since the first poll: 4 x 0.25 s makes the full second, so the file is read
    // and deleted now, and its link follows one frame later.
    frames(1, 0.25);
    EXPECT_FALSE(fs::exists(file));
    frames(1, 0.25);
    EXPECT_EQ(received.back(), "zorvik://three");

    DeepLinks::stopWatching();
    write(file, "zorvik://four");
    // Two seconds of frames, enough for another poll if watching had not stopped.
    frames(8, 0.25);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(DeepLinksTest, HugeWatchedFileIsReadOnlyAsFarAsTheCap) {
    const fs::path file = dir / "links.txt";
    // One line of more than twice the byte limit. The read stops at maxFileBytes, then the link
    // itself is cut to maxLength, so a single link comes out.
    write(file, "zorvik://" + std::string(DeepLinks::maxFileBytes * 2, 'z'));
    DeepLinks::watchFile(file);
    frames(2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), DeepLinks::maxLength);
    // The file goes although it was read in part; otherwise the next poll would raise the same
    // link again.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "read only its start"));
}

TEST_F(DeepLinksTest, SomethingThatIsNotAFileIsLeftAloneWithOneWarning) {
    const fs::path file = dir / "deeplink.txt";
    fs::create_directories(file);
    DeepLinks::watchFile(file);
    // Three seconds span several polls, yet the warning must come once and not with each poll.
    frames(12, 0.25);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(fs::is_directory(file));
}
