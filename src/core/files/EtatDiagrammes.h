// The state of the diagram windows kept in a data file (Piper, Schoeller, Stiff and XY
// windows, moved labels), as one plain structure: a file read and written again keeps
// every section, whether or not the windows exist; the windows read and write it.
#pragma once

namespace ionaras {

struct EtatDiagrammes {};

}  // namespace ionaras
