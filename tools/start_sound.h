// The start-up sound "CowMoo.wav": a short low call, made here from a sum of
// harmonics shaped by three vocal-tract resonances, with a rising and falling
// pitch and a soft start and end. It is written as a RIFF wave file of 16-bit
// PCM, one channel. The same code always gives the same bytes.
//
// Called by: make_sound (writes examples/CowMoo.wav) and the test that keeps
// the bundled file equal to what this writes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace start_sound {

inline constexpr const char* kFileName = "CowMoo.wav";
inline constexpr int kSampleRate = 22050;  // [samples/s]
inline constexpr double kDuration = 1.4;   // [s]
inline constexpr int kHarmonics = 32;
inline constexpr double kPeak = 0.7;  // of full scale

// Pitch [Hz] at time t [s]: up from 92 to 124 Hz in the first third, then a
// slow fall to 84 Hz, with a slight vibrato.
inline double Pitch(double t) {
    const double x = t / kDuration;
    const double glide = x < 0.3 ? 92.0 + 32.0 * (x / 0.3) : 124.0 - 40.0 * ((x - 0.3) / 0.7);
    return glide * (1.0 + 0.012 * std::sin(2.0 * 3.141592653589793 * 5.0 * t));
}

// Gain of the vocal tract at a frequency [Hz] when the mouth is open by
// `open` (0 closed "oo", 1 open "aa").
inline double TractGain(double frequency, double open) {
    struct Resonance {
        double closed, opened, width, gain;
    };
    constexpr Resonance kResonances[] = {
        {320.0, 700.0, 110.0, 1.0}, {780.0, 1150.0, 150.0, 0.55}, {2400.0, 2500.0, 250.0, 0.12}};
    double gain = 0.0;
    for (const Resonance& r : kResonances) {
        const double centre = r.closed + (r.opened - r.closed) * open;
        const double d = (frequency - centre) / r.width;
        gain += r.gain / (1.0 + d * d);
    }
    return gain;
}

// The samples, in [-1, 1].
inline std::vector<double> Samples() {
    const int count = static_cast<int>(std::lround(kDuration * kSampleRate));
    std::vector<double> samples(count);
    std::vector<double> phase(kHarmonics + 1, 0.0);
    constexpr double kTwoPi = 2.0 * 3.141592653589793;
    double peak = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = t / kDuration;
        const double f0 = Pitch(t);
        // The mouth opens towards the middle of the call and closes again.
        const double open = std::sin(3.141592653589793 * std::min(1.0, x * 1.2));
        double value = 0.0;
        for (int k = 1; k <= kHarmonics; ++k) {
            const double frequency = k * f0;
            if (frequency > 0.45 * kSampleRate) break;
            phase[k] += kTwoPi * frequency / kSampleRate;
            if (phase[k] > kTwoPi) phase[k] -= kTwoPi;
            value += std::sin(phase[k]) * TractGain(frequency, open) / k;
        }
        // Envelope: 0.15 s rise, 0.4 s fall.
        const double rise = std::min(1.0, t / 0.15);
        const double fall = std::min(1.0, (kDuration - t) / 0.4);
        value *= rise * rise * (3.0 - 2.0 * rise) * fall * fall * (3.0 - 2.0 * fall);
        samples[i] = value;
        peak = std::max(peak, std::fabs(value));
    }
    if (peak > 0.0)
        for (double& s : samples) s *= kPeak / peak;
    return samples;
}

inline void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The whole wave file.
inline std::string MakeWaveFile() {
    const std::vector<double> samples = Samples();
    constexpr int kChannels = 1;
    constexpr int kBitsPerSample = 16;
    constexpr int kBlockAlign = kChannels * kBitsPerSample / 8;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size()) * kBlockAlign;
    std::string bytes;
    bytes.reserve(44 + dataSize);
    bytes += "RIFF";
    PutLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);  // format chunk size
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, kChannels, 2);
    PutLittleEndian(bytes, kSampleRate, 4);
    PutLittleEndian(bytes, kSampleRate * kBlockAlign, 4);  // bytes per second
    PutLittleEndian(bytes, kBlockAlign, 2);
    PutLittleEndian(bytes, kBitsPerSample, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataSize, 4);
    for (double s : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(s * 32767.0));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

}  // namespace start_sound
