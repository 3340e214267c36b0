// Roles that screen readers need and Qt does not infer from plain widgets:
// the main window is announced as a window, the bevelled panel as a panel.
// Names come from elsewhere: each field's from its buddy label, each button's
// from its caption.
#pragma once

namespace tavlora::qt {

void InstallAccessibleRoles();

}  // namespace tavlora::qt
