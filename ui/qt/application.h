// The application object: the one QApplication of the program. It loads Qt's
// own translations for the user's locale, owns the main window, shows every
// error that escapes an event handler (ReportError, guard.h), re-reads the
// decimal mark when the desktop announces changed settings, agrees to a
// session's end and ends the program (EndProgram) by leaving the event loop.
// It does no arithmetic and catches nothing for the window's own code but at
// its edge.
#pragma once

#include <QApplication>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "guard.h"

namespace tavlora::qt {

class TForm1;

class TApplication : public QApplication {
    Q_OBJECT
public:
    // `argc` and `argv` are Qt's to read: the program passes its name only,
    // so that no option of Qt's own (-qwindowtitle, -geometry, -style ...)
    // reaches it; the environment (display, locale, Qt's variables) does.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The design's title ("Tavlora v2.1"): the caption of the error boxes.
    static QString Title();

    // Creates the main window through `create` and shows it; an error that
    // escapes meanwhile destroys whatever of the window exists, then shows the
    // start-up failure box, and the result is 1. Otherwise runs the event loop
    // and returns 0 once it has ended, the main window destroyed.
    int Run(const std::function<std::unique_ptr<TForm1>()>& create);

    TForm1* MainForm() const { return mainForm_.get(); }

    // Destroys the main window and its controls; no close event runs.
    void DestroyMainForm();

    // Ends the program from inside a handler: once the handler has returned
    // to the event loop, the main window is destroyed and the loop left.
    void End();

    // Every event passes here. The window's handlers report their own errors
    // (guard.h); what still escapes is caught here as a last resort, reported,
    // and the loop goes on with the next event.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    std::unique_ptr<TForm1> mainForm_;
};

// Ends the program with exit code 0: the main window with its controls is
// destroyed (no close event runs), the event loop ends, and main returns.
// Called from a handler, it returns to it; the end follows at once after.
void EndProgram();

}  // namespace tavlora::qt
