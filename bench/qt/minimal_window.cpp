// The smallest Qt 6 Widgets program with a window of the main window's size:
// what the start-up benchmark compares the real program against. Built twice:
// bare, and with one line of text (TAVLORA_BENCH_WITH_LABEL), since the first
// text shown is what loads the font system, a cost any window with text pays.
#include <QApplication>
#include <QWidget>
#ifdef TAVLORA_BENCH_WITH_LABEL
#include <QLabel>
#endif

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.setFixedSize(436, 352);
#ifdef TAVLORA_BENCH_WITH_LABEL
    auto* label = new QLabel(QStringLiteral("Sayısal 1 Net"), &window);
    label->move(10, 13);
#endif
    window.show();
    return application.exec();
}
