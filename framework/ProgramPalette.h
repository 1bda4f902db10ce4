#pragma once

// The colours the program's own windows draw in; framework files only.

class QWidget;

namespace fw::internal {

// The window and its controls draw in the style's own light colours, their texts black, whatever
// the desktop's palette: the windows lie on the program's pictures and fixed colours, which a
// dark desktop palette would leave with light text on light ground. A control that names its
// own colours keeps them.
void UseProgramPalette(QWidget& window);

} // namespace fw::internal
