#pragma once

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/composition/ExportSource.h"
#include "engine/support/errors/EngineError.h"

namespace zividadaz {

// A source of an export that could not be read, and why: which one, its file (empty when not
// known) and the reader's own words. `damaged` says the data itself is at fault (the decoder
// refuses it, or it stops before the file's index ends), so every reading fails alike and no
// other attempt or road can help; otherwise the reading failed (a read error of the system).
// Its message is "Reading <source name> failed: " and the reader's message.
class ExportSourceError : public EngineError {
 public:
  ExportSourceError(ExportSource source, std::filesystem::path file, const media::FfmpegError& cause);

  // The failure `cause` of reading `file` as `source`. A fragmented movie that stops inside a
  // fragment is damaged whichever step of reading it meets the cut first (opening it, seeking in
  // it, reading a packet): the cause then gives way to the cut, which no retry can mend. The system
  // audio of a screen movie cut inside its pictures' data is the screen recording's damage.
  static ExportSourceError ofReading(ExportSource source, const std::filesystem::path& file,
                                     const media::FfmpegError& cause);

  ExportSource source() const noexcept { return source_; }
  const std::filesystem::path& file() const noexcept { return file_; }
  // The reader's message and FFmpeg's code.
  const std::string& reason() const noexcept { return reason_; }
  int code() const noexcept { return code_; }
  bool damaged() const noexcept { return damaged_; }

 private:
  ExportSource source_;
  std::filesystem::path file_;
  std::string reason_;
  int code_;
  bool damaged_;
};

// Runs `read` (which reads `source` from `file`) and turns a media error it throws into an
// `ExportSourceError`. Memory running out is no fault of the source and passes as it came, as does
// an error that already names its source (an inner reading of another file).
template <class Read>
decltype(auto) readingSource(ExportSource source, const std::filesystem::path& file, Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (const media::FfmpegError& error) {
    if (error.code() == AVERROR(ENOMEM)) throw;
    throw ExportSourceError::ofReading(source, file, error);
  }
}

// A reader of `file` whose failures name it as `source`: what an export reads a recorded movie
// through, so that a picture it cannot read says which file it was.
class SourceNamingFrameReader final : public CompositionFrameReading {
 public:
  SourceNamingFrameReader(ExportSource source, std::filesystem::path file,
                          std::unique_ptr<CompositionFrameReading> reader)
      : source_(source), file_(std::move(file)), reader_(std::move(reader)) {}

  Frame frameAt(double seconds) override {
    return readingSource(source_, file_, [&] { return reader_->frameAt(seconds); });
  }

 private:
  ExportSource source_;
  std::filesystem::path file_;
  std::unique_ptr<CompositionFrameReading> reader_;
};

// Probes `file`, a recorded file of the project that is there, as `source`. Throws an
// `ExportSourceError` naming it when it cannot be read; data the demuxer refuses counts as damaged
// (every reading refuses it alike, so no retry can help), and so does a file that holds no stream
// of `kind` (a microphone recording without sound, a camera recording without a picture) or a
// movie that holds no sample at all (it ends before its first fragment).
media::MediaSourceInfo probeRecordedSource(ExportSource source, const std::filesystem::path& file,
                                           AVMediaType kind);

}  // namespace zividadaz
