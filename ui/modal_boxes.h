#pragma once

class QDialog;

namespace sorahemi::ui {

// While a modal box (the reminder, the error box, the About box) is up, the windows it blocks
// behave as on Windows: a close request to one is refused, and activating one (a click, a task
// switch) brings the box back, also from minimised, so that the user always finds and answers
// it. Qt refuses only the close requests it makes itself; a compositor's arrive all the same.
void install_modal_box_guard();

// Shows the box modal to the application until the user answers it, as QDialog::exec does,
// except that hiding the box does not answer it: the guard shows a box anew where the window
// system gives no other way to bring it back. The answer is the box's result().
void exec_modal(QDialog& box);

}  // namespace sorahemi::ui
