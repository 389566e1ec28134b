#pragma once

#include "app/design/color/DesignColor.h"
#include "app/design/controls/StudioBadgeLook.h"

// The shared background and rules of the shell's two strips (label-and-value readouts, workflow
// steps), laid out in a row or a column.
namespace zividadaz::app {

enum class ShellStrip { readout, workflowStep };
enum class ShellStripAxis { horizontal, vertical };

struct ShellStripLook {
  DiagonalFill background;
  DesignColor border;
  DesignColor divider;
  double cornerRadius = 14;
  // Around the cells: 4 in a row, none in a column.
  double padding = 0;
  // Above and below a row's vertical rules; a column's rules span its width.
  double dividerInset = 0;

  friend bool operator==(const ShellStripLook&, const ShellStripLook&) = default;
};

ShellStripLook shellStripLook(ShellStrip strip, ShellStripAxis axis);

// The dot and value colour of a readout: `neutral` is the primary text colour, not a grey.
DesignColor readoutToneColour(StudioBadgeTone tone);

}  // namespace zividadaz::app
