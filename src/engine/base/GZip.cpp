/*
 * Streams whole strings through zlib, collecting the output chunk by chunk. Both loops call `Feed`
 * when zlib has used up its current piece of input, and go on until the stream ends; decompression
 * also stops at an error or at the size limit.
 */
#include "engine/base/GZip.h"

#include <array>
#include <climits>

#include <zlib.h>

namespace GZip {

namespace {

// Window bits of 15 with 16 added ask zlib for a GZip header and trailer instead of its own.
constexpr int GZipWindowBits = 15 + 16;
constexpr std::size_t ChunkSize = 64 * 1024;

// zlib's `next_in` may be declared without const, but zlib only reads through it.
Bytef* In(std::string_view bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

/// zlib counts in `uInt`, so input is handed over in pieces that fit it.
void Feed(z_stream& stream, std::string_view& rest) {
    const std::size_t size = std::min<std::size_t>(rest.size(), UINT_MAX);
    stream.next_in = In(rest);
    stream.avail_in = static_cast<uInt>(size);
    // `rest` is what zlib has not been handed yet. Input is exhausted only when `avail_in` is zero
    // as well.
    rest.remove_prefix(size);
}

}  // namespace

std::string Compress(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZipWindowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out;
    std::array<char, ChunkSize> chunk{};
    std::string_view rest = bytes;
    int status = Z_OK;
    do {
        if (stream.avail_in == 0) Feed(stream, rest);
        // Once the last piece is handed over, each further call must pass Z_FINISH until the
        // stream ends, which may take several chunks. Empty input starts with Z_FINISH and still
        // gives a complete stream.
        const int flush = rest.empty() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = deflate(&stream, flush);
        out.append(chunk.data(), chunk.size() - stream.avail_out);
    } while (status != Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> Decompress(std::string_view input, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, GZipWindowBits) != Z_OK) return std::nullopt;
    std::string out;
    std::array<char, ChunkSize> chunk{};
    std::string_view rest = input;
    bool ended = false;
    while (true) {
        if (stream.avail_in == 0) {
            // The input ran out before the end of a member, so `ended` is false and the result is
            // none.
            if (rest.empty()) break;
            Feed(stream, rest);
        }
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Checked before appending, so `out` never outgrows `maxSize`. The limit covers all
        // members together, and a result of exactly `maxSize` passes.
        if (out.size() + produced > maxSize) break;
        out.append(chunk.data(), produced);
        if (status == Z_STREAM_END) {
            ended = true;
            if (stream.avail_in == 0 && rest.empty()) break;
            // Another member follows.
            inflateReset(&stream);
            // The reset keeps the unread input. From here the next member must end properly too: a
            // cut one, or stray bytes after the last, makes the whole result none.
            ended = false;
            continue;
        }
        // Z_BUF_ERROR only says that this call could make no progress; it is final only when no
        // input is left.
        if (status != Z_OK && status != Z_BUF_ERROR) break;
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && rest.empty()) break;
    }
    inflateEnd(&stream);
    if (!ended) return std::nullopt;
    return out;
}

}  // namespace GZip
