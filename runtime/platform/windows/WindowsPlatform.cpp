#include "DialogPlacement.h"

namespace runtime {

// Windows opens a box over the window it belongs to by itself.
void placeAsModalDialog(QWidget *)
{ }

} // namespace runtime
