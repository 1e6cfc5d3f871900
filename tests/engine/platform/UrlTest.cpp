/*
 * Checks which links Url::open lets through, how Url::encode escapes text, and how the desktop
 * opener starts its program. The link tests read the return value, the static list Url::opened()
 * and the log together, since these must agree. The opener tests install an XdgUrlOpener that runs
 * a small shell script from the temporary folder. The script writes down the arguments it got, and
 * because it runs as a separate process the test has to wait for its file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/Url.h"
#include "engine/platform/XdgUrlOpener.h"
#include "tests/engine/platform/ServicesFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class UrlTest : public test::ServicesFixture {
  protected:
    // A stand-in for xdg-open that writes its argument count and arguments, one per line.
    fs::path fakeOpener(const fs::path& out) {
        fs::path script = dir / "fake-open";
        // The script writes to a ".tmp" file and renames it when done, so the output appears under
        // its final name only once it is complete. The argument count comes first, which shows
        // whether a URL was split.
        std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                                     out.string() + ".tmp\"\nmv \"" + out.string() + ".tmp\" \"" +
                                     out.string() + "\"\n";
        // The execute bit is needed for the script to be started as a program.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    // Polls up to 500 times at 10 ms, about five seconds. On a timeout the file cannot be opened
    // and the result is an empty string, so the caller's comparison fails instead of hanging.
    static std::string waitForFile(const fs::path& file) {
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

struct SchemeCase {
    const char* url;
    bool accepted;
    const char* named;  // what the warning must name, for refusals
};

}  // namespace

TEST_F(UrlTest, OnlyWebAndMailLinksAreOpened) {
    const SchemeCase cases[] = {
        {"https://example.org/page?x=1", true, ""},
        {"http://example.org", true, ""},
        {"HTTPS://EXAMPLE.ORG", true, ""},
        {"mailto:team@example.org?subject=Hi%20there", true, ""},
        {"file:///etc/passwd", false, "\"file\""},
        {"javascript:alert(1)", false, "\"javascript\""},
        {"ftp://example.org/", false, "\"ftp\""},
        {"zorvik-app://open", false, "\"zorvik-app\""},
        {"example.org", false, "without a scheme"},
        {"", false, "without a scheme"},
        {"-https://example.org", false, "without a scheme"},
        {"https://", false, "malformed \"https\""},
        {"http:example.org", false, "malformed \"http\""},
        {"https:///etc", false, "malformed \"https\""},
        {"mailto:", false, "malformed \"mailto\""},
        {"https://example.org/a b", false, "malformed \"https\""},
        {"https://example.org/\n--option", false, "malformed \"https\""},
    };
    for (const auto& c : cases) {
        // Warnings of earlier cases would otherwise satisfy or spoil the checks on this one. The
        // opened list is not cleared, so its size is compared with the one before the call.
        log.clear();
        const size_t before = Url::opened().size();
        EXPECT_EQ(Url::open(c.url), c.accepted) << c.url;
        EXPECT_EQ(Url::opened().size(), before + (c.accepted ? 1 : 0)) << c.url;
        if (c.accepted) {
            EXPECT_EQ(Url::opened().back(), c.url);
            EXPECT_EQ(log.count(LogLevel::Warning), 0) << c.url;
        } else {
            EXPECT_TRUE(log.contains(LogLevel::Warning, c.named)) << c.url;
        }
    }
}

TEST_F(UrlTest, OpenedListIsClearedByTheStaticReset) {
    ASSERT_TRUE(Url::open("https://example.org"));
    engine::resetStatics();
    EXPECT_TRUE(Url::opened().empty());
}

TEST_F(UrlTest, EncodeKeepsOnlyUnreservedCharacters) {
    // Text is escaped byte by byte with upper-case hex digits, so the two UTF-8 bytes C3 A4 become
    // "%C3%A4". A space gives "%20" and not "+", and "%" is escaped too, so encoding a text twice
    // changes it twice.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"(x)", "%28x%29"},
        {"a+b&c=d/e?f#g", "a%2Bb%26c%3Dd%2Fe%3Ff%23g"},
        {"100%", "100%25"},
        {"\xC3\xA4!", "%C3%A4%21"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(Url::encode(text), encoded) << text;
}

TEST_F(UrlTest, DesktopOpenerPassesTheUrlAsOneArgumentWithNoShell) {
    const fs::path out = dir / "args.txt";
    // Run makes the opener start its program even without a display, as on a build machine.
    Url::install(std::make_unique<XdgUrlOpener>(fakeOpener(out).string(), XdgUrlOpener::WhenHeadless::Run));
    // Put through a shell, this URL would run touch and leave a "pwned" file. The script must see
    // the text unchanged as its single argument.
    const std::string url = "https://example.org/?q=$(touch%20" + (dir / "pwned").string() + ");echo`id`|x&y";
    ASSERT_TRUE(Url::open(url));
    EXPECT_EQ(waitForFile(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(UrlTest, DesktopOpenerSaysWhenItCannotRun) {
    Url::install(
        std::make_unique<XdgUrlOpener>((dir / "no-such-program").string(), XdgUrlOpener::WhenHeadless::Run));
    // The failed start is known before open returns, so the caller gets false and not just a later
    // log entry.
    EXPECT_FALSE(Url::open("https://example.org"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Cannot run"));
}

TEST_F(UrlTest, DesktopOpenerStaysQuietHeadless) {
    const fs::path out = dir / "args.txt";
    Url::install(std::make_unique<XdgUrlOpener>(fakeOpener(out).string()));
    // Without Run the opener starts nothing when headless, yet the call succeeds and the link is
    // still listed.
    EXPECT_TRUE(Url::open("https://example.org"));
    EXPECT_EQ(Url::opened().size(), 1u);
    // There is no event to wait for when nothing should happen, so a wrongly started script gets
    // 100 ms to write its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(out));
}
