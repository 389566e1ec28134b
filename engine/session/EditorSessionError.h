#pragma once

#include <string>
#include <string_view>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class EditorSessionErrorCase { nonFiniteInput, nonFiniteTimeline };

// An edit the session refused because it would bring a number that is not finite (NaN or an
// infinity) into the edits document, which could then no longer be saved. The session is left
// exactly as it was.
class EditorSessionError : public CaseError<EditorSessionErrorCase> {
 public:
  // "Edit refused: the <what> is not a finite number."
  static EditorSessionError nonFiniteInput(std::string_view what) {
    return {EditorSessionErrorCase::nonFiniteInput,
            "Edit refused: the " + std::string(what) + " is not a finite number."};
  }
  // "Edit refused: the timeline would hold a number that is not finite at <path>."
  static EditorSessionError nonFiniteTimeline(std::string_view path) {
    return {EditorSessionErrorCase::nonFiniteTimeline,
            "Edit refused: the timeline would hold a number that is not finite at " + std::string(path) + "."};
  }

 private:
  using CaseError::CaseError;
};

}  // namespace zividadaz
