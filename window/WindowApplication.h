#pragma once
// The windowed program: the application object, its central exception handler and its start.

#include <QApplication>

namespace surfplot {

// No exception ever crosses Qt's event loop: one that escapes a handler is shown here in the
// error box, and the program goes on.
class TSurfplotApplication : public QApplication {
public:
    TSurfplotApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception's message in the error box; memory that ran out as "out of memory".
void ShowException(const std::exception& exception);

// Starts the control panel and the view window and runs until the program ends.
int RunWindow(int& argc, char** argv);

}  // namespace surfplot
