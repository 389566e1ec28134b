#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zividadaz::graphics {

// Moves the chunks of the PNG in `png` that its picture is drawn from to the front of `png`, in
// their order, and gives how many bytes they take with the signature; the rest of `png` is left
// as it was. Kept are the critical chunks (IHDR, PLTE, IDAT, IEND) and the few small fixed-size
// ones that change how the pixels read (tRNS, gAMA, cHRM, sRGB, sBIT, pHYs); nothing after IEND.
//
// A decoder inflates whatever compressed text or colour profile a PNG carries (zTXt, iTXt, iCCP)
// before it draws a pixel, however small the picture: a 1 MB chunk inflating to a gigabyte costs a
// gigabyte. The picture drawn from what is kept is the same, as this program ignores text and
// colour profiles. None when `png` is no PNG or a chunk runs past its end.
std::optional<std::size_t> keepPngDrawingChunks(std::span<std::uint8_t> png);

}  // namespace zividadaz::graphics
