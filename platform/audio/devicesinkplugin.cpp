// The sound card side of the audio library, as a plug-in of its own: see
// devicesink.h. It plays through the desktop's sound server (PulseAudio, or
// PipeWire in its place) by the server's simple interface, which the
// runtime carries onto a CD anyway for the MIDI synthesiser: a layer of Qt
// Multimedia over the same server would add a tenth to what a CD carries.
#include "devicesink.h"

#include <QCoreApplication>

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using namespace Platform::Audio;

// The sound goes to the server in pieces this long, and the server holds
// no more than a few of them, so a stop is heard at once.
constexpr int PieceMs = 20;
constexpr int ServerBufferMs = 100;

pa_sample_spec specOf(const PcmFormat &format)
{
    pa_sample_spec spec{};
    spec.format = format.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = uint32_t(format.sampleRate);
    spec.channels = uint8_t(format.channels);
    return spec;
}

// Whole frames of the sound's format in ms milliseconds, at least one.
qsizetype framesOf(const PcmFormat &format, int ms)
{
    const int frame = std::max(1, format.bytesPerFrame());
    return std::max<qsizetype>(frame, format.bytesPerSecond() * ms / 1000 / frame * frame);
}

class ServerDeviceSink : public DeviceSink
{
public:
    ServerDeviceSink(pa_simple *stream, const QByteArray &data, qsizetype pieceBytes)
        : m_stream(stream), m_data(data), m_pieceBytes(pieceBytes), m_feeder([this] { feed(); })
    {
    }
    ~ServerDeviceSink() override
    {
        stop();
        m_feeder.join();
        pa_simple_free(m_stream);
    }

    void stop() override { m_stopped = true; }

private:
    // On the sink's own thread: a write waits while the server's buffer is full.
    void feed()
    {
        for (qsizetype at = 0; at < m_data.size() && !m_stopped; at += m_pieceBytes) {
            const size_t piece = size_t(std::min(m_pieceBytes, m_data.size() - at));
            if (pa_simple_write(m_stream, m_data.constData() + at, piece, nullptr) < 0)
                return;
        }
        if (m_stopped)
            pa_simple_flush(m_stream, nullptr);
        else
            pa_simple_drain(m_stream, nullptr);
    }

    pa_simple *m_stream;
    const QByteArray m_data;
    const qsizetype m_pieceBytes;
    std::atomic<bool> m_stopped{false};
    std::thread m_feeder; // last: it starts once the rest stands
};

} // namespace

extern "C" __attribute__((visibility("default"))) DeviceSink *kalvoraStartDeviceSink(const PcmFormat *format,
                                                                                   const QByteArray *data)
{
    const pa_sample_spec spec = specOf(*format);
    pa_buffer_attr buffer;
    buffer.maxlength = buffer.prebuf = buffer.minreq = buffer.fragsize = uint32_t(-1);
    buffer.tlength = uint32_t(framesOf(*format, ServerBufferMs));
    const QByteArray program = QCoreApplication::applicationName().toUtf8();
    // No server (no sound card, no desktop session): no sound, quietly.
    pa_simple *stream = pa_simple_new(nullptr, program.constData(), PA_STREAM_PLAYBACK, nullptr, "sound", &spec,
                                      nullptr, &buffer, nullptr);
    if (!stream)
        return nullptr;
    return new ServerDeviceSink(stream, *data, framesOf(*format, PieceMs));
}
