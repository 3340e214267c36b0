#include "application.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QSessionManager>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "Unit1.h"
#include "accessibility.h"
#include "regional_decimal_mark.h"
#include "error_box.h"
#include "error_text.h"
#include "errors.h"
#include "text.h"
#include "translations.h"
#include "window_design.h"

namespace tavlora::qt {
namespace {

// The window that had the focus last, to own an error box when none is active.
QPointer<QWidget>& LastActiveWindow() {
    static QPointer<QWidget> window;
    return window;
}

std::string TypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    std::free(readable);
    return name;
}

void ShowErrorBox(std::string_view message) {
    // A button still held down must not keep the mouse while the box is open.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

    QPointer<QWidget> focused = QApplication::focusWidget();
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr) owner = LastActiveWindow();
    if (owner == nullptr) {
        if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance())) owner = app->MainForm();
    }

    QMessageBox box(QMessageBox::Critical, TApplication::Title(), QString(), QMessageBox::Ok, owner);
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    SetFittedText(box, shell::ErrorBoxText(message), *screen);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (focused) {
        focused->window()->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void ShowStartupFailure(std::string_view className, std::string_view message, const void* address) {
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const std::string text = shell::StartupFailureText(className, module.toStdString(), address, message, "\n");
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), ToQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallQtTranslations(this, QLocale());
    // No display name: Qt would append it to the window's own caption.
    setApplicationName(QStringLiteral("tavlora"));
    // Lets Wayland compositors match the window to the installed desktop entry and its icon.
    setDesktopFileName(QStringLiteral("org.tavlora.Tavlora"));
    setQuitOnLastWindowClosed(true);
    InstallAccessibleRoles();
    // The program file carries the icon pictures as resources, when built with them.
    QIcon icon;
    for (const QFileInfo& image : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
        icon.addFile(image.filePath());
    }
    if (!icon.isNull()) setWindowIcon(icon);
    connect(this, &QApplication::focusChanged, this, Guarded([](QWidget* /*old*/, QWidget* now) {
                if (now != nullptr) LastActiveWindow() = now->window();
            }));
    // The program keeps nothing to save, so it always lets a log-off go on;
    // the session's end then quits the loop and Run ends as EndProgram does.
    connect(this, &QGuiApplication::commitDataRequest, this, Guarded([](QSessionManager& /*manager*/) {}));
    connect(this, &QGuiApplication::saveStateRequest, this,
            Guarded([](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); }));
}

TApplication::~TApplication() { DestroyMainForm(); }

QString TApplication::Title() { return ToQString(design::MainWindow().title); }

int TApplication::Run(const std::function<std::unique_ptr<TForm1>()>& create) {
    // A window that failed half-way was destroyed with its controls by the
    // unwinding itself (Qt deletes a widget's children with it, and no native
    // window exists before show); one that failed in show is destroyed here.
    // Either way nothing of it is left while the box shows.
    try {
        mainForm_ = create();
        mainForm_->show();
    } catch (const Exception& error) {
        DestroyMainForm();
        ShowStartupFailure(error.ClassName(), error.Message(), shell::CallerAddress());
        return 1;
    } catch (const std::exception& error) {
        DestroyMainForm();
        ShowStartupFailure(TypeName(error), error.what(), shell::CallerAddress());
        return 1;
    }
    exec();
    DestroyMainForm();
    return 0;
}

void TApplication::DestroyMainForm() { mainForm_.reset(); }

void TApplication::End() {
    // The request comes from a handler inside one of the window's controls,
    // which must not be destroyed under it; the queued call runs as soon as
    // that handler has returned to the loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            DestroyMainForm();
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    return RunGuarded([&] { return QApplication::notify(receiver, event); }, true);
}

bool TApplication::event(QEvent* event) {
    switch (event->type()) {
        // What the desktop sends when the user's settings change. Each arrives as
        // an event of its own, so the mark never changes inside a calculation.
        case QEvent::LocaleChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ApplicationFontChange:
        case QEvent::ThemeChange: RunGuarded([] { LoadDecimalMark(); }); break;
        default: break;
    }
    return QApplication::event(event);
}

void ReportError(const Exception& error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (dynamic_cast<const EAbort*>(&error) != nullptr) return;
    ShowErrorBox(error.Message());
}

void ReportError(const std::exception& error) { ShowErrorBox(error.what()); }

void EndProgram() {
    if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance())) app->End();
}

}  // namespace tavlora::qt
