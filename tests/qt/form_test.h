// The set-up that the window fixtures share: before each test a fresh main
// window with the decimal mark '.', shown and active; after it, the window
// destroyed; and what the tests read back from it. A Qt Test class derives
// from FormTest, and its own private slots are its tests.
#pragma once

#include <QApplication>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

#include "Unit1.h"
#include "regional_decimal_mark.h"

namespace tavlora::qt::testing {

class FormTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TForm1> form_;

    // A control of the window by its name in the design.
    QWidget* Control(const QString& name) const { return form_->findChild<QWidget*>(name); }
    // The three score fields' texts.
    QStringList Outputs() const { return {form_->Edit4->text(), form_->Edit5->text(), form_->Edit6->text()}; }

protected slots:
    // QTest calls these around every test of the derived class.
    void init() {
        tavlora::SetDecimalMark(".");
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }
};

}  // namespace tavlora::qt::testing
