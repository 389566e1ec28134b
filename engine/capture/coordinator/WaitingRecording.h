#pragma once

#include <exception>
#include <filesystem>

namespace zividadaz {

// A recording a dead process left in the capture folder that could not be saved as a package when
// the next coordinator was built (its project folder's disk full, a plain file where a folder must
// be): its files and note stay there for a later try.
struct WaitingRecording {
  // The project folder it is to be saved in.
  std::filesystem::path projectURL;
  // Why it could not be saved now.
  std::exception_ptr error;
};

}  // namespace zividadaz
