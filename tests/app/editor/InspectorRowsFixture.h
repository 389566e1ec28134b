#pragma once

#include <memory>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::testing {

// A workspace over `edits` with a module's row presenter following it; `cursorExcluded` is the
// manifest's flag.
template <class Rows>
struct InspectorRowsFixture {
  explicit InspectorRowsFixture(const EditsDocument& edits, bool cursorExcluded = true) {
    fixture.cursorExcluded = cursorExcluded;
    model = fixture.open(eventsUntil(4), edits);
    rows.setWorkspace(model.get());
  }

  WorkspaceFixture fixture;
  std::unique_ptr<app::EditorWorkspaceModel> model;
  Rows rows;
};

}  // namespace zividadaz::testing
