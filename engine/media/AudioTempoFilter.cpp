#include "engine/media/AudioTempoFilter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "engine/media/FfmpegOnDemand.h"

namespace zividadaz::media {
namespace {

AVFilterContext* createFilter(AVFilterGraph* graph, const char* filterName, const char* name, const char* arguments) {
  const FilterFunctions& filters = filterFunctions();
  AVFilterContext* context = nullptr;
  checkFfmpeg(filters.graphCreateFilter(&context, filters.filterByName(filterName), name, arguments, nullptr, graph),
              "avfilter_graph_create_filter");
  return context;
}

// An endpoint for avfilter_graph_parse_ptr.
FilterInOutPtr endpoint(const char* name, AVFilterContext* context) {
  FilterInOutPtr point(filterFunctions().inOutAlloc());
  if (point == nullptr) throw FfmpegError("avfilter_inout_alloc", AVERROR(ENOMEM));
  point->name = av_strdup(name);
  point->filter_ctx = context;
  point->pad_idx = 0;
  point->next = nullptr;
  return point;
}

}  // namespace

std::string AudioTempoFilter::chainFor(double tempo) {
  std::string chain;
  const auto add = [&](double stage) {
    char text[64];
    std::snprintf(text, sizeof text, "%satempo=%.9g", chain.empty() ? "" : ",", stage);
    chain += text;
  };
  if (!(tempo > 0) || !std::isfinite(tempo)) return {};
  while (tempo < kSlowestStage) {
    add(kSlowestStage);
    tempo /= kSlowestStage;
  }
  while (tempo > kFastestStage) {
    add(kFastestStage);
    tempo /= kFastestStage;
  }
  add(tempo);
  return chain;
}

AudioTempoFilter::AudioTempoFilter(AudioFormat format, double tempo)
    : graph_(filterFunctions().graphAlloc()), input_(allocateFrame()), output_(allocateFrame()), format_(format) {
  if (!graph_) throw FfmpegError("avfilter_graph_alloc", AVERROR(ENOMEM));
  const std::string chain = chainFor(tempo);
  if (chain.empty()) throw FfmpegError("atempo tempo", AVERROR(EINVAL));
  graph_->nb_threads = 1;
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, format.channels);
  char layoutName[64] = {};
  av_channel_layout_describe(&layout, layoutName, sizeof layoutName);
  av_channel_layout_uninit(&layout);
  char arguments[256];
  std::snprintf(arguments, sizeof arguments, "time_base=1/%d:sample_rate=%d:sample_fmt=fltp:channel_layout=%s",
                format.sampleRate, format.sampleRate, layoutName);
  source_ = createFilter(graph_.get(), "abuffer", "in", arguments);
  sink_ = createFilter(graph_.get(), "abuffersink", "out", nullptr);
  // The chain ends in a format filter so that the sink hands out the format it was given.
  const std::string description = chain + ",aformat=sample_fmts=fltp";
  FilterInOutPtr outputs = endpoint("in", source_);
  FilterInOutPtr inputs = endpoint("out", sink_);
  // The parser takes the lists and hands back what it left unlinked, which the owners then free.
  AVFilterInOut* inputList = inputs.release();
  AVFilterInOut* outputList = outputs.release();
  const FilterFunctions& filters = filterFunctions();
  const int parsed = filters.graphParse(graph_.get(), description.c_str(), &inputList, &outputList, nullptr);
  inputs.reset(inputList);
  outputs.reset(outputList);
  checkFfmpeg(parsed, "avfilter_graph_parse_ptr");
  checkFfmpeg(filters.graphConfig(graph_.get(), nullptr), "avfilter_graph_config");
}

void AudioTempoFilter::push(const AVFrame& frame) {
  checkFfmpeg(av_frame_ref(input_.get(), &frame), "av_frame_ref");
  input_->pts = nextPts_;
  nextPts_ += frame.nb_samples;
  // The source takes the reference over and leaves `input_` empty.
  const int added = filterFunctions().sourceAddFrame(source_, input_.get(), 0);
  av_frame_unref(input_.get());
  checkFfmpeg(added, "av_buffersrc_add_frame");
}

void AudioTempoFilter::finish() {
  checkFfmpeg(filterFunctions().sourceAddFrame(source_, nullptr, 0), "av_buffersrc_close");
}

const AVFrame* AudioTempoFilter::pull() {
  av_frame_unref(output_.get());
  const auto getFrame = filterFunctions().sinkGetFrame;
  while (true) {
    const int received = getFrame(sink_, output_.get());
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return nullptr;
    checkFfmpeg(received, "av_buffersink_get_frame");
    if (output_->nb_samples > 0) return output_.get();
    av_frame_unref(output_.get());
  }
}

}  // namespace zividadaz::media
