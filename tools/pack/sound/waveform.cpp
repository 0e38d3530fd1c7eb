/*
 * Holds and edits sound as interleaved samples and writes it to disk through libsndfile. Waveforms
 * are mixed with Add, levelled with SetLoudness, ended with TrimTail and written by Save. An Ogg
 * file gets a second pass after encoding, in which SetOggSerial walks its pages and replaces the
 * serial number and the checksum, so that equal samples can give equal files. Failures to open,
 * write or parse a file are thrown with its path.
 */
#include "tools/pack/sound/waveform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <sndfile.h>

#include "base/crypto.h"
#include "base/files.h"

namespace quillby::pack {
namespace {

constexpr float MAX_PEAK = 0.7f;
// About -66 dB relative to full scale.
constexpr float INAUDIBLE = 0.0005f;
constexpr double FADE_SECONDS = 0.01;
constexpr size_t WRITE_FRAMES = 4096;  // The Vorbis encoder keeps a whole write on its stack.

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

// For reading, libsndfile fills in `info`; for writing, the caller has to set rate, channels and
// format first. The returned pointer closes the file when it goes.
SoundFile Open(const std::filesystem::path& file, int mode, SF_INFO& info) {
    SoundFile sound(sf_open(file.c_str(), mode, &info), sf_close);
    // A failed open leaves no handle to ask, and with null sf_strerror tells the error of that
    // open.
    if (!sound) throw std::runtime_error(fmt::format("{}: {}", file.string(), sf_strerror(nullptr)));
    return sound;
}

// Where the fields of an Ogg page's header lie, and its checksum's polynomial.
constexpr size_t OGG_SERIAL = 14;
constexpr size_t OGG_CHECKSUM = 22;
constexpr size_t OGG_SEGMENT_COUNT = 26;
constexpr size_t OGG_HEADER = 27;
constexpr std::uint32_t OGG_POLYNOMIAL = 0x04c11db7;

// The CRC that Ogg uses: highest bit first, starting from 0 and with no final inversion, so the
// common CRC-32 of zip files does not match it. The table holds what eight shifts do to each
// possible top byte.
std::uint32_t OggChecksum(std::string_view bytes) {
    static const auto TABLE = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i << 24;
            for (int bit = 0; bit < 8; ++bit) value = value & 0x80000000u ? value << 1 ^ OGG_POLYNOMIAL : value << 1;
            table[i] = value;
        }
        return table;
    }();
    std::uint32_t checksum = 0;
    for (const char byte : bytes)
        checksum = checksum << 8 ^ TABLE[(checksum >> 24 ^ static_cast<unsigned char>(byte)) & 0xff];
    return checksum;
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01. The four bytes must exist already.
void PutLittleEndian(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
}

// Gives every page of the stream in `bytes` the serial number `serial`, and its checksum anew.
void SetOggSerial(std::string& bytes, std::uint32_t serial, const std::filesystem::path& file) {
    for (size_t page = 0; page < bytes.size();) {
        // The second test makes sure that the segment count, the last byte of the fixed header,
        // can be read.
        if (bytes.compare(page, 4, "OggS") != 0 || page + OGG_HEADER > bytes.size()) {
            throw std::runtime_error(fmt::format("{}: not an Ogg page at byte {}", file.string(), page));
        }
        const size_t segments = static_cast<unsigned char>(bytes[page + OGG_SEGMENT_COUNT]);
        // A page is its 27-byte header, one length byte per segment, and the segments. Two
        // segments of 255 and 10 bytes make 27 + 2 + 265 = 294.
        size_t size = OGG_HEADER + segments;
        // Checked before the loop reads the length bytes, and again afterwards for the segments
        // themselves.
        if (page + size > bytes.size()) throw std::runtime_error(fmt::format("{}: cut short", file.string()));
        for (size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(bytes[page + OGG_HEADER + i]);
        if (page + size > bytes.size()) throw std::runtime_error(fmt::format("{}: cut short", file.string()));
        PutLittleEndian(bytes, page + OGG_SERIAL, serial);
        // The checksum covers the whole page with its own field at zero, so the serial is written
        // first, then the field is cleared, and only then is the sum taken.
        PutLittleEndian(bytes, page + OGG_CHECKSUM, 0);
        PutLittleEndian(bytes, page + OGG_CHECKSUM, OggChecksum(std::string_view(bytes).substr(page, size)));
        page += size;
    }
}

}  // namespace

// The samples start at zero, which is silence.
Waveform::Waveform(int channels, double seconds) : m_channels(channels), m_samples(FramesIn(seconds) * channels) {}

// Rounds to the nearest frame, so 0.5 s is 22050. `seconds` must not be negative, as the result is
// unsigned.
size_t Waveform::FramesIn(double seconds) {
    return static_cast<size_t>(std::lround(seconds * SAMPLE_RATE));
}

double Waveform::SecondsInFile(const std::filesystem::path& file) {
    SF_INFO info{};
    Open(file, SFM_READ, info);
    // Uses the rate stored in the file, not SAMPLE_RATE.
    return static_cast<double>(info.frames) / info.samplerate;
}

void Waveform::Add(const Waveform& other, double atSeconds, float gain) {
    const size_t start = FramesIn(atSeconds) * m_channels;
    // Resizing can move the samples, so `target` is taken afterwards. Added samples start at zero,
    // which leaves silence in any gap before `start`.
    m_samples.resize(std::max(m_samples.size(), start + other.m_samples.size()));
    float* target = m_samples.data() + start;
    // Sums are not limited and may pass 1; SetLoudness can bring them down afterwards.
    for (float sample : other.m_samples) *target++ += sample * gain;
}

Waveform Waveform::ToMono() const {
    Waveform mono(1, 0);
    mono.m_samples.resize(Frames());
    for (size_t i = 0; i < m_samples.size(); ++i) {
        // Averages the channels of a frame: in stereo, samples 6 and 7 each give half of
        // themselves to frame 3.
        mono.m_samples[i / m_channels] += m_samples[i] / static_cast<float>(m_channels);
    }
    return mono;
}

float Waveform::Peak() const {
    float peak = 0;
    for (float sample : m_samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Slides a window over the samples, adding the square that enters and taking off the one that
// leaves, so the cost does not grow with the window's length.
void Waveform::SetLoudness(float decibels, double windowSeconds) {
    const size_t window = FramesIn(windowSeconds) * m_channels;
    const float* samples = m_samples.data();
    double energy = 0;
    double loudest = 0;
    for (size_t i = 0, count = m_samples.size(); i < count; ++i) {
        energy += samples[i] * samples[i];
        if (i >= window) energy -= samples[i - window] * samples[i - window];
        if (energy > loudest) loudest = energy;
    }
    // Silence has no level to scale from, and the gain below would divide by zero.
    if (loudest <= 0) throw std::runtime_error("the sound is silent");

    // Divided by the full window even when the sound is shorter, as if silence filled the rest. A
    // steady 0.4 for half a window counts as 0.28.
    const auto level = static_cast<float>(std::sqrt(loudest / static_cast<double>(window)));
    // For -20 dB the target is 0.1, so a level of 0.05 asks for a gain of 2. With a peak of 0.5
    // the limit is 0.7 / 0.5 = 1.4, and the smaller one wins.
    const float gain = std::min(std::pow(10.0f, decibels / 20) / level, MAX_PEAK / Peak());
    for (float& sample : m_samples) sample *= gain;
}

void Waveform::TrimTail() {
    size_t end = m_samples.size();
    while (end > 0 && std::abs(m_samples[end - 1]) < INAUDIBLE) --end;
    // Rounds up to whole frames, or the channels would get out of step: in stereo, 5 samples
    // become 6. A silent sound ends up empty.
    m_samples.resize((end + m_channels - 1) / m_channels * m_channels);

    const size_t fade = std::min(m_samples.size(), FramesIn(FADE_SECONDS) * m_channels);
    // Counts from the end: the last sample is multiplied by 0, and the factor rises towards 1
    // going back. A sound shorter than the fade is faded over its full length.
    for (size_t i = 0; i < fade; ++i) {
        m_samples[m_samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void Waveform::Save(const std::filesystem::path& file) const {
    const bool isOgg = file.extension() == ".ogg";
    {
        SF_INFO info{};
        info.samplerate = SAMPLE_RATE;
        info.channels = static_cast<int>(m_channels);
        info.format = isOgg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // Closed at the end of this block, which completes the file before it is read back below.
        const SoundFile sound = Open(file, SFM_WRITE, info);
        for (size_t frame = 0; frame < Frames(); frame += WRITE_FRAMES) {
            const auto count = static_cast<sf_count_t>(std::min(WRITE_FRAMES, Frames() - frame));
            // Counts frames, not samples, in the argument and in the result.
            if (sf_writef_float(sound.get(), m_samples.data() + frame * m_channels, count) != count) {
                throw std::runtime_error(fmt::format("{}: {}", file.string(), sf_strerror(sound.get())));
            }
        }
    }
    if (!isOgg) return;
    // The encoder numbers its stream from the clock. Numbered from the samples instead, one sound makes one file, and
    // a file that changes is a sound that did.
    const std::string digest =
        Md5(std::string_view(reinterpret_cast<const char*>(m_samples.data()), m_samples.size() * sizeof(float)));
    std::uint32_t serial = 0;
    // The first four bytes of the digest become the serial, the first one highest.
    for (int i = 0; i < 4; ++i) serial = serial << 8 | static_cast<unsigned char>(digest[i]);
    std::string bytes = ReadFile(file);
    SetOggSerial(bytes, serial, file);
    WriteFile(file, bytes);
}

}  // namespace quillby::pack
