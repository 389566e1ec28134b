#include "app/editor/inspector/framing/FramingBackgroundImport.h"

#include <QPointer>

#include <exception>
#include <string>

#include "app/editor/session/FramingBackgroundCatalog.h"
#include "app/editor/inspector/framing/FramingEdits.h"
#include "app/support/MainThread.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::app::FramingBackgroundImport {

void run(EditorSessionModel& workspace, BackgroundImagePicking& picker) {
  assertMainThread("FramingBackgroundImport");
  picker.pickImage([target = QPointer<EditorSessionModel>(&workspace)](std::optional<std::filesystem::path> chosen) {
    if (target != nullptr) importChosen(*target, chosen);
  });
}

bool importChosen(EditorSessionModel& workspace, const std::optional<std::filesystem::path>& chosen) {
  assertMainThread("FramingBackgroundImport");
  if (!chosen || chosen->empty() || !FramingBackgroundCatalog::isSupportedBackgroundAsset(*chosen)) return false;
  std::string relativePath;
  try {
    relativePath = FramingBackgroundCatalog::importedBackgroundRelativePath(*chosen, workspace.packageURL());
  } catch (const std::exception& error) {
    static const RecoverableFailureLog log("ZividadazApp", "FramingBackgroundImport");
    log.log("importChosen.copy", error, {{"file", chosen->string()}});
    return false;
  }
  // The copy is a new file in the package's folders: listed before the edit publishes the list.
  workspace.refreshFramingBackgroundAssets();
  FramingEdits(workspace).setFramingBackground(BackgroundStyle::image(std::move(relativePath)));
  return true;
}

}  // namespace zividadaz::app::FramingBackgroundImport
