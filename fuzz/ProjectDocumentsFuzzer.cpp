// libFuzzer target for the readers of the three project documents. Built three times, once per
// document (ZIVIDADAZ_FUZZ_DOCUMENT: 0 manifest, 1 events, 2 edits), so each keeps its own corpus.
// The checks themselves are in ProjectDocumentsFuzzing.h, which the tests also replay the corpora
// through.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "fuzz/ProjectDocumentsFuzzing.h"

#ifndef ZIVIDADAZ_FUZZ_DOCUMENT
#error "ZIVIDADAZ_FUZZ_DOCUMENT must name the document: 0 manifest, 1 events, 2 edits"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zividadaz::fuzzing;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    fuzzDocument(static_cast<FuzzedDocument>(ZIVIDADAZ_FUZZ_DOCUMENT), bytes);
  } catch (const Finding& finding) {
    std::fprintf(stderr, "finding: %s\n", finding.what());
    std::abort();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "finding: unexpected exception: %s\n", error.what());
    std::abort();
  }
  return 0;
}
