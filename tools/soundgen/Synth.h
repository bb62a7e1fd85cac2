#pragma once

#include "engine/audio/Pcm.h"

#include <cstdint>
#include <vector>

namespace Pellucor::SoundGen {

constexpr double kPi = 3.14159265358979323846;

/// Frequency of a MIDI note number, equal temperament, A4 = 440 Hz.
double NoteHz(double midi);

/// A mono signal in floats, nominally -1..1, at a fixed rate. Times are seconds.
struct Buffer
{
    Buffer(int rate, double seconds);
    int rate;
    std::vector<float> s;

    std::size_t Size() const { return s.size(); }
    double Seconds() const { return static_cast<double>(s.size()) / rate; }
    /// Adds `v` at sample `i`, wrapping around the end when `wrap` (a loop's tail runs into its start).
    void Add(std::size_t i, double v, bool wrap = false)
    {
        if (i < s.size())
            s[i] += static_cast<float>(v);
        else if (wrap)
            s[i % s.size()] += static_cast<float>(v);
    }
    void Mix(const Buffer& other, double gain);
};

/// A small deterministic generator: equal seeds give equal sounds on every machine.
class Noise
{
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    /// Uniform in [-1, 1).
    double Next();
    /// Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

private:
    std::uint64_t state_;
};

/// A second-order filter (the usual audio cookbook forms).
class Biquad
{
public:
    static Biquad LowPass(int rate, double hz, double q = 0.7071);
    static Biquad HighPass(int rate, double hz, double q = 0.7071);
    /// Unity gain at the centre frequency.
    static Biquad BandPass(int rate, double hz, double q);
    float Process(float x);
    /// Moves the centre or corner without clearing the state (for sweeps).
    void RetuneBandPass(int rate, double hz, double q);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
};

/// A plain mono room: parallel damped combs into series all-passes.
class Reverb
{
public:
    /// `size` 0..1 sets the decay, `damping` 0..1 darkens the tail.
    Reverb(int rate, double size, double damping);
    float Process(float x);

private:
    struct Comb
    {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct AllPass
    {
        std::vector<float> line;
        std::size_t at = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_;
    float damping_;
};

/// Filters the whole buffer in place.
void Filter(Buffer& b, Biquad filter);
/// Filters a loop in place, the filter first run once round it so that its state is seamless.
void FilterLoop(Buffer& b, Biquad filter);
/// Adds a reverberated copy of the buffer to itself; `wrap` runs the room twice around a loop so
/// that its tail flows across the loop point.
void AddReverb(Buffer& b, double size, double damping, double wet, bool wrap = false);

/// A decaying sine (one mode of something struck), from zero phase at `t0`.
/// `decay`: seconds to fall to 1/e; `attack`: seconds of rise.
void AddMode(Buffer& b, double t0, double hz, double amp, double decay, double attack = 0.0003,
             bool wrap = false);
/// A burst of filtered noise with the same envelope shape.
void AddNoise(Buffer& b, double t0, double amp, double attack, double decay, Biquad filter,
              std::uint64_t seed, bool wrap = false);
/// A soft mallet on a tuned bar: fundamental plus two quickly fading overtones. `bright` 0..1.
void AddMallet(Buffer& b, double t0, double hz, double amp, double decay, double bright = 0.5,
               bool wrap = false);
/// A two-operator FM tone: a sine carrier whose phase a second sine moves by `index`, which decays
/// to a tenth of itself in `indexDecay`. Held for `hold`, then released over `release`.
struct FmTone
{
    double ratio = 1.0;
    double index = 1.0;
    double indexDecay = 0.5;
    double attack = 0.004;
    double decay = 1.0; ///< seconds to 1/e while held
    double release = 0.15;
};
void AddFm(Buffer& b, double t0, double hold, double hz, double amp, const FmTone& tone, bool wrap = false);
/// A sine gliding exponentially from `hz0` to `hz1` under a raised-cosine swell of `length`.
void AddGlide(Buffer& b, double t0, double length, double hz0, double hz1, double amp);

/// Makes the buffer a finished clip: no DC, faded in from exactly zero and out to exactly zero,
/// its loudest sample at `peak`.
void Finish(Buffer& b, double peak, double fadeIn = 0.001, double fadeOut = 0.02);
/// Scales the loudest sample to `peak`.
void Normalize(Buffer& b, double peak);
/// 16-bit samples, rounded and clamped.
Pcm ToPcm(const Buffer& b);

} // namespace Pellucor::SoundGen
