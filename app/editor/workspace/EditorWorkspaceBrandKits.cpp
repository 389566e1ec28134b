// Brand-kit operations: library calls on the brand-kit worker, results published on the main
// thread, every outcome one sentence.
#include <QCoreApplication>
#include <QMetaObject>

#include <exception>
#include <stdexcept>
#include <utility>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/support/MainThread.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app {
namespace {

constexpr const char* kLoadFailed = "Failed to load brand kits.";

}  // namespace

void EditorWorkspaceModel::publishBrandKitStatus(std::optional<std::string> status) {
  publish(brandKitStatusMessage_, std::move(status), &EditorWorkspaceModel::brandKitStatusMessageChanged);
}

void EditorWorkspaceModel::runOnBrandKitStore(std::function<BrandKitFinish(BrandKitStore&)> call,
                                              std::string failureSentence) {
  assertMainThread(kOwner);
  if (retired_) return;
  QPointer<EditorWorkspaceModel> model(this);
  brandKitWorker_->post([model, store = services_.brandKitStore, call = std::move(call),
                         failureSentence = std::move(failureSentence)] {
    BrandKitFinish finish;
    try {
      if (!store) throw std::runtime_error("no brand-kit library");
      finish = call(*store);
    } catch (const std::exception&) {
      finish = [failureSentence](EditorWorkspaceModel& workspace) { workspace.publishBrandKitStatus(failureSentence); };
    }
    // The model may be gone by now; then the result has nowhere to go.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [model, finish = std::move(finish)] {
      if (model) finish(*model);
    });
  });
}

void EditorWorkspaceModel::refreshBrandKits() {
  runOnBrandKitStore(
      [](BrandKitStore& store) -> BrandKitFinish {
        return [presets = store.loadPresets()](EditorWorkspaceModel& model) mutable {
          model.publish(model.brandKitPresets_, std::move(presets), &EditorWorkspaceModel::brandKitPresetsChanged);
          // Only the load's own failure is cleared by a load that works.
          if (model.brandKitStatusMessage_ == kLoadFailed) model.publishBrandKitStatus(std::nullopt);
        };
      },
      kLoadFailed);
}

EditorWorkspaceModel::BrandKitFinish EditorWorkspaceModel::reloadThen(BrandKitStore& store, std::string sentence) {
  return [presets = store.loadPresets(), sentence = std::move(sentence)](EditorWorkspaceModel& model) mutable {
    model.publish(model.brandKitPresets_, std::move(presets), &EditorWorkspaceModel::brandKitPresetsChanged);
    model.publishBrandKitStatus(std::move(sentence));
  };
}

void EditorWorkspaceModel::createBrandKit(std::string_view name, std::string_view author) {
  assertMainThread(kOwner);
  std::string trimmed = trimmingWhitespaceAndNewlines(name);
  if (trimmed.empty()) {
    publishBrandKitStatus("Brand kit name is required.");
    return;
  }
  runOnBrandKitStore(
      [name = std::move(trimmed), author = std::string(author),
       timeline = session_->edits().timeline](BrandKitStore& store) {
        const BrandKitPreset saved = store.savePresetFromTimeline(name, timeline, author);
        return reloadThen(store, "Brand kit saved: " + saved.name + ".");
      },
      "Failed to save brand kit.");
}

void EditorWorkspaceModel::applyBrandKit(const Uuid& id) {
  runOnBrandKitStore(
      [id](BrandKitStore& store) -> BrandKitFinish {
        return [kit = store.preset(id)](EditorWorkspaceModel& model) {
          model.mutateTimeline([&](TimelineModel& timeline) { kit.applying(timeline); }, PreviewRebuild::rebuild);
          model.publishBrandKitStatus("Applied brand kit: " + kit.name + ".");
        };
      },
      "Failed to apply brand kit.");
}

void EditorWorkspaceModel::renameBrandKit(const Uuid& id, std::string newName) {
  runOnBrandKitStore(
      [id, newName = std::move(newName)](BrandKitStore& store) {
        const BrandKitPreset renamed = store.renamePreset(id, newName);
        return reloadThen(store, "Renamed brand kit to " + renamed.name + ".");
      },
      "Failed to rename brand kit.");
}

void EditorWorkspaceModel::duplicateBrandKit(const Uuid& id, std::optional<std::string> name) {
  runOnBrandKitStore(
      [id, name = std::move(name)](BrandKitStore& store) {
        const BrandKitPreset copy =
            store.duplicatePreset(id, name ? std::optional<std::string_view>(*name) : std::nullopt);
        return reloadThen(store, "Duplicated brand kit: " + copy.name + ".");
      },
      "Failed to duplicate brand kit.");
}

void EditorWorkspaceModel::deleteBrandKit(const Uuid& id) {
  runOnBrandKitStore(
      [id](BrandKitStore& store) {
        store.deletePreset(id);
        return reloadThen(store, "Brand kit deleted.");
      },
      "Failed to delete brand kit.");
}

void EditorWorkspaceModel::resetBrandKitsToDefaults() {
  runOnBrandKitStore(
      [](BrandKitStore& store) {
        store.resetToDefaults();
        return reloadThen(store, "Brand kits reset to defaults.");
      },
      "Failed to reset brand kits.");
}

}  // namespace zividadaz::app
