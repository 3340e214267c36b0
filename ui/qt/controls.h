// The window's control classes on Qt Widgets: an edit, a push button and a
// bevelled panel that behave as the window's keyboard and look rules ask.
// They know nothing of scores; which control does what is the window's job.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace tavlora::qt {

// The text of a single-line field after a change, as Windows' single-line
// edit control keeps it: of what the change brought in (typed, pasted,
// dropped, or set by the program) only the part before its first CR or LF
// is kept, and everything else stays as it is, blanks included. `before` is
// the text before the change, `after` the text the change made, `cursor`
// the caret after it (just behind what came in); `cursor` is moved with the
// cut. A text without line breaks comes back unchanged.
QString OneLineText(const QString& before, const QString& after, int& cursor);

// A single-line edit without a length limit that selects its whole text when
// entered by keyboard (Tab, Shift+Tab, arrow moves from a button), never when
// clicked. Up and Down move the caret as Left and Right do. Its text never
// holds a line break (OneLineText).
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A push button that Enter and Space press while it has the focus, drawn as
// the default button while focused; the arrow keys move the focus to the
// previous or next control of its container in tab order.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A container with a two-pixel soft frame (sunken outer edge, raised inner
// edge) and a one-pixel raised bevel inside it. It is no tab stop; it can hold
// the focus when an arrow key moves it there, and then shows nothing.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Moves the focus from `control` to the previous or next control that shares
// its container, in the design's tab order, wrapping around, tab stop or not.
void MoveFocusWithinContainer(QWidget* control, bool forward);

}  // namespace tavlora::qt
