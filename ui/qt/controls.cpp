#include "controls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <vector>

#include "guard.h"
#include "text.h"
#include "window_design.h"

namespace tavlora::qt {
namespace {

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// QLineEdit passes every change of its text, whatever made it, through its
// validator, which may rewrite the text: the one place that sees typing,
// pasting, dropping, input methods and setText alike. It remembers the text
// it last let through, which is the text before the next change.
class OneLineValidator : public QValidator {
public:
    explicit OneLineValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& position) const override {
        input = OneLineText(accepted_, input, position);
        accepted_ = input;
        return Acceptable;
    }

private:
    mutable QString accepted_;
};

}  // namespace

QString OneLineText(const QString& before, const QString& after, int& cursor) {
    if (std::ranges::none_of(after, IsLineBreak)) return after;
    const auto length = static_cast<qsizetype>(after.size());
    const qsizetype end = std::clamp<qsizetype>(cursor, 0, length);
    // The change replaced a middle part of `before`: what follows the caret
    // is the unchanged tail, and the unchanged head is the common beginning,
    // no longer than what precedes the tail in `before`.
    const qsizetype tail = length - end;
    qsizetype head = 0;
    const qsizetype headLimit = std::min(end, static_cast<qsizetype>(before.size()) - tail);
    while (head < headLimit && before[head] == after[head]) ++head;
    const QString inserted = after.mid(head, end - head);
    const auto cut = std::ranges::find_if(inserted, IsLineBreak) - inserted.begin();
    QString text = after.left(head) + inserted.left(cut) + after.right(tail);
    cursor = static_cast<int>(head + cut);
    // A text that came in some other way (no tail matched) is cut as a whole.
    const auto stray = std::ranges::find_if(text, IsLineBreak) - text.begin();
    if (stray < text.size()) {
        text.truncate(stray);
        cursor = std::min(cursor, static_cast<int>(stray));
    }
    return text;
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's default of 32767 characters is a limit the window must not have.
    setMaxLength(INT_MAX);
    setValidator(new OneLineValidator(this));
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click places the caret; activation keeps what was selected.
    RunGuarded([&] {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) selectAll();
    });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] {
        // A single-line edit treats Up as Left and Down as Right.
        const int key = event->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            QKeyEvent sideways(event->type(), key == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, event->modifiers(),
                               event->text(), event->isAutoRepeat(), static_cast<ushort>(event->count()));
            QLineEdit::keyPressEvent(&sideways);
            event->setAccepted(sideways.isAccepted());
            return;
        }
        QLineEdit::keyPressEvent(event);
    });
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Outside a dialog, autoDefault is what makes Enter press the focused
    // button and draws it as the default button while it has the focus.
    setAutoDefault(true);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] {
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier) {
            switch (event->key()) {
                case Qt::Key_Left:
                case Qt::Key_Up: MoveFocusWithinContainer(this, false); return;
                case Qt::Key_Right:
                case Qt::Key_Down: MoveFocusWithinContainer(this, true); return;
                default: break;
            }
        }
        QPushButton::keyPressEvent(event);
    });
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
    ring(0, shadow, highlight);                         // soft frame, outer edge sunken
    ring(1, highlight, shadow);                         // soft frame, inner edge raised
    ring(design::kPanelFrameWidth, highlight, shadow);  // the panel's own raised bevel
}

void MoveFocusWithinContainer(QWidget* control, bool forward) {
    QWidget* container = control->parentWidget();
    if (container == nullptr) return;
    const std::string name = control->objectName().toStdString();
    const std::string parentName = container->objectName().toStdString();
    const std::vector<const design::ControlDesign*> siblings = design::TabOrder(parentName);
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
