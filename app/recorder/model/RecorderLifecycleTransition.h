#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/recorder/model/RecorderLifecycleState.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz::app {

// One logged lifecycle move.
struct RecorderLifecycleTransition {
  Uuid id;
  RecorderLifecycleState fromState = RecorderLifecycleState::homeIdle;
  std::string event;
  RecorderLifecycleState toState = RecorderLifecycleState::homeIdle;
  std::chrono::system_clock::time_point ts;
  std::optional<std::string> detail;

  friend bool operator==(const RecorderLifecycleTransition&, const RecorderLifecycleTransition&) = default;

  // The system writes none of these; the form exists for diagnostics tools. Dates are ISO 8601.
  static RecorderLifecycleTransition fromJson(const JsonNode& node);
};

void to_json(Json& json, const RecorderLifecycleTransition& transition);

// The current lifecycle error.
struct RecorderLifecycleErrorContext {
  RecorderLifecycleErrorID id = RecorderLifecycleErrorID::errCaptureFinalizeFailed;
  RecorderLifecycleErrorSeverity severity = RecorderLifecycleErrorSeverity::blocking;
  std::string message;
  RecorderLifecycleState sourceState = RecorderLifecycleState::homeIdle;
  // Recorded only; the model never moves there by itself.
  std::optional<RecorderLifecycleState> returnState;
  std::chrono::system_clock::time_point occurredAt;

  friend bool operator==(const RecorderLifecycleErrorContext&, const RecorderLifecycleErrorContext&) = default;

  static RecorderLifecycleErrorContext fromJson(const JsonNode& node);
};

void to_json(Json& json, const RecorderLifecycleErrorContext& error);

}  // namespace zividadaz::app
