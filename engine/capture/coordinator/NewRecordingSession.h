#pragma once

#include "engine/project/ProjectPackage.h"
#include "engine/session/EditorSession.h"

namespace zividadaz {

// Opens a take's freshly written package as an editing session with the automatic zooms merged
// in (`EditorSession::addAutomaticZooms`, one undo step), none past the end of its screen movie,
// and rewrites "edits.json" with them. Both roads from a recording to a project take it: the stop
// and the salvage of a take that did not stop cleanly, so a salvaged take opens as a stopped one
// would. A movie whose length cannot be read bounds nothing; the package's validation, file and
// decoding errors pass on unchanged. Any thread.
EditorSession openNewRecording(const ProjectPackage& package);

}  // namespace zividadaz
