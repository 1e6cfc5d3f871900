/*
 * Takes in links by two routes. The launch URL is stored or read from the environment and returned
 * on request, while later activations are posted to the service queue, which raises the event from
 * its own run and not inside the caller. A watched file feeds the second route: the service pump
 * calls the poll, which reads the file, deletes it and posts its lines. Text from each route is
 * stripped and capped before it is handed on.
 */
#include "engine/platform/DeepLinks.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/ServiceQueue.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LinkState {
    std::optional<std::string> launch;
    fs::path watched;
    // Minus infinity makes the first poll due at once, whatever the clock reads.
    double nextPoll = -std::numeric_limits<double>::infinity();
    bool warnedUnreadable = false;
};

LinkState& state() {
    static LinkState s;
    return s;
}

void poll();

ENGINE_STATIC_RESET([] { state() = LinkState{}; });
ENGINE_SERVICE_PUMP([] { poll(); });

// Bytes from 0x80 up pass, so UTF-8 sequences stay whole. A carriage return is dropped, so files
// with CRLF line ends work too.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// Controls go first, so blanks that stood behind one are trimmed as well. Text of blanks alone
// comes back empty, which callers take as no link.
std::string stripped(std::string_view url) {
    std::string out;
    for (char c : url)
        if (!isControl(static_cast<unsigned char>(c))) out += c;
    std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out.erase(0, first);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

std::string capped(std::string text) {
    if (text.size() <= DeepLinks::maxLength) return text;
    // text[cut] is the first byte to be dropped. If a three-byte character starts at 2046, byte
    // 2048 is its last continuation byte, so cut steps back to 2046 and the whole character goes.
    std::size_t cut = DeepLinks::maxLength;
    // Back up over continuation bytes to the start of the sequence that did not fit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

// Says so when the text was cut, so a broken link can be traced.
std::string checked(std::string_view url, const char* source) {
    std::string clean = stripped(url);
    // The length is tested before capping, since afterwards a cut link can't be told from one that
    // just fits.
    if (clean.size() > DeepLinks::maxLength)
        Log::warning(std::string("[DeepLinks] A link from ") + source + " was longer than " +
                     std::to_string(DeepLinks::maxLength) + " bytes and was cut.");
    return capped(std::move(clean));
}

std::optional<std::string> readHead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(DeepLinks::maxFileBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file of exactly maxFileBytes fills the buffer without reaching the end, so only peeking
    // for one more byte tells it from a larger one.
    if (in.peek() != std::char_traits<char>::eof())
        Log::warning("[DeepLinks] " + file.string() + " is larger than " +
                     std::to_string(DeepLinks::maxFileBytes) + " bytes; read only its start.");
    return text;
}

void readWatched(const fs::path& file) {
    std::error_code ec;
    // A missing file is the normal case between links, so it passes without a word.
    if (!fs::exists(file, ec)) return;
    auto& s = state();
    // Folders, pipes and other special files are never opened; opening a pipe could block the main
    // loop.
    auto text = fs::is_regular_file(file, ec) ? readHead(file) : std::nullopt;
    if (!text) {
        if (!s.warnedUnreadable)
            Log::warning("[DeepLinks] Cannot read " + file.string() + "; leaving it alone.");
        s.warnedUnreadable = true;
        return;
    }
    // Deleted before its lines are posted, so the next poll can't deliver the same links again.
    fs::remove(file, ec);
    if (ec) {
        // Left in place it would fire again every second.
        Log::warning("[DeepLinks] Cannot delete " + file.string() + " (" + ec.message() +
                     "); no longer watching it.");
        // When called from poll, file refers to the watched path that this clears, so file must
        // not be used below. The lines already read are still posted.
        DeepLinks::stopWatching();
    }
    std::size_t start = 0;
    while (start < text->size()) {
        // The last line may lack a newline: find then gives npos and min turns it into the text's
        // size. For "a\n\nb" the passes yield "a", an empty line that is skipped, and "b".
        std::size_t end = std::min(text->find('\n', start), text->size());
        std::string url = checked(std::string_view(*text).substr(start, end - start), "the watched file");
        if (!url.empty()) ServiceQueue::post([url] { DeepLinks::activated().raise(url); });
        start = end + 1;
    }
}

void poll() {
    auto& s = state();
    if (s.watched.empty()) return;
    const double now = Time::realPrecise();
    if (now < s.nextPoll) return;
    // Counted from now and not from the missed deadline, so a long stall is followed by one poll,
    // not a burst.
    s.nextPoll = now + DeepLinks::pollSeconds;
    readWatched(s.watched);
}

}  // namespace

std::string DeepLinks::sanitise(std::string_view url) {
    return capped(stripped(url));
}

std::string DeepLinks::launchUrl() {
    auto& s = state();
    // A launch URL that was set counts even if it is empty, and so hides the environment variable.
    if (s.launch) return *s.launch;
    const char* env = std::getenv(environmentVariable);
    return env ? checked(env, environmentVariable) : std::string();
}

void DeepLinks::setLaunchUrl(std::string_view url) {
    state().launch = checked(url, "the command line");
}

StaticEvent<const std::string&>& DeepLinks::activated() {
    static StaticEvent<const std::string&> event("DeepLinks.activated");
    return event;
}

void DeepLinks::activate(std::string_view url) {
    std::string clean = checked(url, "an activation");
    if (clean.empty()) return;
    // The lambda holds its own copy, as the caller's view may be gone by the time the queue runs
    // it.
    ServiceQueue::post([clean] { activated().raise(clean); });
}

void DeepLinks::watchFile() {
    watchFile(DataPaths::dataDir() / watchedFileName);
}

void DeepLinks::watchFile(const fs::path& file) {
    auto& s = state();
    s.watched = file;
    // Starting a watch makes a poll due at once and allows a new unreadable-file warning, even for
    // the same path.
    s.nextPoll = -std::numeric_limits<double>::infinity();
    s.warnedUnreadable = false;
    // The queue runs the polls, so the world needs one even before any answer is due.
    ServiceQueue::current();
}

void DeepLinks::stopWatching() {
    state().watched.clear();
}

bool DeepLinks::watching() {
    return !state().watched.empty();
}

}  // namespace engine
