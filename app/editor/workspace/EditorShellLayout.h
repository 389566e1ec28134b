#pragma once

#include <optional>

namespace zividadaz::app {

// The editor tab's shell geometry: whether the preview and inspector columns stand side by side,
// the inspector's width with its drag handle, and the preview canvas's height. Sizes are points.
// A value type: the view state holds one and tells it the host window's size and the drag.
class EditorShellLayout {
 public:
  static constexpr double kSideBySideThreshold = 1180;
  static constexpr double kReservedPreviewWidth = 740;
  static constexpr double kHandleWidth = 12;
  static constexpr double kDefaultInspectorWidth = 332;
  static constexpr double kLargestInspectorWidth = 560;
  static constexpr double kSmallestInspectorWidth = 300;
  static constexpr double kNormalCanvasHeight = 336;
  // Until a window reports its size.
  static constexpr double kInitialHostWidth = 1440;
  static constexpr double kInitialHostHeight = 900;

  struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
  };

  // The inspector's limits for a host content width: the upper one grows from 332 to 560 with
  // the width; the lower one is 300.
  static double inspectorUpperLimit(double hostWidth);
  static double inspectorLowerLimit(double hostWidth);

  double hostWidth() const { return host_.width; }
  double hostHeight() const { return host_.height; }
  Size hostSize() const { return host_; }
  std::optional<double> preferredInspectorWidth() const { return preferred_; }
  bool isDragging() const { return dragStart_.has_value(); }

  // From 1180 points of content width on.
  bool isSideBySide() const { return host_.width >= kSideBySideThreshold; }
  // The preferred width within the limits, 332 while there is none.
  double inspectorWidth() const;

  // The height the canvas may take without pushing the transport below the window: the host's
  // height less the window's bars, the toolbar and the cards around the canvas. None until the
  // view has measured them; then the maximised canvas assumes 250 points of them. A height that
  // is not finite is ignored; one below 0 counts as 0. Returns whether it changed.
  std::optional<double> canvasRoom() const { return canvasRoom_; }
  bool updateCanvasRoom(double height);

  // A size with a side not greater than 0 (or not finite) is ignored. A new size re-clamps a
  // preferred width into the new limits; a larger window later does not restore it. Returns
  // whether the size changed.
  bool updateHostSize(Size size);

  // A drag of the handle, `translation` points from where it started (negative is to the left,
  // which widens the inspector). The first change takes the width of that moment as the start.
  void dragChanged(double translation);
  void dragEnded(double translation);
  // The handle went away mid-drag (the window became too narrow): the drag is forgotten, the
  // width it reached stays.
  void dragCancelled() { dragStart_.reset(); }

  // 336 unless maximised; maximised, it grows with the window and the source's aspect, up to the
  // canvas room but never below 336.
  // `sourceAspect` is width over height, none while the source's size is unknown.
  double previewCanvasHeight(bool maximized, std::optional<double> sourceAspect) const;

  // What toggling the maximised preview sets, none while the preview is undocked (no change).
  static std::optional<bool> toggledMaximized(bool maximized, bool undocked);

  // The spans the editor adds at the playhead of a take of `duration` seconds.
  struct Span {
    double start = 0;
    double end = 0;
  };
  // One second from the playhead, at least half a second even past the end of the take.
  static Span defaultSpeedRegionSpan(double playhead, double duration);
  // One and a half seconds from the playhead, cut at the end of the take.
  static Span defaultAnnotationSpan(double playhead, double duration);

 private:
  double clampedInspectorWidth(double width) const;

  Size host_{kInitialHostWidth, kInitialHostHeight};
  std::optional<double> preferred_;
  std::optional<double> dragStart_;
  std::optional<double> canvasRoom_;
};

}  // namespace zividadaz::app
