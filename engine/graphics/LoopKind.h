#pragma once

namespace zividadaz::graphics {

// Which twin of a pixel loop runs. All give the same bytes; tests compare them, benchmarks and
// the renderer use `vectorised`.
enum class LoopKind {
  vectorised,  // the widest vectors the processor offers (AVX2 where present)
  baseline,    // the vectors every x86-64 processor has (SSE2)
  scalar,      // one value at a time
};

}  // namespace zividadaz::graphics
