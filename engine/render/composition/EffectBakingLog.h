#pragma once

#include <exception>
#include <string_view>

#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

// The effect renderer's one writer of recoverable failures: every part of the renderer (probing,
// compositions, samplers, overlays) logs through it, under the renderer's name:
// "[ZividadazKit.FFmpegEffectBakingRenderer] <context> error=... stack=...". Any thread may call it.
void logEffectBakingRecoverableFailure(std::string_view context, const std::exception& error,
                                       RecoverableFailureLog::Metadata metadata = {});
void logEffectBakingRecoverableFailure(std::string_view context, std::string_view errorDescription,
                                       RecoverableFailureLog::Metadata metadata = {});

}  // namespace zividadaz
