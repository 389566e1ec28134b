#pragma once

namespace zividadaz::app {

// The lengths of the application's mark for a requested height, in points. The height is at
// least 48 (a value that is not a finite number gives 48); the mark is 1.02 times as wide.
struct BrandMarkGeometry {
  double height = 0;
  double width = 0;
  double core = 0;  // 0.76 height: the unit of the plate's corners and of the lens
  double lens = 0;  // diameter
  double dot = 0;   // the record dot's diameter
  // The record dot's centre relative to the mark's centre: right, and up.
  double dotRight = 0;
  double dotUp = 0;
  // How far the plate's shadow reaches beyond the mark, on every side.
  double shadowMargin = 0;

  static BrandMarkGeometry forSize(double size);

  friend bool operator==(const BrandMarkGeometry&, const BrandMarkGeometry&) = default;
};

}  // namespace zividadaz::app
