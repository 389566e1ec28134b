#include "engine/capture/writer/StreamAssetWriterSinkError.h"

#include <string>

namespace zividadaz {

StreamAssetWriterSinkError::StreamAssetWriterSinkError(StreamAssetWriterSinkErrorCase errorCase)
    : CaseError(errorCase, "The operation could not be completed. (StreamAssetWriterSinkError error " +
                               std::to_string(static_cast<int>(errorCase)) + ".)") {}

}  // namespace zividadaz
