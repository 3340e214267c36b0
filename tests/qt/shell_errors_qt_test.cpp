// The application object: errors that escape a handler reach the error box
// with the full-stop rule, the window is blocked meanwhile and gets its focus
// back, the start-up failure box and exit code, and the decimal mark's re-read
// on the desktop's settings notifications.
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTranslator>
#include <QPointer>
#include <QRegularExpression>

#include <memory>

#include "Unit1.h"
#include "regional_decimal_mark.h"
#include "error_text.h"
#include "errors.h"
#include "form_test.h"
#include "qt_test_support.h"
#include "translations.h"

using tavlora::qt::TApplication;
using tavlora::qt::TForm1;
using tavlora::qt::testing::WatchBox;

namespace {

// An object whose event handler fails as a window handler can.
class FailingObject : public QObject {
public:
    explicit FailingObject(std::function<void()> fail) : fail_(std::move(fail)) {}
    bool event(QEvent* event) override {
        // Only User events fail, so other events sent to the object are handled as usual. When
        // fail_ throws, the base call is skipped and the exception leaves through event() to
        // whoever delivered the event.
        if (event->type() == QEvent::User) fail_();
        return QObject::event(event);
    }

private:
    // Run inside event(), once for each User event. The callable may hold references to a test's
    // locals, so the object must not outlive them.
    std::function<void()> fail_;
};

}  // namespace

// QTest runs init() and cleanup() around each data row, not just around each test, so each row
// starts with a new window and the mark '.'. State kept by the application object or the process,
// such as an installed translator, a signal connection or LC_ALL, is not reset by the fixture.
class ShellErrorsTest : public tavlora::qt::testing::FormTest {
    Q_OBJECT

private slots:
    // A failed calculation: the box, and the score fields as the error left them.
    void FailedCalculation_data() {
        QTest::addColumn<QStringList>("nets");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("scoresAfter");
        // These must match the texts that FailedCalculation puts into Edit4 to Edit6 before the
        // click; a score that still reads "old5" was never written.
        const QStringList before = {"old4", "old5", "old6"};
        QTest::newRow("not a number") << QStringList{"abc", "0", "0"} << "'abc' is not a valid floating point value."
                                      << before;
        // The first two nets are valid, yet no score may change: all three nets have to be read
        // before the first score is written.
        QTest::newRow("bad third net: nothing written")
            << QStringList{"0", "0", "x"} << "'x' is not a valid floating point value." << before;
        QTest::newRow("markup is shown as typed")
            << QStringList{"<b>x</b>", "0", "0"} << "'<b>x</b>' is not a valid floating point value." << before;
        // Scores are written one at a time. With a third net of 2e308 the first score still fits a
        // double, at 8.215E307, and reaches Edit4; the overflow comes after that, so Edit5 and
        // Edit6 keep their old texts.
        QTest::newRow("overflow after the first score")
            << QStringList{"0", "0", "2e308"} << "Floating point overflow." << QStringList{"8.215E307", "old5", "old6"};
    }
    void FailedCalculation() {
        QFETCH(QStringList, nets);
        QFETCH(QString, message);
        QFETCH(QStringList, scoresAfter);
        // One pass fills a net and its score field: i = 0 sets Edit1 and Edit4, i = 2 sets Edit3
        // and Edit6.
        for (int i = 0; i < 3; ++i) {
            form_->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 1))->setText(nets[i]);
            form_->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 4))
                ->setText(QStringLiteral("old%1").arg(i + 4));
        }
        // The click does not return until the box is closed. WatchBox's timer fires in the box's
        // own event loop, copies its properties and presses Enter, so the checks below read a copy
        // and not a live box.
        const auto box = WatchBox([&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); });
        QVERIFY(box.has_value());
        QCOMPARE(box->caption, QStringLiteral("Tavlora v2.1"));
        QCOMPARE(box->text, message);
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Plain text is what makes the markup row hold on screen: under Qt::AutoText, "<b>x</b>"
        // would be taken for rich text and shown as a bold x without its tags.
        QCOMPARE(box->textFormat, Qt::PlainText);
        QCOMPARE(box->modality, Qt::ApplicationModal);
        QCOMPARE(box->role, QAccessible::AlertMessage);
        QCOMPARE(Outputs(), scoresAfter);
        // The program runs on: the next calculation works.
        form_->Edit1->setText("0");
        form_->Edit2->setText("0");
        form_->Edit3->setText("0");
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(Outputs(), QStringList({"15.520", "-0.960", "7.813"}));
    }

    // After OK the focus is where it was: on the button that was pressed.
    void FocusAfterTheBox_data() {
        QTest::addColumn<int>("key");
        // Zero marks the row that uses the mouse; the other rows carry the Qt key to press.
        QTest::newRow("mouse click") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void FocusAfterTheBox() {
        QFETCH(int, key);
        form_->Edit2->setText("abc");
        // Focus is placed on the button before every kind of press, so all three rows start alike
        // and the check at the end compares with a known widget.
        form_->Button1->setFocus(Qt::TabFocusReason);
        const auto box = WatchBox([&] {
            if (key == 0) {
                QTest::mouseClick(form_->Button1, Qt::LeftButton);
            } else {
                QTest::keyClick(form_->Button1, Qt::Key(key));
            }
        });
        QVERIFY(box.has_value());
        QCOMPARE(box->text, QStringLiteral("'abc' is not a valid floating point value."));
        // The window system hands activation back some time after the box closes, so the test
        // waits for it and then polls the focus widget instead of comparing once.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTRY_COMPARE(QApplication::focusWidget(), form_->Button1);
        QVERIFY(form_->isVisible());
    }

    // While the box is open the window takes no click: no second calculation.
    void WindowBlockedWhileBoxIsOpen() {
        form_->Edit1->setText("abc");
        int boxes = 0;
        const auto box = WatchBox([&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); },
                                  [&] {
                                      ++boxes;
                                      // With a valid net in place, a click that got through would
                                      // calculate and turn Edit4 from "0" into "15.520". Had "abc"
                                      // stayed, such a click would fail and leave Edit4 alone, and
                                      // the check below could not tell the difference.
                                      form_->Edit1->setText("0");
                                      const QPoint centre =
                                          form_->Button1->mapTo(form_.get(), form_->Button1->rect().center());
                                      // The click goes to the native window, so that Qt applies
                                      // modal blocking on its way to the button. A click aimed at
                                      // the widget itself would be handed to it directly. That is
                                      // why the button's centre is first mapped to window
                                      // coordinates.
                                      QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, centre);
                                      // On failure this macro returns from the lambda only, so
                                      // WatchBox still presses Enter and the box does not stay
                                      // open.
                                      QCOMPARE(form_->Edit4->text(), QStringLiteral("0"));
                                  });
        QVERIFY(box.has_value());
        // Shows that the callback ran at all; without it, an untouched Edit4 would prove nothing
        // about the blocked click.
        QCOMPARE(boxes, 1);
        QCOMPARE(form_->Edit4->text(), QStringLiteral("0"));
    }

    // A click's handler reports its own error: click() is a plain call, with
    // no event and so no notify() on the way, and returns normally while the
    // box was shown. The program goes on, and the next error has its own box.
    void GuardReportsHandlerErrors() {
        form_->Edit1->setText("abc");
        const auto first = WatchBox([&] { form_->Button1->click(); });
        QVERIFY(first.has_value());
        QCOMPARE(first->text, QStringLiteral("'abc' is not a valid floating point value."));
        form_->Edit1->setText("0");
        form_->Edit3->setText("2e308");
        const auto second = WatchBox([&] { form_->Button1->click(); });
        QVERIFY(second.has_value());
        QCOMPARE(second->text, QStringLiteral("Floating point overflow."));
        // The first attempt failed before any score was written, so Edit5 and Edit6 still hold the
        // "0" that a new window shows; only Edit4 was reached before the overflow.
        QCOMPARE(Outputs(), QStringList({"8.215E307", "0", "0"}));
        form_->Edit3->setText("0");
        // A calculation that succeeds opens no box, and WatchBox then returns an empty optional.
        const auto none = WatchBox([&] { form_->Button1->click(); });
        QVERIFY(!none.has_value());
        QCOMPARE(Outputs(), QStringList({"15.520", "-0.960", "7.813"}));
    }

    // The guard around a connected handler passes the signal's arguments on
    // and reports what the handler throws; EAbort stays silent.
    void GuardedSignalHandler() {
        QLineEdit sender;
        QString seen;
        QObject::connect(&sender, &QLineEdit::textChanged, &sender, tavlora::qt::Guarded([&](const QString& text) {
            // Stored before anything is thrown, so the argument can be checked even for a handler
            // that fails.
            seen = text;
            // Has to come before the next test, since "abort" is not "ok" either and would
            // otherwise be thrown as an EConvertError, which is shown.
            if (text == "abort") throw tavlora::EAbort("quiet");
            if (text != "ok") throw tavlora::EConvertError("bad " + text.toStdString());
        }));
        // setText emits textChanged before it returns, so the box opens and closes inside this
        // call. The signal is emitted only when the text differs, which is why "x", "abort" and
        // "ok" follow one another without a repeat.
        const auto box = WatchBox([&] { sender.setText("x"); });
        QVERIFY(box.has_value());
        QCOMPARE(box->text, QStringLiteral("bad x."));
        QCOMPARE(seen, QStringLiteral("x"));
        QVERIFY(!WatchBox([&] { sender.setText("abort"); }).has_value());
        QVERIFY(!WatchBox([&] { sender.setText("ok"); }).has_value());
        QCOMPARE(seen, QStringLiteral("ok"));
    }

    // Every ending leaves the event loop with the window destroyed first, and
    // Run gives 0: "Kapat" by mouse and by Space, and the close box.
    void Endings_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Kapat clicked") << "click";
        QTest::newRow("Space on Kapat") << "space";
        QTest::newRow("close box") << "close";
    }
    void Endings() {
        QFETCH(QString, how);
        form_.reset();  // the loop ends when the last window closes: only Run's window is open
        auto* app = qobject_cast<tavlora::qt::TApplication*>(QCoreApplication::instance());
        // A QPointer turns null when its window is destroyed, so it can be tested after Run has
        // deleted the window.
        QPointer<TForm1> running;
        bool destroyedBeforeTheLoopEnded = false;
        // Records at the moment the loop is left whether the window is already gone; after Run
        // returns, that order could no longer be seen.
        QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                         [&] { destroyedBeforeTheLoopEnded = running.isNull(); });
        // Queued before Run is called and delivered once its event loop turns, by which time
        // MainForm() gives the window made by the factory below.
        QTimer::singleShot(0, app, [&] {
            running = app->MainForm();
            QVERIFY(QTest::qWaitForWindowActive(running.data()));
            if (how == "click") {
                QTest::mouseClick(running->Button2, Qt::LeftButton);
            } else if (how == "space") {
                running->Button2->setFocus(Qt::TabFocusReason);
                QTest::keyClick(running->Button2, Qt::Key_Space);
            } else {
                running->close();
            }
        });
        const int result = app->Run([] { return std::make_unique<TForm1>(); });
        // The application object outlives this test, while the lambda refers to its locals. It is
        // disconnected before the first comparison, because a failing comparison returns at once
        // and would leave the connection behind.
        QObject::disconnect(app, &QCoreApplication::aboutToQuit, app, nullptr);
        QCOMPARE(result, 0);
        QVERIFY(running.isNull());
        QVERIFY(app->MainForm() == nullptr);
        // The order is checked for the two endings through Button2. For the close box the window
        // is only required to be gone once Run has returned.
        if (how != "close") QVERIFY(destroyedBeforeTheLoopEnded);
    }

    // Errors escaping an event handler that no guard wraps are still
    // reported, by notify() as the last resort; EAbort is silent.
    void ErrorsEscapingHandlers_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("EConvertError") << "convert" << true << "bad value.";
        QTest::newRow("EOverflow") << "overflow" << true << "Floating point overflow.";
        QTest::newRow("EAbort is silent") << "abort" << false << "";
        QTest::newRow("standard exception") << "std" << true << "out of range.";
    }
    void ErrorsEscapingHandlers() {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        bool ranOn = false;
        // The conditions pick the exception by the row's kind; "std" matches none of them and
        // falls through to the last throw.
        FailingObject failing([&] {
            if (kind == "convert") throw tavlora::EConvertError("bad value");
            if (kind == "overflow") throw tavlora::EOverflow();
            if (kind == "abort") throw tavlora::EAbort("quiet");
            throw std::out_of_range("out of range");
        });
        const auto box = WatchBox([&] {
            QEvent event(QEvent::User);
            // sendEvent goes through the application's notify() and calls the object's event()
            // directly. The exception is caught on that path, so sendEvent returns normally and
            // ranOn is set; an exception that got past notify() would skip that line.
            QCoreApplication::sendEvent(&failing, &event);
            ranOn = true;
        });
        QVERIFY(ranOn);
        QCOMPARE(box.has_value(), shown);
        // The text is compared only when a box is expected, since the optional is empty in the
        // silent row.
        if (shown) QCOMPARE(box->text, text);
    }

    // The rows fix the rule by the code of the last character: above '.' (0x2E) a full stop is
    // added, at or below it nothing is. So '/' (0x2F) and '?' (0x3F) get one, while '-' (0x2D),
    // ')' (0x29) and '!' (0x21) do not. An empty message stays empty.
    void FullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "abc"
                                << "abc.";
        QTest::newRow("digit") << "code 5"
                               << "code 5.";
        QTest::newRow("colon") << "reason:"
                               << "reason:.";
        QTest::newRow("question mark") << "why?"
                                       << "why?.";
        QTest::newRow("slash is above the full stop") << "a/"
                                                      << "a/.";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("closing parenthesis") << "(x)"
                                             << "(x)";
        QTest::newRow("exclamation mark") << "no!"
                                          << "no!";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("quotation mark") << "'x'"
                                        << "'x'";
        QTest::newRow("space") << "a "
                               << "a ";
        QTest::newRow("control character") << "a\t"
                                           << "a\t";
        // The last character here is a plain 'k', which brings the full stop; the multi-byte
        // letters before it must come through the UTF-8 round trip unchanged.
        QTest::newRow("non-ASCII letter") << QStringLiteral("Ağırlık") << QStringLiteral("Ağırlık.");
        QTest::newRow("empty") << ""
                               << "";
    }
    void FullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(tavlora::shell::ErrorBoxText(message.toStdString())), shown);
    }

    void StartupFailureText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "no design"
                                << "Exception EConvertError in module tavlora.\nno design.\n";
        QTest::newRow("full stop") << "no design."
                                   << "Exception EConvertError in module tavlora.\nno design.\n";
        // Unlike in the error box, a closing parenthesis is followed by a full stop here: of the
        // endings in these rows, only an existing full stop or an empty message goes without.
        QTest::newRow("parenthesis gets one") << "(x)"
                                              << "Exception EConvertError in module tavlora.\n(x).\n";
        QTest::newRow("empty") << ""
                               << "Exception EConvertError in module tavlora.\n\n";
    }
    void StartupFailureText() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        // The null address leaves out the " at ..." part that StartupFailure expects after the
        // module name; the last argument is the line break used in the text.
        QCOMPARE(QString::fromStdString(tavlora::shell::StartupFailureText("EConvertError", "tavlora", nullptr,
                                                                           message.toStdString(), "\n")),
                 text);
    }

    // An error while the main window is created: the box, and exit code 1.
    void StartupFailure() {
        auto* app = qobject_cast<tavlora::qt::TApplication*>(QCoreApplication::instance());
        QVERIFY(app != nullptr);
        // The fixture's own window is visible and would otherwise be listed among the windows left
        // open during the box.
        form_.reset();
        // Neither 0 nor 1, so the value checked below can only have come from Run.
        int result = -1;
        QStringList windowsWhileOpen;
        // The window fails after its native window exists: nothing of it may
        // be left while the box is shown.
        const auto box = WatchBox(
            [&] {
                // The return type has to be written out: the body only throws, so it would be
                // deduced as void and the lambda would not serve as a factory of windows.
                result = app->Run([]() -> std::unique_ptr<TForm1> {
                    auto half = std::make_unique<TForm1>();
                    half->show();
                    // Unwinding destroys `half`, and with it the shown window, before the
                    // exception reaches Run. The box can therefore open with no window behind it.
                    throw tavlora::EConvertError("no design");
                });
            },
            [&] {
                // Looks at all top-level windows while the box is open and keeps the names of the
                // visible ones, leaving out the message box itself.
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (window->isVisible() && qobject_cast<QMessageBox*>(window) == nullptr)
                        windowsWhileOpen << window->objectName();
                }
            });
        QCOMPARE(result, 1);
        QCOMPARE(windowsWhileOpen, QStringList());
        QVERIFY(box.has_value());
        QCOMPARE(box->caption, QStringLiteral("Application Error"));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The location is a code address of the program, as 16 hex digits.
        const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The module name is escaped because a file name may hold characters with a meaning in a
        // pattern, such as the dot before an extension.
        const QRegularExpression layout(
            QStringLiteral("^Exception EConvertError in module %1 at ([0-9A-F]{16})\\.\nno design\\.\n$")
                .arg(QRegularExpression::escape(module)));
        const QRegularExpressionMatch match = layout.match(box->text);
        QVERIFY2(match.hasMatch(), qPrintable(box->text));
        // Sixteen zeros would also match the pattern, so the captured address is converted from
        // hexadecimal and must not be zero.
        QVERIFY(match.captured(1).toULongLong(nullptr, 16) != 0);
        QVERIFY(app->MainForm() == nullptr);
    }

    // Qt's own texts follow the user's locale; the program's do not.
    void QtTranslations_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("Turkish") << "tr_TR" << QStringLiteral("Tamam")
                                 << QStringList{QStringLiteral("&Geri al"),  QStringLiteral("&Yinele"),
                                                QStringLiteral("Ke&s"),      QStringLiteral("&Kopyala"),
                                                QStringLiteral("Ya&pıştır"), QStringLiteral("Sil"),
                                                QStringLiteral("Tümünü Seç")};
        QTest::newRow("no translation: English stays")
            << "C"
            << "OK" << QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    }
    void QtTranslations() {
        QFETCH(QString, locale);
        QFETCH(QString, ok);
        QFETCH(QStringList, menu);
        // Null means that nothing was installed, as expected for the "C" locale; Qt's built-in
        // English texts then remain.
        QTranslator* translator = tavlora::qt::InstallQtTranslations(QCoreApplication::instance(), QLocale(locale));
        QCOMPARE(translator != nullptr, locale != "C");
        QMessageBox box(QMessageBox::Critical, TApplication::Title(), "x", QMessageBox::Ok);
        const QString okText = box.button(QMessageBox::Ok)->text();
        // The menu is created on request and belongs to the caller, so the unique_ptr deletes it.
        // Both it and the box are built while the translator is installed, because their texts are
        // looked up at that time.
        const std::unique_ptr<QMenu> contextMenu(form_->Edit1->createStandardContextMenu());
        QStringList entries;
        for (const QAction* action : contextMenu->actions()) {
            // An action's text may carry its shortcut after a tab, as in "&Undo\tCtrl+Z"; the part
            // before the tab is kept, so the expected lists need no shortcuts.
            if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
        }
        // Removing a translator does not delete it, so both steps are needed. They come before the
        // text comparisons, as a failing one returns at once and would leave later tests with
        // translated texts.
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QCOMPARE(okText, ok);
        QCOMPARE(entries, menu);
        // The window's own texts are not Qt's: a new window is as designed.
        TForm1 fresh;
        QCOMPARE(fresh.Button1->text(), QStringLiteral("Hesapla"));
    }

    // A settings notification makes the next calculation use the mark of the
    // user's current locale (the tests run in the C locale, whose mark is '.').
    void SettingsChangeReloadsTheMark_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("locale change") << int(QEvent::LocaleChange);
        QTest::newRow("palette change") << int(QEvent::ApplicationPaletteChange);
        QTest::newRow("font change") << int(QEvent::ApplicationFontChange);
        QTest::newRow("theme change") << int(QEvent::ThemeChange);
    }
    void SettingsChangeReloadsTheMark() {
        QFETCH(int, type);
        // LC_ALL outranks LC_NUMERIC and LANG, so a re-read gives '.' whatever locale the machine
        // is set to.
        qputenv("LC_ALL", "C");
        // Starts from the other mark. The first calculation must write "15,520", which shows that
        // the comma was in force before the notification.
        tavlora::SetDecimalMark(",");
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->Edit4->text(), QStringLiteral("15,520"));
        QEvent event(static_cast<QEvent::Type>(type));
        // Sent, not posted: the event is handled before this call returns, so the mark can be
        // checked at once.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        QCOMPARE(tavlora::DecimalMark(), std::string("."));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->Edit4->text(), QStringLiteral("15.520"));
    }

    // The counterpart of the test above: with LC_ALL at "C" any re-read would turn the comma into
    // '.', so a comma that survives shows that this event caused none.
    void OtherEventsKeepTheMark() {
        qputenv("LC_ALL", "C");
        tavlora::SetDecimalMark(",");
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        QCOMPARE(tavlora::DecimalMark(), std::string(","));
    }
};

// Endings and StartupFailure cast the application instance to TApplication, and
// ErrorsEscapingHandlers needs its notify(); with the plain QApplication of QTEST_MAIN the casts
// would give null and the exceptions would go uncaught.
TAVLORA_QT_TEST_MAIN(ShellErrorsTest)
#include "shell_errors_qt_test.moc"
