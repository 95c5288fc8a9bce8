/*
 * Works out container, channels, sample rate and length of a sound from its headers, without
 * decoding it. Probe picks the parser by the leading tags. WAVE length comes from the data size
 * and byte rate, Ogg length from the last usable granule position. Reader does the little-endian
 * reads for both.
 */
#include "engine/audio/AudioFormat.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : m_bytes(bytes) {}
    size_t size() const { return m_bytes.size(); }
    // Subtracts instead of adding offset and count, which could overflow. With 10 bytes, offset 8
    // and count 3, it compares 3 with 2 and says no.
    bool Has(size_t offset, size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    // The number readers do not check the range themselves; callers ask Has first. The bytes 34 12
    // (hex) read as 0x1234.
    std::uint32_t U8(size_t at) const { return static_cast<std::uint8_t>(m_bytes[at]); }
    std::uint32_t U16(size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::uint64_t U64(size_t at) const {
        return static_cast<std::uint64_t>(U32(at)) | static_cast<std::uint64_t>(U32(at + 4)) << 32;
    }
    bool Tag(size_t at, std::string_view tag) const {
        return Has(at, tag.size()) && std::memcmp(m_bytes.data() + at, tag.data(), tag.size()) == 0;
    }

private:
    std::span<const std::byte> m_bytes;
};

base::Error Bad(const std::string& what) {
    return base::Error::Make(base::Error::Code::BadData, "audio: " + what);
}

base::Result<AudioFormat> ProbeWave(const Reader& in) {
    AudioFormat format;
    format.container = AudioFormat::Container::Wave;
    int bitsPerSample = 0;
    std::uint64_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    // The first chunk follows "RIFF", a 4-byte size and "WAVE".
    size_t at = 12;
    while (in.Has(at, 8)) {
        const std::uint32_t chunkSize = in.U32(at + 4);
        if (in.Tag(at, "fmt ")) {
            // Checks both the declared size and the bytes present, since the reads below go up to
            // at + 23.
            if (chunkSize < 16 || !in.Has(at + 8, 16)) return Bad("short WAVE format chunk");
            const std::uint32_t encoding = in.U16(at + 8);
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
                return Bad("unsupported WAVE encoding");
            }
            format.channels = static_cast<int>(in.U16(at + 10));
            format.sampleRate = static_cast<int>(in.U32(at + 12));
            bitsPerSample = static_cast<int>(in.U16(at + 22));
            haveFormat = true;
        } else if (in.Tag(at, "data")) {
            // A streamed file may give a size past the end; only what is there plays.
            dataBytes = std::min<std::uint64_t>(chunkSize, in.size() - (at + 8));
            haveData = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14. A size past
        // the end makes Has end the loop.
        at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    }
    if (!haveFormat || !haveData) return Bad("WAVE without format or data");
    // A sample rate too large for int has turned negative by now and is refused here, before the
    // division below.
    if (format.channels <= 0 || format.sampleRate <= 0 || bitsPerSample <= 0 ||
        bitsPerSample % 8 != 0) {
        return Bad("WAVE format out of range");
    }
    // For example, 44100 Hz, 2 channels and 16 bits give 176400 bytes per second, so 352800 bytes
    // last 2 seconds.
    const double bytesPerSecond =
        static_cast<double>(format.sampleRate) * format.channels * (bitsPerSample / 8);
    format.lengthSeconds = static_cast<double>(dataBytes) / bytesPerSecond;
    return format;
}

// An Ogg page header: "OggS", version, flags, granule position (8 bytes), serial, sequence,
// CRC, segment count and the segment table.
constexpr size_t OggHeader = 27;

base::Result<AudioFormat> ProbeOgg(const Reader& in) {
    if (!in.Has(0, OggHeader)) return Bad("short Ogg page");
    const size_t segments = in.U8(26);
    // The segment table has one byte per segment, so with 1 segment the first packet starts at 28.
    const size_t packet = OggHeader + segments;
    AudioFormat format;
    std::uint64_t preSkip = 0;
    if (in.Tag(packet, "\x01vorbis") && in.Has(packet, 16)) {
        format.container = AudioFormat::Container::OggVorbis;
        format.channels = static_cast<int>(in.U8(packet + 11));
        format.sampleRate = static_cast<int>(in.U32(packet + 12));
    } else if (in.Tag(packet, "OpusHead") && in.Has(packet, 19)) {
        format.container = AudioFormat::Container::OggOpus;
        format.channels = static_cast<int>(in.U8(packet + 9));
        // Opus counts these leading samples in its granules, but they are not played, so they come
        // off the length.
        preSkip = in.U16(packet + 10);
        format.sampleRate = 48000;  // Opus granules always count 48 kHz samples
    } else {
        return Bad("Ogg stream is neither Vorbis nor Opus");
    }
    if (format.channels <= 0 || format.sampleRate <= 0) return Bad("Ogg format out of range");
    const std::uint32_t serial = in.U32(14);

    // The last page of the stream carries the total sample count as its granule position.
    std::uint64_t lastGranule = 0;
    bool found = false;
    // Goes backwards from the last place where a header still fits: 73 for 100 bytes. Pages with
    // another serial belong to a different stream and are passed over.
    for (size_t at = in.size() >= OggHeader ? in.size() - OggHeader : 0;; --at) {
        if (in.Tag(at, "OggS") && in.Has(at, OggHeader) && in.U32(at + 14) == serial) {
            const std::uint64_t granule = in.U64(at + 6);
            // All ones means that no packet ends on this page, so the search goes on to an earlier
            // one.
            if (granule != ~std::uint64_t{0}) {
                lastGranule = granule;
                found = true;
                break;
            }
        }
        // The index is unsigned, so the loop has to stop at 0 before --at wraps around.
        if (at == 0) break;
    }
    if (!found) return Bad("Ogg stream without a final granule position");
    // Guards the unsigned subtraction. An Opus granule of 48312 with a pre-skip of 312 leaves
    // 48000 samples, or 1 second.
    const std::uint64_t samples = lastGranule > preSkip ? lastGranule - preSkip : 0;
    format.lengthSeconds = static_cast<double>(samples) / format.sampleRate;
    return format;
}

}  // namespace

base::Result<AudioFormat> AudioFormat::Probe(std::span<const std::byte> bytes) {
    const Reader in(bytes);
    if (in.Tag(0, "RIFF") && in.Tag(8, "WAVE")) return ProbeWave(in);
    if (in.Tag(0, "OggS")) return ProbeOgg(in);
    return Bad("not a WAVE or Ogg file");
}

}  // namespace engine
