#include "controls.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <vector>

#include "text.h"
#include "window_design.h"

namespace tavlora::qt {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's default of 32767 characters is a limit the window must not have.
    setMaxLength(INT_MAX);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click places the caret; activation keeps what was selected.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) selectAll();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // A single-line edit treats Up as Left and Down as Right.
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        QKeyEvent sideways(event->type(), key == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                           event->modifiers(), event->text(), event->isAutoRepeat(),
                           static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&sideways);
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Outside a dialog, autoDefault is what makes Enter press the focused
    // button and draws it as the default button while it has the focus.
    setAutoDefault(true);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            MoveFocusWithinContainer(this, false);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            MoveFocusWithinContainer(this, true);
            return;
        default:
            break;
        }
    }
    QPushButton::keyPressEvent(event);
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    // One ring of one-pixel lines: top and left in one colour, bottom and right in the other.
    auto ring = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
        const QRect r = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    ring(0, shadow, highlight);     // soft frame, outer edge sunken
    ring(1, highlight, shadow);     // soft frame, inner edge raised
    ring(design::kPanelFrameWidth, highlight, shadow);  // the panel's own raised bevel
}

void MoveFocusWithinContainer(QWidget* control, bool forward) {
    QWidget* container = control->parentWidget();
    if (container == nullptr) return;
    const std::string name = control->objectName().toStdString();
    const std::string parentName = container->objectName().toStdString();
    std::vector<const design::ControlDesign*> siblings;
    for (const design::ControlDesign& c : design::Controls()) {
        if (c.parent == parentName && c.tabOrder >= 0) siblings.push_back(&c);
    }
    std::ranges::stable_sort(siblings, {}, &design::ControlDesign::tabOrder);
    const auto self = std::ranges::find(siblings, name, &design::ControlDesign::name);
    if (self == siblings.end() || siblings.size() < 2) return;
    const auto count = static_cast<std::ptrdiff_t>(siblings.size());
    const std::ptrdiff_t at = self - siblings.begin();
    const std::ptrdiff_t step = forward ? 1 : count - 1;
    for (std::ptrdiff_t i = (at + step) % count; i != at; i = (i + step) % count) {
        const std::string_view target = siblings[static_cast<std::size_t>(i)]->name;
        auto* widget = container->findChild<QWidget*>(ToQString(target), Qt::FindDirectChildrenOnly);
        if (widget != nullptr && widget->isEnabled() && widget->isVisible()) {
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

}  // namespace tavlora::qt
