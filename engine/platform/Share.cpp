/*
 * Checks share requests, hands them to the one installed service, and writes pictures as JPEG
 * files. A refused request, or a std::exception from the service, becomes a Failed answer posted
 * through ServiceQueue. Writing flips the rows, encodes in memory, fills a partial file and
 * renames it over the target, so a failure before the rename leaves an earlier picture untouched.
 */
#include "engine/platform/Share.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/ScriptedShare.h"
#include "engine/platform/ServiceQueue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Never holds null: the first use, a static reset and install(nullptr) each put a ScriptedShare
// here.
std::unique_ptr<ShareService>& current() {
    static std::unique_ptr<ShareService> s = std::make_unique<ScriptedShare>();
    return s;
}

ENGINE_STATIC_RESET([] { current() = std::make_unique<ScriptedShare>(); });

constexpr std::size_t maxNameLength = 255;

// The answer is posted, not called directly, so a refusal reaches the caller in a later frame just
// as a real result does.
void refuse(const std::string& why, ShareCallback callback, Handle<Component> owner) {
    Log::error("[Share] " + why);
    if (callback)
        ServiceQueue::post([callback = std::move(callback)] { callback(ShareResult::Failed, {}); }, owner);
}

// The encoder hands over its output in pieces; context is the vector that gathers them.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The picture's rows run bottom-up; a JPEG's run top-down.
std::vector<std::uint8_t> topDown(const PixelImage& image) {
    // Rows are packed at three bytes a pixel. For a picture 2 wide and 3 high a row is 6 bytes,
    // and source row 0 lands at byte 12, row 2 at byte 0.
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> out(image.bytes.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(
            image.bytes.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
            out.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height - 1 - y)));
    return out;
}

// A fresh owner-only file: a stale partial file goes first, and whatever else stands under the name (a
// folder, a link) makes the write fail instead of being followed.
bool writeAll(const fs::path& file, const std::vector<unsigned char>& data) {
    ::unlink(file.c_str());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write() may take only part of the data, or be interrupted before taking any, so the loop
    // goes on from done.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Closed even after a short write, to release the descriptor. close() can report an error that
    // write() did not, so its result counts too.
    const bool closed = ::close(fd) == 0;
    return done == data.size() && closed;
}

}  // namespace

bool Share::isPlainFileName(std::string_view name) {
    // Two dots are refused anywhere, so "a..b.jpg" fails as well as "..".
    if (name.empty() || name.size() > maxNameLength || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        // Without the cast, bytes above 0x7f would be negative where char is signed and a UTF-8
        // name would be taken for control characters.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return name != ".";
}

void Share::share(const PixelImage& image, std::string_view fileName, std::string_view mime,
                  ShareCallback callback, Handle<Component> owner) {
    if (!isPlainFileName(fileName)) {
        refuse(
            "Refused to share under \"" + std::string(fileName) + "\": the name must be a plain file name.",
            std::move(callback), owner);
        return;
    }
    if (!image.valid(3)) {
        refuse("Cannot share " + std::string(fileName) + ": the picture is not a complete RGB image.",
               std::move(callback), owner);
        return;
    }
    std::string type(mime);
    if (type != "image/jpeg") {
        Log::warning("[Share] Sharing " + std::string(fileName) + " as image/jpeg, not " +
                     (type.empty() ? std::string("an empty type") : type) + ".");
        type = "image/jpeg";
    }
    // A service that throws has not answered: answer for it, so no caller waits for good.
    auto guard = std::make_shared<ShareCallback>(std::move(callback));
    try {
        current()->share(image, std::string(fileName), type, [guard](ShareResult r, const std::string& t) {
            if (*guard) (*guard)(r, t);
        }, owner);
    } catch (const std::exception& e) {
        refuse("Sharing " + std::string(fileName) + " failed: " + e.what(), *guard, owner);
    }
}

bool Share::writeJpeg(const PixelImage& image, const fs::path& file) {
    // topDown() and the encoder find pixels by width and height alone, so the byte count must
    // match before either runs.
    if (!image.valid(3)) {
        Log::error("[Share] Cannot write " + file.string() + ": the picture is not a complete RGB image.");
        return false;
    }
    std::vector<std::uint8_t> rows = topDown(image);
    std::vector<unsigned char> jpeg;
    if (stbi_write_jpg_to_func(appendBytes, &jpeg, image.width, image.height, 3, rows.data(), 100) == 0) {
        Log::error("[Share] Cannot encode " + file.string() + " as JPEG.");
        return false;
    }
    // Kept in the target's own folder, and so on the same file system, where a rename can replace
    // the target in one step.
    fs::path partial = file;
    partial += ".partial";
    std::error_code ec;
    if (!writeAll(partial, jpeg)) {
        fs::remove(partial, ec);
        Log::error("[Share] Cannot write " + partial.string() + ".");
        return false;
    }
    fs::rename(partial, file, ec);
    if (ec) {
        fs::remove(partial, ec);
        Log::error("[Share] Cannot replace " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

ShareService& Share::service() {
    return *current();
}

void Share::install(std::unique_ptr<ShareService> service) {
    current() = service ? std::move(service) : std::make_unique<ScriptedShare>();
}

}  // namespace engine
