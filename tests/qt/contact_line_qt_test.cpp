// The contact lines at every resolution the window scales to: the e-mail
// address in Label9, a fixed box that cuts what does not fit, and the web
// address in Label10, sized to its text, must show whole, in the bold font
// as Qt measures it. Both in the window's own font and in each sans-serif
// face a desktop may put in its place (DejaVu Sans is the widest, as wide as
// the design's Verdana), with the box scaled as that face would scale it.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

#include "Unit1.h"
#include "qt_test_support.h"
#include "text.h"
#include "window_design.h"

using tavlora::qt::TForm1;
using tavlora::qt::ToQString;

class ContactLineTest : public QObject {
    Q_OBJECT

private slots:
    void FitsInTheWindowsFont_data() {
        QTest::addColumn<int>("dpi");
        for (const int dpi : {96, 120, 144, 192}) QTest::addRow("%d dpi", dpi) << dpi;
    }
    void FitsInTheWindowsFont() {
        QFETCH(int, dpi);
        TForm1 form(dpi);
        for (QLabel* label : {form.Label9, form.Label10}) {
            const QString text = label->text();
            QVERIFY(label->font().bold());
            const int needed = QFontMetrics(label->font()).horizontalAdvance(text);
            const QRect room = label->contentsRect();
            QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, its box has %4")
                                                            .arg(label->objectName(), text)
                                                            .arg(needed)
                                                            .arg(room.width())));
            // And the box lies within the window.
            QVERIFY2(label->geometry().right() < form.width(), qPrintable(label->objectName()));
        }
    }

    // The design's box for Label9 scaled as the window would scale it in
    // `family`: by the height of its "0" over the design's 13 pixels.
    void FitsInEveryReplacementFace_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("dpi");
        for (const char* family : {"DejaVu Sans", "Nimbus Sans"}) {
            for (const int dpi : {96, 120, 144, 192}) QTest::addRow("%s %d dpi", family, dpi) << family << dpi;
        }
    }
    void FitsInEveryReplacementFace() {
        QFETCH(QString, family);
        QFETCH(int, dpi);
        // A face that is missing would be replaced silently: the test must not pass on another.
        QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family + " is not installed"));
        QFont regular(family);
        regular.setPixelSize(tavlora::design::FontPixelHeightFor(dpi));
        QFont bold = regular;
        bold.setBold(true);
        const tavlora::design::LengthScale length =
            tavlora::design::LengthScaleFor(dpi, QFontMetrics(regular).height());
        const tavlora::design::ControlDesign* mail = tavlora::design::FindControl("Label9");
        const tavlora::design::ControlDesign* web = tavlora::design::FindControl("Label10");
        QVERIFY(mail != nullptr && web != nullptr);
        const int mailWidth = QFontMetrics(bold).horizontalAdvance(ToQString(mail->text));
        QVERIFY2(
            mailWidth <= length(mail->width),
            qPrintable(
                QStringLiteral("the e-mail address needs %1 of %2 pixels").arg(mailWidth).arg(length(mail->width))));
        // The web address is sized to its text; it must end inside the window.
        const int webRight = length(web->left) + QFontMetrics(bold).horizontalAdvance(ToQString(web->text));
        const int clientWidth = length(tavlora::design::MainWindow().clientWidth);
        QVERIFY2(webRight <= clientWidth,
                 qPrintable(QStringLiteral("the web address ends at %1 of %2").arg(webRight).arg(clientWidth)));
    }
};

QTEST_MAIN(ContactLineTest)
#include "contact_line_qt_test.moc"
