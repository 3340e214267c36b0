// The window as a person drives it: the start state, the tab cycle, the keys
// on edits and buttons, mouse clicks and a calculation from the start texts.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

#include <memory>

#include "Unit1.h"
#include "calculate_scores.h"
#include "form_test.h"
#include "regional_decimal_mark.h"
#include "qt_test_support.h"

using tavlora::qt::TForm1;

namespace {

// Forward order, wrapping from Button2 back to Edit1. Panel1 is left out because Tab does not stop
// on it; an arrow key from Button2 does reach it.
const QStringList kTabCycle = {"Edit1", "Edit2", "Edit3", "Button1", "Edit4", "Edit5", "Edit6", "Button2"};

// The scores of three zero nets with the mark '.'.
const QStringList kZeroScores = {"15.520", "-0.960", "7.813"};

}  // namespace

// Drives a live form with QTest key and mouse events and then checks which widget has the focus,
// what the fields hold and whether a calculation ran. form_, Control() and Outputs() come from the
// FormTest base. Qt Test runs each private slot as a test, once per row where a slot of the same
// name plus _data fills a table; the two helpers stay outside the slots section so that they are
// not run as tests. Fields start at "0", so score fields that no longer read "0" are the sign of a
// calculation.
class WindowBehaviourTest : public tavlora::qt::testing::FormTest {
    Q_OBJECT

private:
    // What the engine gives for the three input fields' texts as they are.
    QStringList EngineScores() const {
        const QString inputs[] = {form_->Edit1->text(), form_->Edit2->text(), form_->Edit3->text()};
        QStringList scores = {"", "", ""};
        // The engine asks for inputs and hands back scores through callbacks that number the
        // fields from 1, hence field - 1: field 3 reads inputs[2] and fills scores[2]. Passing
        // DecimalMark() makes the expected scores follow the regional mark instead of a fixed '.'.
        tavlora::CalculateScores(
            [&](int field) { return inputs[field - 1].toStdString(); },
            [&](int field, const std::string& text) { scores[field - 1] = QString::fromStdString(text); },
            tavlora::DecimalMark());
        return scores;
    }
    // Gives the focus without Tab or a click, so a test can start from any control. The reason is
    // neutral, which keeps the selection made by keyboard entry out of the setup. The check
    // retries because a focus change may need the event loop to run before it shows.
    void Focus(const QString& name) {
        Control(name)->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), Control(name));
    }

private slots:
    void StartState() {
        for (QLineEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6}) {
            QCOMPARE(edit->text(), QStringLiteral("0"));
        }
        // The window opens with the focus in Edit1 and its "0" selected. Without the selection the
        // typed "12" would join the old digit instead of giving "12".
        QCOMPARE(QApplication::focusWidget(), form_->Edit1);
        QCOMPARE(form_->Edit1->selectedText(), QStringLiteral("0"));
        // Typing replaces the selected "0".
        QTest::keyClicks(form_->Edit1, "12");
        QCOMPARE(form_->Edit1->text(), QStringLiteral("12"));
    }

    // Two rows for each control, sixteen in all. The modulo closes the ring: from Button2 (i = 7)
    // Tab gives (7 + 1) % 8 = 0, Edit1. Going back from Edit1 (i = 0), adding n first keeps the
    // index from turning negative: (0 + 8 - 1) % 8 = 7, Button2.
    void TabCycle_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("to");
        const auto n = kTabCycle.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QString& from = kTabCycle[i];
            QTest::addRow("Tab from %s", qPrintable(from)) << from << false << kTabCycle[(i + 1) % n];
            QTest::addRow("Shift+Tab from %s", qPrintable(from)) << from << true << kTabCycle[(i + n - 1) % n];
        }
    }
    void TabCycle() {
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(QString, to);
        // Texts of more than one character in Edit1 and Edit4 let the selection check tell a whole
        // selection from a partial one.
        form_->Edit1->setText("12.5");
        form_->Edit4->setText("40.980");
        Focus(from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), Control(to));
        // An edit entered by keyboard has its whole text selected.
        if (auto* edit = qobject_cast<QLineEdit*>(Control(to))) QCOMPARE(edit->selectedText(), edit->text());
    }

    // Ctrl+Tab must neither move the focus nor be taken for a plain Tab, which would go to Edit3.
    void CtrlTabDoesNothing() {
        Focus("Edit2");
        QTest::keyClick(form_->Edit2, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    }

    // Keys on a focused control: which control has the focus afterwards and
    // whether the scores were calculated.
    void Keys_data() {
        // The key travels as an int column and is cast back to Qt::Key when it is pressed.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<bool>("calculates");
        QTest::newRow("Enter on Hesapla") << "Button1" << int(Qt::Key_Return) << "Button1" << true;
        QTest::newRow("keypad Enter on Hesapla") << "Button1" << int(Qt::Key_Enter) << "Button1" << true;
        QTest::newRow("Space on Hesapla") << "Button1" << int(Qt::Key_Space) << "Button1" << true;
        QTest::newRow("Enter in Edit1") << "Edit1" << int(Qt::Key_Return) << "Edit1" << false;
        QTest::newRow("Enter in Edit4") << "Edit4" << int(Qt::Key_Return) << "Edit4" << false;
        QTest::newRow("Escape in Edit1") << "Edit1" << int(Qt::Key_Escape) << "Edit1" << false;
        QTest::newRow("Escape on Hesapla") << "Button1" << int(Qt::Key_Escape) << "Button1" << false;
        QTest::newRow("Escape on Kapat") << "Button2" << int(Qt::Key_Escape) << "Button2" << false;
        // Arrows move among controls with the same parent. Button1 lies in Panel1, so Left and Up
        // go to the control before it, Edit3, and Right and Down to the one after it, Edit4.
        // Button2 lies directly on the form, so its arrows lead to Panel1 as a whole and not to an
        // edit inside it.
        QTest::newRow("Left on Hesapla") << "Button1" << int(Qt::Key_Left) << "Edit3" << false;
        QTest::newRow("Up on Hesapla") << "Button1" << int(Qt::Key_Up) << "Edit3" << false;
        QTest::newRow("Right on Hesapla") << "Button1" << int(Qt::Key_Right) << "Edit4" << false;
        QTest::newRow("Down on Hesapla") << "Button1" << int(Qt::Key_Down) << "Edit4" << false;
        QTest::newRow("Left on Kapat") << "Button2" << int(Qt::Key_Left) << "Panel1" << false;
        QTest::newRow("Down on Kapat") << "Button2" << int(Qt::Key_Down) << "Panel1" << false;
        QTest::newRow("Up in Edit2 stays") << "Edit2" << int(Qt::Key_Up) << "Edit2" << false;
    }
    void Keys() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, focusAfter);
        QFETCH(bool, calculates);
        const QStringList inputs = {"12.5", "7", "30"};
        form_->Edit1->setText(inputs[0]);
        form_->Edit2->setText(inputs[1]);
        form_->Edit3->setText(inputs[2]);
        Focus(from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Escape must not close the window, even when it is pressed on Button2.
        QVERIFY(form_->isVisible());
        QCOMPARE(QApplication::focusWidget(), Control(focusAfter));
        QCOMPARE(QStringList({form_->Edit1->text(), form_->Edit2->text(), form_->Edit3->text()}), inputs);
        // Scores are written with three decimals, so a calculated field cannot read plain "0", and
        // a difference from the start state means a calculation ran. The check works both ways: a
        // row with calculates false fails if any score field changed.
        QCOMPARE(Outputs() != QStringList({"0", "0", "0"}), calculates);
        if (calculates) QCOMPARE(Outputs(), QStringList({"40.980", "34.330", "38.190"}));
    }

    // An arrow key moves into an edit as Tab does: its text is selected.
    void ArrowIntoEditSelects() {
        // The text is set while Button1 is about to take the focus, so the selection found
        // afterwards can only come from the arrow's move into Edit3.
        form_->Edit3->setText("30");
        Focus("Button1");
        QTest::keyClick(form_->Button1, Qt::Key_Left);
        QCOMPARE(form_->Edit3->selectedText(), QStringLiteral("30"));
    }

    // Panel1 holds the focus invisibly; Tab goes on to Edit1, Shift+Tab to Kapat.
    void PanelHoldsFocus_data() {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("to");
        QTest::newRow("Tab") << false << "Edit1";
        QTest::newRow("Shift+Tab") << true << "Button2";
    }
    void PanelHoldsFocus() {
        QFETCH(bool, backwards);
        QFETCH(QString, to);
        Focus("Button2");
        // Right is used here because Keys covers only Left and Down from Button2. The next key is
        // sent to Panel1 itself, the widget now holding the focus.
        QTest::keyClick(form_->Button2, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form_->Panel1);
        QTest::keyClick(form_->Panel1, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), Control(to));
    }

    // The focused button is drawn as the default button, and only it.
    void FocusedButtonIsDefault() {
        Focus("Button1");
        QVERIFY(form_->Button1->isDefault());
        QVERIFY(!form_->Button2->isDefault());
        // Tab moves on to Edit4, an edit, so Button1 must lose the default look even though no
        // other button takes it over.
        QTest::keyClick(form_->Button1, Qt::Key_Tab);
        QVERIFY(!form_->Button1->isDefault());
        Focus("Button2");
        QVERIFY(form_->Button2->isDefault());
    }

    // In an edit Up and Down move the caret as Left and Right do.
    void UpAndDownMoveTheCaret() {
        Focus("Edit2");
        form_->Edit2->setText("123");
        // setText leaves the caret at the end, so it is placed by hand. From 1, Down steps right
        // to 2, and two Ups step left to 0; had Down jumped to the end, it would show 3.
        form_->Edit2->setCursorPosition(1);
        QTest::keyClick(form_->Edit2, Qt::Key_Down);
        QCOMPARE(form_->Edit2->cursorPosition(), 2);
        QTest::keyClick(form_->Edit2, Qt::Key_Up);
        QTest::keyClick(form_->Edit2, Qt::Key_Up);
        QCOMPARE(form_->Edit2->cursorPosition(), 0);
    }

    // A click gives the focus and places the caret; it selects nothing.
    void ClickInEditSelectsNothing() {
        form_->Edit2->setText("123456");
        // The point lies just inside the left edge and about halfway down the field. The focus has
        // to move here from Edit1, so this is a real entry by mouse, unlike Tab, which would
        // select the text.
        QTest::mouseClick(form_->Edit2, Qt::LeftButton, Qt::NoModifier, QPoint(4, 10));
        QCOMPARE(QApplication::focusWidget(), form_->Edit2);
        QVERIFY(!form_->Edit2->hasSelectedText());
    }

    void CalculationFromTheStartTexts() {
        // The button must take the focus on a click, and the calculation must leave the input text
        // as it was.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form_->Button1);
        QCOMPARE(Outputs(), kZeroScores);
        QCOMPARE(form_->Edit1->text(), QStringLiteral("0"));
    }

    // What the user typed into a score field is overwritten by the score.
    void TypedScoreIsOverwritten() {
        Focus("Edit4");
        // Tab enters Edit5 with its "0" selected, so the typed digits replace it and the field
        // reads "999". The inputs are still zero, so the later click must bring back kZeroScores.
        QTest::keyClick(form_->Edit4, Qt::Key_Tab);
        QTest::keyClicks(form_->Edit5, "999");
        QCOMPARE(form_->Edit5->text(), QStringLiteral("999"));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(Outputs(), kZeroScores);
    }

    void LabelsTakeNoFocus() {
        Focus("Edit3");
        QTest::mouseClick(form_->Label10, Qt::LeftButton);
        QTest::mouseClick(form_->Label9, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form_->Edit3);
    }

    // The change a field keeps, as Windows' single-line edit keeps it: what
    // came in is cut at its first CR or LF; the rest of the text stays.
    void OneLineText_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("cursorAfter");
        // Each row gives the text before and after a change and the caret behind what came in. In
        // the middle row "abcd" became "abx\nycd" with the caret at 5: "x\ny" came in at 2, is cut
        // to "x", and the tail "cd" stays, giving "abxcd" with the caret at 3.
        QTest::newRow("no line break") << "12"
                                       << "12,5" << 4 << "12,5" << 4;
        QTest::newRow("cell pasted over the selection") << "0"
                                                        << "41\n"
                                                        << 3 << "41" << 2;
        QTest::newRow("CR LF") << "0"
                               << "42\r\n"
                               << 4 << "42" << 2;
        QTest::newRow("lone CR") << ""
                                 << "4\r2" << 3 << "4" << 1;
        QTest::newRow("blanks are kept") << ""
                                         << " 4 1 \n"
                                         << 6 << " 4 1 " << 5;
        QTest::newRow("into the middle: the tail stays") << "abcd"
                                                         << "abx\nycd" << 5 << "abxcd" << 3;
        // Comparing the texts from the left alone would take "xb" as unchanged and lose the new
        // letter. The caret at 3 settles it: the last "b" is the old tail, so "b\n" came in after
        // "x" and leaves "xbb".
        QTest::newRow("same letters on both sides") << "xb"
                                                    << "xb\nb" << 3 << "xbb" << 2;
        QTest::newRow("second line dropped") << ""
                                             << "7\n8\n9" << 5 << "7" << 1;
        QTest::newRow("break first: nothing comes in") << "ab"
                                                       << "a\nzb" << 3 << "ab" << 1;
        // With the caret in front of the change the text is still cut, and the caret stays at 0.
        QTest::newRow("caret not after the change") << ""
                                                    << "5\n6" << 0 << "5" << 0;
    }
    void OneLineText() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        QFETCH(int, cursorAfter);
        // cursor is both input and output: the call moves it to fit the kept text, so it must come
        // before the caret check.
        QCOMPARE(tavlora::qt::OneLineText(before, after, cursor), kept);
        QCOMPARE(cursor, cursorAfter);
    }

    // Every way a text reaches a field, in the real widget.
    void FieldsHoldOneLine_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // Expected texts depend on the "0" already in Edit1. Setting and pasting replace it,
        // giving "41"; inserting, dropping and committing add after it, giving "042", "07" and
        // "05".
        QTest::newRow("set by the program") << "set"
                                            << "41\n"
                                            << "41";
        QTest::newRow("inserted by the program") << "insert"
                                                 << "42\r\n"
                                                 << "042";
        QTest::newRow("pasted with Ctrl+V") << "paste"
                                            << "41\n"
                                            << "41";
        QTest::newRow("pasted CR LF") << "paste"
                                      << "42\r\n"
                                      << "42";
        QTest::newRow("pasted with blanks") << "paste"
                                            << " 4 \n"
                                            << " 4 ";
        QTest::newRow("dropped") << "drop"
                                 << "7\n8"
                                 << "07";
        QTest::newRow("from an input method") << "input method"
                                              << "5\n6"
                                              << "05";
    }
    void FieldsHoldOneLine() {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        Focus("Edit1");
        if (how == "set") {
            form_->Edit1->setText(text);
        } else if (how == "insert") {
            // Clears the selection and puts the caret at the end; otherwise the insert would
            // replace a selected "0".
            form_->Edit1->end(false);
            form_->Edit1->insert(text);
        } else if (how == "paste") {
            // Goes through the system clipboard and the real shortcut, so the run overwrites what
            // the clipboard held.
            QGuiApplication::clipboard()->setText(text);
            form_->Edit1->selectAll();
            QTest::keyClick(form_->Edit1, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "drop") {
            QMimeData data;
            data.setText(text);
            // A drop lands at the character nearest to its point; close to the right edge that is
            // behind the "0".
            const QPointF end(form_->Edit1->width() - 3, form_->Edit1->height() / 2);
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            // Straight to the widget: the application routes a drop only to
            // the target of a drag in progress, and this test drags nothing.
            static_cast<QObject*>(form_->Edit1)->event(&drop);
        } else {
            form_->Edit1->end(false);
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(form_->Edit1, &commit);
        }
        QCOMPARE(form_->Edit1->text(), kept);
        // The field's text is then calculated as the cell's number.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->Edit1->text(), kept);
        // The expected scores are computed from the field's own text, so the rows need no score
        // numbers and hold for either decimal mark. The last check makes sure that the click
        // really calculated.
        QCOMPARE(Outputs(), EngineScores());
        QVERIFY(Outputs() != QStringList({"0", "0", "0"}));
    }

    // Minimising and restoring keep the fields and the focused control.
    void MinimiseAndRestore() {
        form_->Edit2->setText("44");
        Focus("Edit2");
        form_->showMinimized();
        // Window systems minimise and activate with a delay, so both steps are waited for. Without
        // an active window focusWidget() is null, and the focus check would fail too early.
        QTRY_VERIFY(form_->isMinimized());
        form_->showNormal();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), form_->Edit2);
        QCOMPARE(form_->Edit2->text(), QStringLiteral("44"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included at the end, after the
// class is complete.
TAVLORA_QT_TEST_MAIN(WindowBehaviourTest)
#include "window_behaviour_qt_test.moc"
