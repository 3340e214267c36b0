"""The running program as a screen reader reaches it: its application on the
accessibility bus (AT-SPI, read with pyatspi), the main window, the six
fields by their names, and an error box while one is open."""

import os

from xsession import check

ERROR_BOX_CAPTION = "Tavlora v2.1"

FIELD_NAMES = ["Sayısal 1 Net", "Sayısal 2 Net", "Sözel Net",
               "Sayısal Puan", "Sözel Puan", "Eşit Ağırlık P."]


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


class AccessibleProgram:
    """Waits for the program on the bus of `session` (started with
    accessibility=True) and finds its main window and fields."""

    def __init__(self, session):
        # pyatspi finds the accessibility bus through the session bus and display.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = session.env["DISPLAY"]
        import pyatspi
        self.pyatspi = pyatspi
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            return next((app for app in desktop if app is not None and app.name == "tavlora"), None)

        self.app = session.wait_for(application, 10, "the program is not on the accessibility bus")
        self.window = next((node for node in self.app
                            if node is not None and node.name.startswith("Tavlora v2.1 - ")), None)
        check(self.window is not None, "no accessible main window")
        self.nodes = list(descendants(self.window))
        self.fields = {node.name: node for node in self.nodes if node.getRole() == pyatspi.ROLE_TEXT}
        check(sorted(self.fields) == sorted(FIELD_NAMES), f"the fields are named {sorted(self.fields)}")

    def names(self, role):
        return [node.name for node in self.nodes if node.getRole() == role]

    def texts(self):
        """The six fields' texts, Edit1 to Edit6."""
        return [self.fields[name].queryText().getText(0, -1) for name in FIELD_NAMES]

    def alert(self):
        """The open error box, announced as an alert, or None."""
        return next((node for node in self.app
                     if node is not None and node.getRole() == self.pyatspi.ROLE_ALERT), None)

    def calculate(self, session, program, nets, scores):
        """From the focused Edit1: types the nets, presses Enter on Hesapla and
        waits until the fields read the nets and the scores."""
        program.type_nets(nets)
        session.key("Return")
        expected = nets + scores
        session.wait_for(lambda: self.texts() == expected, 5,
                         f"after the calculation the fields read {self.texts()}")

    def report_bad_net(self, session, net, message):
        """From the focused Hesapla: types `net` into Edit1 (three Shift+Tabs
        back), presses Hesapla and waits for the alert, which must be the
        error box with `message`. Returns the names of the box's buttons."""
        session.key("shift+Tab", "shift+Tab", "shift+Tab")
        session.type(net)
        session.key("Tab", "Tab", "Tab", "Return")
        box = session.wait_for(self.alert, 5, "the error box is not announced as an alert")
        check(box.name == ERROR_BOX_CAPTION, f"the alert is named {box.name!r}")
        nodes = list(descendants(box))
        labels = [node.name for node in nodes if node.getRole() == self.pyatspi.ROLE_LABEL]
        check(message in labels, f"the alert says {labels}")
        return [node.name for node in nodes if node.getRole() == self.pyatspi.ROLE_PUSH_BUTTON]

    def close_error_box(self, session):
        session.key("Return")
        session.wait_for(lambda: self.alert() is None, 5, "the alert stayed in the tree")
