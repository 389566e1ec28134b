#pragma once

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class StreamAssetWriterSinkErrorCase {
  videoInputRejected,           // the H.264 encoder cannot be opened for the movie
  audioInputRejected,           // the AAC encoder cannot be opened for the movie
  startFailed,                  // the movie cannot be started for the fallback frame
  finishFailed,                 // finishing failed without an error of the writer's own
  noVideoSamples,               // the fallback frame cannot be written
  fallbackFrameCreationFailed,  // no picture for the fallback frame
};

// The screen movie writer's own failures. They have no sentence of their own: callers see one
// only wrapped in the stream capture's `writerFailed`, whose text then ends with the generic
// description below.
class StreamAssetWriterSinkError : public CaseError<StreamAssetWriterSinkErrorCase> {
 public:
  // "The operation could not be completed. (StreamAssetWriterSinkError error N.)", N the case's
  // position.
  explicit StreamAssetWriterSinkError(StreamAssetWriterSinkErrorCase errorCase);
};

}  // namespace zividadaz
