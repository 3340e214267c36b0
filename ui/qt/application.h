// The application object: the one QApplication of the program. It owns the
// main window, shows every error that escapes an event handler (ReportError),
// re-reads the decimal mark when the desktop announces changed settings,
// agrees to a session's end and ends the process (EndProgram). It does no
// arithmetic and catches nothing for the window's own code but at its edge.
#pragma once

#include <QApplication>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavlora {
class Exception;
}

namespace tavlora::qt {

class TForm1;

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // "Tavlora v2.1": the caption of the error boxes.
    static QString Title();

    // Creates the main window through `create` and shows it; an error that
    // escapes meanwhile shows the start-up failure box, and the result is 1.
    // Otherwise runs the event loop and returns 0 once it has ended.
    int Run(const std::function<std::unique_ptr<TForm1>()>& create);

    TForm1* MainForm() const { return mainForm_.get(); }

    // Destroys the main window and its controls; no close event runs.
    void DestroyMainForm();

    // Every event passes here: an error escaping its handling is reported and
    // the loop goes on with the next event.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    std::unique_ptr<TForm1> mainForm_;
};

// Shows an error modally with the title, the error icon and one OK button,
// then gives the focus back to the control that had it. EAbort is silent.
void ReportError(const Exception& error);
void ReportError(const std::exception& error);

// Ends the process at once with exit code 0, after destroying the main window.
[[noreturn]] void EndProgram();

}  // namespace tavlora::qt
