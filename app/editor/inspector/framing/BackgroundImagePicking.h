#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace zividadaz::app {

// Asks the user for one background picture. The real one is a file dialog of Qt Quick
// (`QuickFileDialogImagePicker`); tests script a twin.
class BackgroundImagePicking {
 public:
  // The chosen file, or none when the user cancelled. Called at most once, on the main thread.
  using Chosen = std::function<void(std::optional<std::filesystem::path>)>;

  virtual ~BackgroundImagePicking() = default;

  // Returns at once; `chosen` runs when the user has answered.
  virtual void pickImage(Chosen chosen) = 0;
};

}  // namespace zividadaz::app
