#pragma once
// surfplot --render: the picture that Start draws, written to a file without any window.

#include <iosfwd>

#include "app/CommandLine.h"
#include "app/PanelFields.h"
#include "view/SurfacePicture.h"

namespace surfplot {

// The panel's texts with the options given in place of the defaults.
TPanelTexts PanelTextsFromOptions(const TCommandLine& command);

// --hidden-lines: whether the picture keeps the lines that the surface hides (show, the default)
// or leaves them out (remove).
THiddenLines HiddenLinesFromOption(const TCommandLine& command);

// Draws on a white raster of --size (600 x 500 unless given) and writes it to the file named by
// --render; a vector file gets a frame of the same size. A message that ends the run after the
// raster was cleared still writes the picture as it stands; one that ends it before leaves the
// file alone. Messages go to `error`, and so does the note of a run that ended complete with
// undefined points (UndefinedNote), which still exits with success. With --hidden-lines=remove, a
// sweep that ends complete or with the formula's message is followed by drawing its picture again
// from the grid with the hidden lines left out; a fault raised in the sweep itself leaves the
// sweep's picture. With --axes, the text engine is loaded first (a failure is said on `error`,
// exit code 1, nothing written) and the axes are drawn over the picture that stands, unless a
// fault ended the sweep. When `errorIsTerminal`, a run of more than half a second shows a
// one-line progress bar there while it samples and draws, erased before anything else is said.
// With --render=- the picture goes to `out` in --format's format instead (a usage error when
// standard output is a terminal). An existing target that is not a regular file is refused, exit
// code 1, before anything is drawn; memory running out anywhere ends the run with "surfplot: out
// of memory while drawing 'FILE' (W x H)", exit code 1, nothing written.
int RunRender(const TCommandLine& command, std::ostream& out, std::ostream& error, bool errorIsTerminal = false);

}  // namespace surfplot
