// What the window tests share: a main() that runs a Qt Test class under the
// program's own application object (so errors reach its ReportError), and a
// watcher that records the next message box and dismisses it with Enter.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <optional>

#include "application.h"

namespace tavlora::qt::testing {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* focusWhileOpen = nullptr;             // the application's focus widget
    QAccessible::Role role = QAccessible::NoRole;  // as screen readers are told
};

// Runs `action`; records the first message box that opens during it, lets
// `whileOpen` act while it is open, then presses Enter on it.
template <class Action, class WhileOpen>
std::optional<SeenBox> WatchBox(Action action, WhileOpen whileOpen) {
    std::optional<SeenBox> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen) return;
        seen = SeenBox{box->windowTitle(),
                       box->text(),
                       box->icon(),
                       box->standardButtons(),
                       box->textFormat(),
                       box->windowModality(),
                       QApplication::focusWidget(),
                       QAccessible::queryAccessibleInterface(box)->role()};
        whileOpen();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

template <class Action>
std::optional<SeenBox> WatchBox(Action action) {
    return WatchBox(action, [] {});
}

}  // namespace tavlora::qt::testing

// A Qt Test main() whose QApplication is the program's TApplication.
#define TAVLORA_QT_TEST_MAIN(TestClass)                    \
    int main(int argc, char** argv) {                      \
        tavlora::qt::TApplication application(argc, argv); \
        TestClass test;                                    \
        return QTest::qExec(&test, argc, argv);            \
    }
