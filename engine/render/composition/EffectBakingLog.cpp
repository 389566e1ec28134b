#include "engine/render/composition/EffectBakingLog.h"

#include <utility>

namespace zividadaz {
namespace {

const RecoverableFailureLog& effectBakingLog() {
  static const RecoverableFailureLog log = kitFailureLog("FFmpegEffectBakingRenderer");
  return log;
}

}  // namespace

void logEffectBakingRecoverableFailure(std::string_view context, const std::exception& error,
                                       RecoverableFailureLog::Metadata metadata) {
  effectBakingLog().log(context, error, std::move(metadata));
}

void logEffectBakingRecoverableFailure(std::string_view context, std::string_view errorDescription,
                                       RecoverableFailureLog::Metadata metadata) {
  effectBakingLog().log(context, errorDescription, std::move(metadata));
}

}  // namespace zividadaz
