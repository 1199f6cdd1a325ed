#pragma once

#include <QWidget>

namespace runtime {

// The frame that a platform whose windows have no title bar from the desktop
// puts around a form's window, with a title row of the program's own above
// it: to screen readers the window itself, which the form is a pane of.
class TitledFrame : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

} // namespace runtime
