// Frame encode and decode of 1 KiB payloads, hot, beside a plain memcpy of the same size (the
// target: at least half its speed), and one receive poll of 409600 bytes of frames (one pass).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "net/FrameCodec.h"
#include "net/ReceiveBuffer.h"

namespace {

// The benchmarks set up their buffers outside the timed part, then repeat one operation on them.
// Encode and decode report payload bytes only, which keeps their rates comparable with the memcpy
// one, while the receive case counts whole frames, headers included. Its callback takes the same
// two steps as the decode case: DecodeHeader yields the mask, and XorBytes applies it in place
// behind the header.
constexpr size_t kPayload = 1024;

void BM_Memcpy1K(benchmark::State& state) {
    std::vector<uint8_t> in(kPayload, 7), out(kPayload + Net::FRAME_HEADER_LEN);
    for (auto _ : state) {
        std::memcpy(out.data() + Net::FRAME_HEADER_LEN, in.data(), kPayload);
        // Makes the buffer and its writes count as observed; otherwise the compiler could drop the
        // copy as a dead store.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPayload));
}
BENCHMARK(BM_Memcpy1K);

void BM_Encode1K(benchmark::State& state) {
    std::vector<uint8_t> in(kPayload, 7), out(kPayload + Net::FRAME_HEADER_LEN);
    uint16_t key = 1;
    for (auto _ : state) {
        // The uint16_t key wraps modulo 65536; as 7919 is odd, all 65536 values come up before one
        // repeats, beginning with 7920.
        Net::EncodeFrame(out.data(), 42, key += 7919, in, Net::BuiltinPrivateKey());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPayload));
}
BENCHMARK(BM_Encode1K);

void BM_Decode1K(benchmark::State& state) {
    std::vector<uint8_t> frame(kPayload + Net::FRAME_HEADER_LEN);
    std::vector<uint8_t> payload(kPayload, 7);
    Net::EncodeFrame(frame.data(), 42, 0x1234, payload, Net::BuiltinPrivateKey());
    for (auto _ : state) {
        Net::FrameHeader h = Net::DecodeHeader(frame.data(), Net::BuiltinPrivateKey());
        // Nothing re-encodes the frame, so passes alternately unmask and mask the same payload,
        // with equal work either way.
        Net::XorBytes(frame.data() + Net::FRAME_HEADER_LEN, kPayload, h.mask);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPayload));
}
BENCHMARK(BM_Decode1K);

// A full buffer of 400 frames of 1 KiB (minus the header) arriving in one poll.
void BM_ConsumeFullBuffer(benchmark::State& state) {
    const size_t frameLen = 1024;
    std::vector<uint8_t> stream(Net::ReceiveBuffer::CAPACITY);
    std::vector<uint8_t> payload(frameLen - Net::FRAME_HEADER_LEN, 3);
    // The key is the low 16 bits of the offset, so it repeats every 64 frames: offsets 0 and 65536
    // both give 0.
    for (size_t at = 0; at + frameLen <= stream.size(); at += frameLen)
        Net::EncodeFrame(stream.data() + at, 1, static_cast<uint16_t>(at), payload, Net::BuiltinPrivateKey());
    Net::ReceiveBuffer buffer;
    int64_t frames = 0;
    for (auto _ : state) {
        // The callback alters frames in place, so each pass starts from a refill, kept out of the
        // timing.
        state.PauseTiming();
        buffer.Clear();
        buffer.Append(stream);
        state.ResumeTiming();
        auto r = buffer.Consume([](std::span<uint8_t> f) {
            Net::FrameHeader h = Net::DecodeHeader(f.data(), Net::BuiltinPrivateKey());
            Net::XorBytes(f.data() + Net::FRAME_HEADER_LEN, f.size() - Net::FRAME_HEADER_LEN, h.mask);
        });
        frames += r.frames;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["frames_per_poll"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ConsumeFullBuffer)->Unit(benchmark::kMicrosecond);

} // namespace
