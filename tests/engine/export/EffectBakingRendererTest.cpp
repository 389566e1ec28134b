// The renderer interface's values, its default `prepareExport` and the scripted twin.
#include <gtest/gtest.h>

#include "engine/export/MockEffectBakingRenderer.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/composition/ExportVideoComposition.h"

namespace zividadaz {
namespace effect_baking_renderer_test {

EditorSession sessionIn(const std::filesystem::path& root) {
  return EditorSession(ProjectPackage(root, ProjectManifest{}), {}, {}, InspectorState{"Zoom"},
                       PreviewPerformanceProfile{});
}

ExportPreset presetNamed(std::string name) {
  ExportPreset preset;
  preset.name = std::move(name);
  return preset;
}

TEST(EffectBakingRendererTest, OnlyAValueWithoutTemporaryFileAndWithSomethingToReadIsDirect) {
  const auto asset = std::make_shared<const ExportSourceAsset>();
  const auto mix = std::make_shared<const ExportAudioMix>();
  struct Case {
    const char* name;
    PreparedEffectExport value;
    bool direct;
  };
  const Case cases[] = {
      {"temporary file and asset", {"/a.mov", asset, std::filesystem::path("/a.mov"), nullptr, nullptr}, false},
      {"nothing at all", {"/a.mov", nullptr, std::nullopt, nullptr, nullptr}, false},
      {"only a mix", {"/a.mov", nullptr, std::nullopt, nullptr, mix}, true},
      {"only an asset", {"/a.mov", asset, std::nullopt, nullptr, nullptr}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.usesDirectComposition(), c.direct) << c.name;
}

// A renderer whose bake answers as scripted.
class ScriptedBake final : public EffectBakingRenderer {
 public:
  explicit ScriptedBake(EffectBakeResult result) : result_(std::move(result)) {}
  EffectBakeResult bake(const EditorSession&, const ExportPreset&, std::stop_token) override { return result_; }

 private:
  EffectBakeResult result_;
};

TEST(EffectBakingRendererTest, TheDefaultPreparationDescribesTheBakedFile) {
  const EditorSession session = sessionIn("/project");
  for (const bool temporary : {true, false}) {
    SCOPED_TRACE(temporary);
    ScriptedBake renderer({"/tmp/baked.mov", temporary});
    const PreparedEffectExport prepared = renderer.prepareExport(session, ExportPreset{}, {});
    EXPECT_EQ(prepared.sourceURL, "/tmp/baked.mov");
    EXPECT_EQ(prepared.temporaryMediaURL, temporary ? std::optional<std::filesystem::path>("/tmp/baked.mov")
                                                    : std::nullopt);
    EXPECT_EQ(prepared.sourceAsset, nullptr);
    EXPECT_FALSE(prepared.usesDirectComposition());
  }
}

TEST(EffectBakingRendererTest, TheTwinCountsBakesRemembersTheLastPresetAndAnswersTheScreenMovie) {
  MockEffectBakingRenderer renderer;
  EXPECT_EQ(renderer.snapshot(), (MockEffectBakingRenderer::Snapshot{0, std::nullopt}));
  const EditorSession session = sessionIn("/project");
  const EffectBakeResult first = renderer.bake(session, presetNamed("A"), {});
  EXPECT_EQ(first, (EffectBakeResult{"/project/screen.mov", false}));
  renderer.bake(session, presetNamed("B"), {});
  EXPECT_EQ(renderer.snapshot(), (MockEffectBakingRenderer::Snapshot{2, "B"}));

  const PreparedEffectExport prepared = renderer.prepareExport(session, presetNamed("C"), {});
  EXPECT_EQ(prepared.sourceURL, "/project/screen.mov");
  EXPECT_FALSE(prepared.temporaryMediaURL.has_value());
  EXPECT_FALSE(prepared.usesDirectComposition());
  EXPECT_EQ(renderer.snapshot(), (MockEffectBakingRenderer::Snapshot{3, "C"}));
}

}  // namespace effect_baking_renderer_test
}  // namespace zividadaz
