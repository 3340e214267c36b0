// The built window against the design: places, texts, fonts, frame and
// scaling, as a person would see them at 96 pixels per inch and beyond.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Unit1.h"
#include "qt_test_support.h"
#include "window_design.h"
#include "window_scale.h"

using tavlora::qt::TForm1;

// Builds a fresh TForm1 in each test that needs one and reads its widgets without calling show(),
// so what is checked is the state the constructor leaves. Controls are found by object name and
// compared with numbers and texts written out in the tables here, which makes a change in the
// design show up as a failure. Scaling is the exception: its lengths depend on the measured font,
// so it computes them with the same scaling functions that it takes from the program's headers.
class WindowDesignTest : public QObject {
    Q_OBJECT

private slots:
    void Window() {
        TForm1 form;
        // Only the start of the title is fixed; whatever follows it is left open.
        QVERIFY(form.windowTitle().startsWith(QStringLiteral("Tavlora v2.1")));
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.size(), QSize(436, 352));
        // Equal minimum and maximum sizes keep the user from resizing the window, which goes with
        // the missing maximise button.
        QCOMPARE(form.minimumSize(), QSize(436, 352));
        QCOMPARE(form.maximumSize(), QSize(436, 352));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QCOMPARE(form.font().pixelSize(), 11);
        // The family is asked from WindowFontFamily() and not written as a name here, while the 11
        // pixel height is fixed.
        QCOMPARE(form.font().family(), tavlora::qt::WindowFontFamily());
    }

    // Outer rectangles in window or panel coordinates; the panel's children
    // sit two pixels further in, inside its frame. -1: sized to the text.
    void Geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        // The edits in each group stand 27 pixels apart (10, 37, 64 and 154, 181, 208), and a
        // listed label starts 3 pixels below the top of its edit: Label1 at 13 beside Edit1 at 10.
        // Coordinates are relative to the parent, so Edit1 at (106, 10) in Panel1 at (8, 8) lies
        // at (114, 18) in the window.
        QTest::newRow("Panel1") << "Panel1"
                                << "Form1" << QRect(8, 8, 217, 329);
        QTest::newRow("Label7") << "Label7"
                                << "Form1" << QRect(244, 11, 173, 89);
        QTest::newRow("Label8") << "Label8"
                                << "Form1" << QRect(244, 106, 173, 151);
        QTest::newRow("Label9") << "Label9"
                                << "Form1" << QRect(244, 289, 157, 17);
        QTest::newRow("Label10") << "Label10"
                                 << "Form1" << QRect(244, 270, -1, -1);
        QTest::newRow("Button2") << "Button2"
                                 << "Form1" << QRect(342, 312, 75, 25);
        QTest::newRow("Edit1") << "Edit1"
                               << "Panel1" << QRect(106, 10, 97, 21);
        QTest::newRow("Edit2") << "Edit2"
                               << "Panel1" << QRect(106, 37, 97, 21);
        QTest::newRow("Edit3") << "Edit3"
                               << "Panel1" << QRect(106, 64, 97, 21);
        QTest::newRow("Button1") << "Button1"
                                 << "Panel1" << QRect(128, 106, 75, 25);
        QTest::newRow("Edit4") << "Edit4"
                               << "Panel1" << QRect(106, 154, 97, 21);
        QTest::newRow("Edit5") << "Edit5"
                               << "Panel1" << QRect(106, 181, 97, 21);
        QTest::newRow("Edit6") << "Edit6"
                               << "Panel1" << QRect(106, 208, 97, 21);
        QTest::newRow("Label1") << "Label1"
                                << "Panel1" << QRect(10, 13, -1, -1);
        QTest::newRow("Label3") << "Label3"
                                << "Panel1" << QRect(10, 67, -1, -1);
        QTest::newRow("Label4") << "Label4"
                                << "Panel1" << QRect(10, 157, -1, -1);
        QTest::newRow("Label6") << "Label6"
                                << "Panel1" << QRect(10, 211, -1, -1);
    }
    void Geometry() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        TForm1 form;
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // Checked before the position, because pos() is relative to the parent and the same
        // numbers would mean another place under another one.
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->pos(), rect.topLeft());
        // A width of -1 marks a label sized to its text; the corner of the rectangle is still
        // valid and has been compared above.
        if (rect.width() >= 0) {
            QCOMPARE(widget->size(), rect.size());
        } else {
            // Sized to its one-line text in the window's font.
            auto* label = qobject_cast<QLabel*>(widget);
            QVERIFY(label != nullptr);
            // The size is measured with the label's own font, so bold Label10 is held to bold
            // metrics and the row holds for whatever font is in use.
            QCOMPARE(widget->size(), QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text()));
        }
    }

    void Texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1") << "Label1" << QStringLiteral("Sayısal 1 Net");
        QTest::newRow("Label2") << "Label2" << QStringLiteral("Sayısal 2 Net");
        QTest::newRow("Label3") << "Label3" << QStringLiteral("Sözel Net");
        QTest::newRow("Label4") << "Label4" << QStringLiteral("Sayısal Puan");
        QTest::newRow("Label5") << "Label5" << QStringLiteral("Sözel Puan");
        QTest::newRow("Label6") << "Label6" << QStringLiteral("Eşit Ağırlık P.");
        QTest::newRow("Button1") << "Button1" << QStringLiteral("Hesapla");
        QTest::newRow("Button2") << "Button2" << QStringLiteral("Kapat");
        // The texts are compared character by character, so spacing counts. Trimming the end or
        // adding a space between the sentences makes these rows fail.
        QTest::newRow("Label7 keeps its closing space")
            << "Label7"
            << QStringLiteral(
                   "Tavlora 2.0 programı, Yüksek Lisan, Akademik Personel alımı vs. için "
                   "kullanılan Ales sınavının netlere göre hesaplanmasını sağlamak "
                   "amacıyla kodlanmıştır. ");
        QTest::newRow("Label8 has no space after olacağıdır.")
            << "Label8"
            << QStringLiteral(
                   "Program Ales 2008 verilerine göre güncellenmiştir. Sonuçlar doğruya "
                   "yakındır. 1-2 puan gibi bir farklılık olmaktadır. Bunun nedeni de "
                   "sizin gireceğiniz sınavın ortalama ve standart sapmasının farklı "
                   "olacağıdır.Sorun ve önerileriniz için benimle iletişme "
                   "geçebilirsiniz.");
    }
    void Texts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        TForm1 form;
        QWidget* widget = form.findChild<QWidget*>(name);
        // Labels and buttons share one table, and the casts pick the right text() for each. A name
        // that finds nothing gives null, fails both casts and ends in QFAIL.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
        } else {
            QFAIL("no such label or button");
        }
    }

    // Every label shows its text as plain text, so nothing is read as markup.
    void LabelLook_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QColor>("color");
        // The expected colour comes from the application's palette, so labels without a colour of
        // their own follow the desktop theme. Label10 alone has a fixed colour, which no theme may
        // change.
        const QColor text = QPalette().color(QPalette::WindowText);
        QTest::newRow("Label1") << "Label1" << false << false << text;
        QTest::newRow("Label6") << "Label6" << false << false << text;
        QTest::newRow("Label7") << "Label7" << false << true << text;
        QTest::newRow("Label8") << "Label8" << false << true << text;
        QTest::newRow("Label9") << "Label9" << true << false << text;
        QTest::newRow("Label10") << "Label10" << true << false << QColor(0x80, 0x00, 0x80);
    }
    void LabelLook() {
        QFETCH(QString, name);
        QFETCH(bool, bold);
        QFETCH(bool, wordWrap);
        QFETCH(QColor, color);
        TForm1 form;
        auto* label = form.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().pixelSize(), 11);
        QCOMPARE(label->wordWrap(), wordWrap);
        QCOMPARE(label->palette().color(QPalette::WindowText), color);
        // This policy is what lets a click on a label leave the focus in the edit being used.
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    // The wrapped information texts fit their boxes in the font in use.
    void WrappedTextsFit_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Label7") << "Label7";
        QTest::newRow("Label8") << "Label8";
    }
    void WrappedTextsFit() {
        QFETCH(QString, name);
        TForm1 form;
        auto* label = form.findChild<QLabel*>(name);
        // heightForWidth gives the height the text needs when wrapped at the label's width. Label7
        // has 89 pixels for it and Label8 has 151; a wider font that adds a line too many would
        // have its last line cut off.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    }

    // QLineEdit stops at 32767 characters by default, so 40000 digits show that the limit was
    // raised. The field already holds "0" and the insert adds to it, hence the one extra
    // character: 40001 in all.
    void EditsHaveNoLengthLimit() {
        TForm1 form;
        const QString longText(40000, QLatin1Char('7'));
        form.Edit1->insert(longText);
        QCOMPARE(form.Edit1->text().size(), longText.size() + 1);
    }

    // Screen readers name each field after the label beside it.
    void AccessibleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        // An edit has no caption to be named after, so its name has to match the text of the label
        // with the same number: Edit1 with Label1, up to Edit6 with Label6. The buttons are named
        // by their own text.
        QTest::newRow("Edit1") << "Edit1" << QStringLiteral("Sayısal 1 Net");
        QTest::newRow("Edit2") << "Edit2" << QStringLiteral("Sayısal 2 Net");
        QTest::newRow("Edit3") << "Edit3" << QStringLiteral("Sözel Net");
        QTest::newRow("Edit4") << "Edit4" << QStringLiteral("Sayısal Puan");
        QTest::newRow("Edit5") << "Edit5" << QStringLiteral("Sözel Puan");
        QTest::newRow("Edit6") << "Edit6" << QStringLiteral("Eşit Ağırlık P.");
        QTest::newRow("Button1") << "Button1" << QStringLiteral("Hesapla");
        QTest::newRow("Button2") << "Button2" << QStringLiteral("Kapat");
    }
    void AccessibleNames() {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        TForm1 form;
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(name));
        QVERIFY(access != nullptr);
        QCOMPARE(access->text(QAccessible::Name), accessibleName);
    }

    void AccessibleRoles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("the window") << "Form1" << int(QAccessible::Window);
        QTest::newRow("the panel") << "Panel1" << int(QAccessible::Pane);
        QTest::newRow("an edit") << "Edit4" << int(QAccessible::EditableText);
        QTest::newRow("a button") << "Button1" << int(QAccessible::Button);
        QTest::newRow("a label") << "Label7" << int(QAccessible::StaticText);
    }
    void AccessibleRoles() {
        QFETCH(QString, name);
        QFETCH(int, role);
        TForm1 form;
        // findChild searches below the form and does not return the form itself, so the row for
        // the window is handled apart.
        QWidget* widget = name == form.objectName() ? &form : form.findChild<QWidget*>(name);
        QCOMPARE(int(QAccessible::queryAccessibleInterface(widget)->role()), role);
    }

    // Font height from the resolution; every length from the new text height.
    void Scaling_data() {
        QTest::addColumn<int>("pixelsPerInch");
        QTest::addColumn<int>("fontPixels");
        // The font is 11 pixels at 96 per inch and grows in proportion, rounded to whole pixels:
        // 11 * 120 / 96 = 13.75 gives 14, 11 * 144 / 96 = 16.5 gives 17, and 11 * 72 / 96 = 8.25
        // gives 8.
        QTest::newRow("96 dpi changes nothing") << 96 << 11;
        QTest::newRow("120 dpi") << 120 << 14;
        QTest::newRow("144 dpi rounds 16.5 up") << 144 << 17;
        QTest::newRow("192 dpi") << 192 << 22;
        QTest::newRow("72 dpi") << 72 << 8;
    }
    void Scaling() {
        QFETCH(int, pixelsPerInch);
        QFETCH(int, fontPixels);
        const tavlora::qt::WindowScale scale = tavlora::qt::ComputeWindowScale(pixelsPerInch);
        QCOMPARE(scale.font.pixelSize(), fontPixels);
        QCOMPARE(scale.length.textHeight, QFontMetrics(scale.font).height());
        // Lengths stay as designed at 96 pixels per inch, whatever height the font measures, and
        // also when the new text height comes out at 13. In other cases each length is scaled.
        QCOMPARE(scale.length.scaled, pixelsPerInch != 96 && scale.length.textHeight != 13);

        TForm1 form(pixelsPerInch);
        const int h = scale.length.textHeight;
        // Mirrors the rule just checked: a design length passes through unchanged unless scaling
        // is on. The text height comes from the font in use, so the expected sizes are computed
        // and not listed.
        auto length = [&](int v) { return scale.length.scaled ? tavlora::design::ScaleDesignLength(v, h) : v; };
        QCOMPARE(form.size(), QSize(length(436), length(352)));
        QCOMPARE(form.Edit1->font().pixelSize(), fontPixels);
        // The panel's 2 pixel frame does not scale, so it is added after scaling and not before.
        // At 96 per inch this gives 2 + 104 = 106 and 2 + 8 = 10, the place listed for Edit1 in
        // Geometry.
        QCOMPARE(form.Edit1->geometry(), QRect(2 + length(104), 2 + length(8), length(97), length(21)));
        // Button2 sits directly on the form, outside the panel's frame, so nothing is added to its
        // scaled place.
        QCOMPARE(form.Button2->geometry(), QRect(length(342), length(312), length(75), length(25)));
    }
};

TAVLORA_QT_TEST_MAIN(WindowDesignTest)
#include "window_design_qt_test.moc"
