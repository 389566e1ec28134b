#include "engine/capture/model/CaptureSelection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/capture/model/XcbStreamCaptureError.h"

namespace zividadaz {
namespace {

// Rounds up, at least 2; not-a-number and anything beyond an int's range are held to that range.
int wholePixels(double value) {
  if (std::isnan(value)) return 2;
  const double rounded = std::ceil(value);
  if (!(rounded < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  return std::max(2, static_cast<int>(std::max(rounded, 2.0)));
}

std::optional<std::uint32_t> parseWindowNumber(const std::string& text) {
  std::string_view digits(text);
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    // A minus is accepted only for zero, as the standard parsing of an unsigned number does.
    if (digits.front() == '-') {
      digits.remove_prefix(1);
      if (digits.empty() || digits.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
      return 0;
    }
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

CaptureSelection displaySelection(const desktop::XcbDisplay& display) {
  return CaptureSelection{display, std::max(2, display.pixelsWide), std::max(2, display.pixelsHigh), std::nullopt,
                          false};
}

}  // namespace

std::optional<desktop::XcbDisplay> findDisplay(const std::string& displayID,
                                               const std::vector<desktop::XcbDisplay>& displays) {
  if (displayID == "main") {
    if (displays.empty()) return std::nullopt;
    return displays.front();
  }
  for (const desktop::XcbDisplay& display : displays) {
    if (std::to_string(display.displayID) == displayID) return display;
  }
  return std::nullopt;
}

std::optional<desktop::XcbWindow> findWindow(const std::string& windowID,
                                             const std::vector<desktop::XcbWindow>& windows) {
  for (const desktop::XcbWindow& window : windows) {
    if (std::to_string(window.windowID) == windowID) return window;
  }
  const std::optional<std::uint32_t> number = parseWindowNumber(windowID);
  if (!number) return std::nullopt;
  for (const desktop::XcbWindow& window : windows) {
    if (window.windowID == *number) return window;
  }
  return std::nullopt;
}

Size2D resolvedWindowCapturePixelSize(const Rect2D& contentRect, double pointPixelScale, const Rect2D& fallbackFrame) {
  const Rect2D rect = contentRect.width > 1 && contentRect.height > 1 ? contentRect : fallbackFrame;
  const double scale = std::isfinite(pointPixelScale) && pointPixelScale > 1 ? pointPixelScale : 1.0;
  return Size2D{static_cast<double>(wholePixels(scale * rect.width)),
                static_cast<double>(wholePixels(scale * rect.height))};
}

Rect2D areaSourceRect(const Rect2D& rect, const desktop::XcbDisplay& display, std::optional<double> mainDisplayHeight) {
  Rect2D frame = display.frame;
  if (mainDisplayHeight && std::isfinite(*mainDisplayHeight) && *mainDisplayHeight > 0) {
    frame.y = *mainDisplayHeight - display.frame.minY() - display.frame.height;
  }
  const Rect2D request = rect.standardized();
  const double minX = std::max(request.minX(), frame.minX());
  const double minY = std::max(request.minY(), frame.minY());
  const double maxX = std::min(request.maxX(), frame.maxX());
  const double maxY = std::min(request.maxY(), frame.maxY());
  // Written so that NaN fails the test as well.
  if (!(maxX - minX > 1) || !(maxY - minY > 1)) {
    throw XcbStreamCaptureError::targetNotFound(std::to_string(display.displayID));
  }
  const Rect2D clip{minX, minY, maxX - minX, maxY - minY};
  const double localY = clip.minY() - frame.minY();
  return Rect2D{clip.minX() - frame.minX(), frame.height - localY - clip.height, clip.width, clip.height};
}

Size2D resolvedDisplayScale(const desktop::XcbDisplay& display) {
  const double frameWidth = display.frame.width > 1 ? display.frame.width : 1.0;
  const double frameHeight = display.frame.height > 1 ? display.frame.height : 1.0;
  return Size2D{std::max(static_cast<double>(display.pixelsWide), 2.0) / frameWidth,
                std::max(static_cast<double>(display.pixelsHigh), 2.0) / frameHeight};
}

CaptureSelection selectCaptureTarget(const CaptureOptions& options, const desktop::XcbShareableContent& content) {
  return std::visit(
      [&](const auto& target) -> CaptureSelection {
        using Target = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<Target, RecordingTarget::Display>) {
          const auto display = findDisplay(target.displayID, content.displays);
          if (!display) throw XcbStreamCaptureError::targetNotFound(target.displayID);
          return displaySelection(*display);
        } else if constexpr (std::is_same_v<Target, RecordingTarget::Window>) {
          const auto window = findWindow(target.windowID, content.windows);
          if (!window) throw XcbStreamCaptureError::targetNotFound(target.windowID);
          // An X11 window's content is all of it, at one pixel per point.
          const Rect2D whole{0, 0, window->frame.width, window->frame.height};
          const Size2D size = resolvedWindowCapturePixelSize(whole, 1.0, window->frame);
          return CaptureSelection{*window, static_cast<int>(size.width), static_cast<int>(size.height), std::nullopt,
                                  true};
        } else {
          const auto display = findDisplay(target.displayID, content.displays);
          if (!display) throw XcbStreamCaptureError::targetNotFound(target.displayID);
          const std::optional<double> mainHeight =
              options.mappingContext ? options.mappingContext->mainDisplayHeight : std::nullopt;
          const Rect2D source = areaSourceRect(target.rect, *display, mainHeight);
          const Size2D scale = resolvedDisplayScale(*display);
          return CaptureSelection{*display, wholePixels(source.width * scale.width),
                                  wholePixels(source.height * scale.height), source, false};
        }
      },
      options.target.value);
}

}  // namespace zividadaz
