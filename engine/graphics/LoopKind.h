#pragma once

namespace zividadaz::graphics {

// Which twin of a pixel loop runs. Both give the same bytes; tests compare them, benchmarks and
// the renderer use the vectorised one.
enum class LoopKind { vectorised, scalar };

}  // namespace zividadaz::graphics
