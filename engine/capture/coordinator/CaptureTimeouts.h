#pragma once

namespace zividadaz {

// How long a capture's stop and its start may take before the coordinator gives up on them, in
// seconds; the defaults are the application's. Written with designated initialisers: the two
// neighbouring numbers would swap unseen in a positional list.
struct CaptureTimeouts {
  double stopSeconds = 12;
  double startSeconds = 12;

  friend bool operator==(const CaptureTimeouts&, const CaptureTimeouts&) = default;
};

}  // namespace zividadaz
