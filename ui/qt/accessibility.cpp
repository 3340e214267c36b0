/*
 * Installs one factory that Qt calls when an accessibility client asks about an object; it picks
 * the role by class name.
 */
#include "accessibility.h"

#include <QAccessibleWidget>

#include "Unit1.h"
#include "controls.h"

namespace tavlora::qt {
namespace {

QAccessibleInterface* RoleFactory(const QString& className, QObject* object) {
    // The meta-object's name carries the namespace, so a bare "TForm1" would not match.
    if (className == QLatin1String(TForm1::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String(TPanel::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    }
    // Null makes Qt go on to the superclass name, so a TEdit still gets QLineEdit's interface.
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(RoleFactory);
}

}  // namespace tavlora::qt
