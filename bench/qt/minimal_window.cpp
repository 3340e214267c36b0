// The smallest Qt 6 Widgets program with a window of the main window's size:
// what the start-up benchmark compares the real program against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.setFixedSize(436, 352);
    window.show();
    return application.exec();
}
