// Cost of an export's sound: the mix of a 10-minute export at 48 kHz stereo from three tracks
// (the screen movie's audio, the recorded microphone and a music bed over the whole export),
// decoded, converted, faded, summed and clipped block by block as the transcoder pulls it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/media/MediaSourceInfo.h"
#include "engine/render/audio/ExportAudioMixer.h"
#include "engine/render/audio/ExtraAudioPlacement.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace export_audio_mix_bench {

constexpr double kExportSeconds = 600;

// Written once per run: 10 minutes of AAC, stereo for the screen and the music, mono for the
// microphone, all at 48 kHz.
const ExportAudioMix& tenMinuteMix() {
  static const testing::TemporaryFolder folder;
  static const ExportAudioMix mix = [] {
    testing::writeTestClip(folder / "screen.m4a", {.durationSeconds = kExportSeconds, .withVideo = false});
    testing::writeTestClip(folder / "mic_audio.m4a",
                           {.durationSeconds = kExportSeconds, .withVideo = false, .channels = 1, .toneHz = 220});
    const MediaComposition screen = MediaComposition::wholeSource(media::probeMediaSource(folder / "screen.m4a"));
    const TimelineTimeMapper mapper(SourceSeconds(kExportSeconds), {});
    const ExtraAudioRegion music{.id = Uuid(),
                                 .startTime = 0, .endTime = kExportSeconds, .filePath = "screen.m4a", .volume = 0.5};
    const auto placed = placeExtraAudio(ExtraAudioTrack{{music}}, mapper, folder.path());
    AudioMixState state;
    state.setStyle({.gainDB = -3, .fadeInSeconds = 2, .fadeOutSeconds = 3}, AudioTrackRole::system);
    state.setStyle({.gainDB = 2, .fadeInSeconds = 2, .fadeOutSeconds = 3}, AudioTrackRole::microphone);
    return *makeAudioMix(screen, media::probeMediaSource(folder / "mic_audio.m4a"), placed, state, kExportSeconds);
  }();
  return mix;
}

void BM_ExportAudioMix10min(benchmark::State& state) {
  const ExportAudioMix& mix = tenMinuteMix();
  std::int64_t samples = 0;
  for (auto _ : state) {
    ExportAudioMixer mixer(mix, {48000, 2});
    while (media::FramePtr block = mixer.nextBlock()) {
      samples += block->nb_samples;
      benchmark::DoNotOptimize(block->data[0]);
    }
  }
  state.SetItemsProcessed(samples);
  // Seconds of export mixed per second of work.
  state.counters["realtime"] = benchmark::Counter(static_cast<double>(samples) / 48000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportAudioMix10min)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace export_audio_mix_bench
}  // namespace zividadaz
