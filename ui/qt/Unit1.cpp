/*
 * Builds the main window from the design table and runs it: the constructor creates the controls,
 * puts them in reading order, binds them to members, connects them and fills the fields. Controls
 * are found again by object name, so each step after creation depends on the names set there. A
 * click on the calculating button reads the input edits and writes the output edits through
 * callbacks. Tab movement follows the design's cycle instead of Qt's own walk, and the first
 * activation selects the text of the focused edit.
 */
#include "Unit1.h"

#include <QEvent>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

#include "application.h"
#include "calculate_scores.h"
#include "form_fields.h"
#include "regional_decimal_mark.h"
#include "text.h"
#include "window_scale.h"

namespace tavlora::qt {
namespace {

using design::ControlClass;
using design::ControlDesign;
using design::Role;

// fromRgb ignores the alpha byte, so 0x800080 comes out opaque although its top byte is zero.
// System colours come from the palette passed in and so follow the desktop's theme.
QColor Resolve(const design::Color& color, const QPalette& palette) {
    if (!color.isSystem) return QColor::fromRgb(color.rgb);
    switch (color.system) {
        case design::SystemColor::BtnFace: return palette.color(QPalette::Window);
        case design::SystemColor::Window: return palette.color(QPalette::Base);
        case design::SystemColor::WindowText: break;
    }
    return palette.color(QPalette::WindowText);
}

// Screen readers walk a widget's children in their list order, which is the
// design's creation order (the outputs before the inputs). Raising each child
// in reading order makes that list follow the layout: rows of controls that
// share some height, top to bottom, each read left to right (a label, then
// its field). No two controls overlap, so nothing looks any different.
void ArrangeReadingOrder(QWidget* parent) {
    // This list is a copy, so raising children further down does not disturb the iteration.
    QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::ranges::stable_sort(children, {}, &QWidget::y);
    QList<QWidget*> ordered;
    for (qsizetype rowStart = 0; rowStart < children.size();) {
        qsizetype rowEnd = rowStart + 1;
        // bottom() is the last pixel row inside the control (y + height - 1), so a control that
        // starts directly below it opens a new row.
        int rowBottom = children[rowStart]->geometry().bottom();
        // The row's bottom grows with its tallest member. At design size Edit1 covers 8 to 28, so
        // Label1 at 11 joins its row, while Edit2 at 35 starts the next one. Sorting by x then
        // puts Label1 (8) before Edit1 (104).
        while (rowEnd < children.size() && children[rowEnd]->y() <= rowBottom) {
            rowBottom = std::max(rowBottom, children[rowEnd]->geometry().bottom());
            ++rowEnd;
        }
        QList<QWidget*> row = children.mid(rowStart, rowEnd - rowStart);
        std::ranges::stable_sort(row, {}, &QWidget::x);
        ordered += row;
        rowStart = rowEnd;
    }
    for (QWidget* child : ordered) {
        // raise() moves the child to the end of its parent's list, so raising all of them in turn
        // leaves the list in exactly this order.
        child->raise();
        ArrangeReadingOrder(child);
    }
}

// Returns 0 when there is no screen, which the design rules treat as an unknown resolution.
int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 0;
}

}  // namespace

// A positive `pixelsPerInch` takes the place of the primary screen's resolution; zero or less
// means the screen is asked.
TForm1::TForm1(int pixelsPerInch)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    const design::WindowDesign& window = design::MainWindow();
    const WindowScale scale = ComputeWindowScale(pixelsPerInch > 0 ? pixelsPerInch : ScreenPixelsPerInch());
    // Must come before the controls are created: CreateControl recognises the window as a parent
    // by comparing against this name.
    setObjectName(ToQString(window.name));
    setWindowTitle(ToQString(window.caption));
    setFont(scale.font);
    QPalette face = palette();
    face.setColor(QPalette::Window, Resolve(window.color, face));
    setPalette(face);
    setAutoFillBackground(true);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        setWindowIcon(QGuiApplication::windowIcon());
    }

    for (const ControlDesign& control : design::Controls()) CreateControl(control, scale);
    // The order of these calls matters. Arranging needs the geometry set by CreateControl, binding
    // needs the object names, and FormCreate dereferences the edit pointers that BindFields fills
    // in.
    ArrangeReadingOrder(this);
    BindFields();
    ConnectControls();
    FormCreate(this);

    setFixedSize(scale.length(window.clientWidth), scale.length(window.clientHeight));
    // The first tab stop takes the focus when the window is first activated.
    const std::span<const std::string_view> cycle = design::TabCycle();
    if (!cycle.empty()) {
        if (auto* first = findChild<QWidget*>(ToQString(cycle.front()))) first->setFocus();
    }
}

QWidget* TForm1::CreateControl(const ControlDesign& control, const WindowScale& scale) {
    // findChild searches only below the form and never returns the form itself, so the window's
    // name needs its own test. A parent name that is not found falls back to the window.
    const bool onWindow = ToQString(control.parent) == objectName();
    QWidget* parent = onWindow ? this : findChild<QWidget*>(ToQString(control.parent));
    if (parent == nullptr) parent = this;
    // A panel's children stand in its client area, inside its frame.
    const int inset = qobject_cast<TPanel*>(parent) != nullptr ? design::kPanelFrameWidth : 0;

    QWidget* widget = nullptr;
    const QString text = ToQString(control.text);
    switch (control.cls) {
        case ControlClass::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(control.wordWrap);
            label->setText(text);
            widget = label;
            break;
        }
        case ControlClass::Edit: {
            auto* edit = new TEdit(parent);
            edit->setText(text);
            widget = edit;
            break;
        }
        case ControlClass::Button: {
            auto* button = new TButton(parent);
            button->setText(text);
            widget = button;
            break;
        }
        case ControlClass::Panel: widget = new TPanel(parent); break;
    }
    // Binding, connecting, tab order and focus movement all look controls up by this name.
    widget->setObjectName(ToQString(control.name));

    QFont font = scale.font;
    font.setBold(control.bold);
    widget->setFont(font);
    // Controls in the plain text colour keep the palette they inherit; only a different one, such
    // as Label10's purple, gets a palette of its own.
    if (!control.color.isSystem || control.color.system != design::SystemColor::WindowText) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, Resolve(control.color, palette));
        widget->setPalette(palette);
    }

    // The frame width is added after scaling and is not scaled itself: unscaled, Edit1's 104, 8
    // becomes 106, 10 in the panel.
    widget->setGeometry(inset + scale.length(control.left), inset + scale.length(control.top),
                        scale.length(control.width), scale.length(control.height));
    // Comes last because the size hint depends on the text and the font, and it replaces the width
    // and height from the table while keeping the position.
    if (control.autoSize && control.cls == ControlClass::Label) widget->resize(widget->sizeHint());
    return widget;
}

void TForm1::BindFields() {
    // T is deduced from each member's pointer type, so the lookup matches on class as well as
    // name. A control missing under either leaves the member null.
    design::BindFormFields(
        *this, [this]<class T>(T*& member, const char* name) { member = findChild<T*>(QString::fromLatin1(name)); });
}

// Handlers are chosen by role, not by name. The static casts rely on the table giving Calculate
// and Close only to buttons and FieldLabel only to labels.
void TForm1::ConnectControls() {
    for (const ControlDesign& control : design::Controls()) {
        QWidget* widget = findChild<QWidget*>(ToQString(control.name));
        if (control.role == Role::Calculate) {
            connect(static_cast<TButton*>(widget), &QPushButton::clicked, this,
                    Guarded([this, widget] { Button1Click(widget); }));
        } else if (control.role == Role::Close) {
            connect(static_cast<TButton*>(widget), &QPushButton::clicked, this,
                    Guarded([this, widget] { Button2Click(widget); }));
        } else if (const ControlDesign* field = design::NamedField(control)) {
            // The label names its field for screen readers.
            static_cast<QLabel*>(widget)->setBuddy(findChild<QWidget*>(ToQString(field->name)));
        }
    }
    const std::span<const std::string_view> cycle = design::TabCycle();
    // Each call links one stop to the next, so eight stops take seven calls. Writing the bound as
    // i + 1 < size keeps an empty cycle from wrapping around, as size() - 1 would.
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
        setTabOrder(findChild<QWidget*>(ToQString(cycle[i])), findChild<QWidget*>(ToQString(cycle[i + 1])));
    }
}

// Field(OutputScore, 2) finds Edit5. The result is null for an index outside 1..3, and
// Button1Click dereferences it without a test, so the indices it is given must stay in that range.
TEdit* TForm1::Field(Role role, int index) const {
    for (const ControlDesign& control : design::Controls()) {
        if (control.role == role && control.index == index) {
            return findChild<TEdit*>(ToQString(control.name));
        }
    }
    return nullptr;
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    const QString initial = ToQString(design::MainWindow().initialFieldText);
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) edit->setText(initial);
}

// The calculation sees only two callbacks, one that reads net k as UTF-8 text and one that writes
// score k, so it needs no knowledge of widgets.
void TForm1::Button1Click(QObject* /*Sender*/) {
    // Errors pass through to the guard around the click, which reports them.
    CalculateScores(
        [this](int k) { return Field(Role::InputNet, k)->text().toStdString(); },
        [this](int k, const std::string& text) { Field(Role::OutputScore, k)->setText(QString::fromStdString(text)); },
        DecimalMark());
}

void TForm1::Button2Click(QObject* /*Sender*/) { EndProgram(); }

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // On the first activation the first tab stop is entered as by keyboard.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        // Set once, so that returning to the window later leaves the user's own selection and
        // cursor alone.
        activated_ = true;
        RunGuarded([this] {
            if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) edit->selectAll();
        });
    }
    return handled;
}

// Qt calls this for Tab (`next` true) and Shift+Tab (`next` false). A false result tells Qt that
// the focus did not move.
bool TForm1::focusNextPrevChild(bool next) {
    return RunGuarded([&] { return MoveFocusInTabCycle(next); }, true);
}

bool TForm1::MoveFocusInTabCycle(bool next) {
    const std::span<const std::string_view> cycle = design::TabCycle();
    if (cycle.empty()) return false;
    const auto count = cycle.size();
    QWidget* current = focusWidget();

    // Where the focus stands in the cycle; a container that holds the focus
    // stands just before its first tab stop.
    std::size_t at = count;
    // `at` equal to `count` means the focus is nowhere in the cycle; Tab then enters at the first
    // stop and Shift+Tab at the last.
    bool beforeStop = false;
    for (std::size_t i = 0; i < count && current != nullptr; ++i) {
        QWidget* stop = findChild<QWidget*>(ToQString(cycle[i]));
        if (stop == current) {
            at = i;
            break;
        }
        if (stop != nullptr && current->isAncestorOf(stop)) {
            at = i;
            beforeStop = true;
            break;
        }
    }
    std::size_t target = 0;
    if (at == count) {
        target = next ? 0 : count - 1;
    } else if (beforeStop) {
        // With the focus on Panel1, `at` is 0: Tab goes to Edit1 itself rather than past it, and
        // Shift+Tab goes to Button2.
        target = next ? at : (at + count - 1) % count;
    } else {
        // Wraps at both ends: with eight stops, Tab from 7 gives 8 % 8 = 0 and Shift+Tab from 0
        // gives 7 % 8 = 7. Adding `count` before subtracting keeps the unsigned value from going
        // below zero.
        target = next ? (at + 1) % count : (at + count - 1) % count;
    }
    QWidget* widget = findChild<QWidget*>(ToQString(cycle[target]));
    if (widget == nullptr) return false;
    // The reason matters: a QLineEdit selects its whole text when it is entered by Tab or Backtab,
    // so typing replaces the old value.
    widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace tavlora::qt
