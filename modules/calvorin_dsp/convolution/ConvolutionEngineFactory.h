#pragma once

namespace juce
{
namespace zenko
{

/** Options of one impulse-response load (the enumerations live in SuperConvolution). */
struct ConvolutionLoadOptions
{
    int trim = 0;           // 0 keep as is, 1 cut leading and trailing silence
    int trimLength = 0;     // samples to keep from the start, 0 for all
    int normalise = 0;      // 0 keep the level per second of response, 1 peak to 1
    int minimumPhase = 0;   // not supported: always treated as 0
    int resampling = 2;     // 0 none, 1 linear, 2 Lagrange (5 points)
    float referenceLoudnessLufs = -60.0f;
};

/** Holds the current response and processing setup, and builds engine sets from them.

    Every member function takes the factory's own mutex, which only the loader thread and
    prepare ever take: the audio thread never touches the factory.
*/
class ConvolutionEngineFactory
{
public:
    ConvolutionEngineFactory (int headSizeSamples, ConvolutionMode mode);

    /** Replaces the response. An empty buffer (undecodable data, or everything trimmed away)
        becomes a unit impulse, which passes the signal unchanged.
    */
    void setImpulseResponse (AudioBuffer<float> response, double responseRateHz, const ConvolutionLoadOptions& options);

    void setSetup (const MultichannelEngine::Setup& newSetup);
    MultichannelEngine::Setup getSetup() const;

    /** Resamples and scales the response for the current setup and partitions it. */
    std::unique_ptr<MultichannelEngine> makeEngine() const;

    /** The response as stored, before resampling: length in samples and rate. */
    int getImpulseResponseLength() const;
    double getImpulseResponseRate() const;

    int getHeadSize() const noexcept { return headSize; }
    ConvolutionMode getMode() const noexcept { return mode; }

    /** The factory's mutex, for callers that must pair a build with another step atomically. */
    std::mutex& getLock() const noexcept { return mutex; }

    /** As makeEngine, for a caller that already holds getLock(). */
    std::unique_ptr<MultichannelEngine> makeEngineLocked() const;
    void setImpulseResponseLocked (AudioBuffer<float> response, double responseRateHz, const ConvolutionLoadOptions& options);
    void setSetupLocked (const MultichannelEngine::Setup& newSetup) { setup = newSetup; }

private:
    mutable std::mutex mutex;

    MultichannelEngine::Setup setup;
    AudioBuffer<float> impulseResponse;
    double impulseResponseRate = 44100.0;
    bool isUnitImpulse = true;
    ConvolutionLoadOptions options;
    const int headSize;
    const ConvolutionMode mode;
};

} // namespace zenko
} // namespace juce
