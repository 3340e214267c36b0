// The main window: the panel with the three net fields, "Hesapla" and the
// three score fields, the information texts and "Kapat", built from the shared
// window design. Its only data are the texts of its six fields; the scores
// come from the engine. Its handlers run inside the guard (guard.h), which
// reports what escapes them.
#pragma once

#include <QLabel>
#include <QWidget>

#include "controls.h"
#include "window_design.h"

namespace tavlora::qt {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `pixelsPerInch` 0 takes the screen's logical resolution.
    explicit TForm1(int pixelsPerInch = 0);

    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    TPanel* Panel1 = nullptr;
    TEdit* Edit6 = nullptr;
    TEdit* Edit5 = nullptr;
    TEdit* Edit4 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TButton* Button2 = nullptr;
    QLabel* Label10 = nullptr;

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void FormCreate(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    // Tab and Shift+Tab walk the design's tab cycle, from any control.
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* CreateControl(const design::ControlDesign& control, const struct WindowScale& scale);
    void BindFields();
    void ConnectControls();
    TEdit* Field(design::Role role, int index) const;
    bool MoveFocusInTabCycle(bool next);

    bool activated_ = false;
};

}  // namespace tavlora::qt
