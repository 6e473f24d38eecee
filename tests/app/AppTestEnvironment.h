#pragma once
// The tests run inside one offscreen application object with a private HOME,
// so that the user folder, the log and the options files are the test's own.
#include <QString>
#include <functional>

class QWidget;

namespace AppTest {

// The private home folder of this test run.
QString Home();
// Runs check on the modal dialog that shows next (then closes it), from a
// timer, while the code under test waits in the dialog's event loop.
void OnNextModal(std::function<void(QWidget*)> check);
// Text of the whole Main.log of the private home.
QString ReadMainLog();
// What a box says: a message box's message label, else the text a dialog
// gives the test probe.
QString BoxText(QWidget* box);

} // namespace AppTest
